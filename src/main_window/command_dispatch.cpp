/*
 * Turns a menu key into a function window: RunMenuKey finds the window name and show mode, from
 * KeyTable or from the session parameters, and hands both to ShowWindow, which opens the window
 * through the registry. Exclusive windows first depend on CountVisibleWindows, whose result also
 * stays in the shared gLoopIndex. RunMenuKey and ShowWindow catch WindowLoadError and pass its
 * number to ReportLoadFailure. The company choice takes its own path, since it closes three
 * archives between its checks and its window.
 */
#include "main_window/command_dispatch.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <optional>

#include "core/store/session_archives.h"
#include "core/store/session_records.h"
#include "core/windows/edit_popup.h"
#include "core/windows/main_frame.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "main_window/window_registry.h"

namespace main_window {

// Status-check positions.
constexpr int kChartClosePosition = 106;
constexpr int kCountersClosePosition = 107;
constexpr int kCompanyYearClosePosition = 108;

// Overwritten by each CountVisibleWindows, so also by a key that opens an exclusive window; a
// value needed later must be copied first.
std::int16_t gLoopIndex = 0;

// Built at the first call and shared from then on. RunMenuKey takes the first row whose key
// matches exactly, case included, so a second row with the same key would never be reached. It
// handles "a1" before it looks here, so that row does not drive the company choice.
const std::vector<KeyCommand>& KeyTable() {
    static const std::vector<KeyCommand> table = {
        {"a1", "SCELTA", ShowMode::Exclusive},
        {"a2", "APRIAZ", ShowMode::Exclusive},
        {"a3", "REGDATI", ShowMode::Modeless},
        {"b1", "mcfv", ShowMode::Modeless},
        {"b2", "mcfvw", ShowMode::Modeless},
        {"b3", "MCFA", ShowMode::Modeless},
        {"b4", "MCFAW", ShowMode::Modeless},
        {"b5", "mcco", ShowMode::Modeless},
        {"b6", "mccv", ShowMode::Modeless},
        {"b7", "MCCA", ShowMode::Modeless},
        {"b8", "mcyy", ShowMode::Modeless},
        {"b8a", "VISREG", ShowMode::Modeless},
        {"b9", "ANN", ShowMode::Exclusive},
        {"c1", "STASCHE", ShowMode::Modeless},
        {"c2", "RIEP1", ShowMode::Modeless},
        {"c3", "riep2", ShowMode::Modeless},
        {"c3a", "PROGRES", ShowMode::Modeless},
        {"c4", "REGBP", ShowMode::Modeless},
        {"c5", "riep3", ShowMode::Modeless},
        {"sc1", "REGBENE", ShowMode::Modeless},
        {"sc2", "VARBENE", ShowMode::Modeless},
        {"sc3", "VISBENE", ShowMode::Modeless},
        {"sc4", "ANNBENE", ShowMode::Exclusive},
        {"sc5", "STABENE", ShowMode::Modeless},
        {"sc6", "AMMBENE", ShowMode::Modeless},
        {"sc7", "ANNAMM", ShowMode::Modeless},
        {"sc8", "RIEPBENE", ShowMode::Modeless},
        {"sc9", "ELENBENE", ShowMode::Modeless},
        {"sc10", "PIANOBENE", ShowMode::Modeless},
        {"sc11", "DIMISBENE", ShowMode::Modeless},
        {"sc12", "REGRA", ShowMode::Modeless},
        {"sc13", "VISRA", ShowMode::Modeless},
        {"sc14", "STARA", ShowMode::Modeless},
        {"sc15", "STARA2", ShowMode::Modeless},
        {"sc16", "ANNRA", ShowMode::Exclusive},
        {"d1", "RPC", ShowMode::Modeless},
        {"d2", "VARPC", ShowMode::Modeless},
        {"d3", "vispc", ShowMode::Modeless},
        {"d4", "anpc", ShowMode::Exclusive},
        {"d5", "STPC", ShowMode::Modeless},
        {"d6", "LISTAPC", ShowMode::Modeless},
        {"e1", "rtiva", ShowMode::Exclusive},
        {"e2", "vistiva", ShowMode::Modeless},
        {"e3", "STRIV", ShowMode::Modeless},
        {"e4", "STRIA", ShowMode::Modeless},
        {"e5", "STRIC", ShowMode::Modeless},
        {"e7", "LIQIVA1", ShowMode::Modal},
        {"e8", "VIVA", ShowMode::Modeless},
        {"e9", "RIEPCORR", ShowMode::Modeless},
        {"e10", "REGCRED", ShowMode::Modeless},
        {"e12", "ELENCO", ShowMode::Modeless},
        {"e13", "VARPROT", ShowMode::Modeless},
        {"e14", "varsi", ShowMode::Exclusive},
        {"f1", "REGSCA", ShowMode::Modeless},
        {"f2", "VARSCA", ShowMode::Modeless},
        {"f3", "VISSCA", ShowMode::Modeless},
        {"f4", "STSCAD", ShowMode::Modeless},
        {"f5", "REGPF", ShowMode::Modeless},
        {"g1", "VISCLI", ShowMode::Modeless},
        {"g2", "RCLIENTE", ShowMode::Modeless},
        {"g3", "VARCLI", ShowMode::Modeless},
        {"g4", "sps", ShowMode::Modeless},
        {"g5", "SOLL", ShowMode::Modeless},
        {"h1", "visforn", ShowMode::Modeless},
        {"h2", "regforn", ShowMode::Modeless},
        {"h3", "varforn", ShowMode::Modeless},
        {"h4", "spsforn", ShowMode::Modeless},
        {"o1", "REGMOVCC", ShowMode::Modeless},
        {"o1a", "REGMVCC2", ShowMode::Modeless},
        {"o2", "VISMOVCC", ShowMode::Modeless},
        {"o3", "STAMOVCC", ShowMode::Modeless},
        {"o4", "REGCC", ShowMode::Modeless},
        {"o5", "VISCC", ShowMode::Modeless},
        {"o6", "VARCC", ShowMode::Modeless},
        {"o7", "ANNCC", ShowMode::Modal},
        {"o8", "SITCC", ShowMode::Modeless},
        {"o9", "VISMOVCA", ShowMode::Modeless},
        {"o10", "STAMOVCA", ShowMode::Modeless},
        {"o11", "ANNMOVCA", ShowMode::Modal},
        {"v1", "AGENDA", ShowMode::Modeless},
        {"v2", "PASSW", ShowMode::Exclusive},
        {"v3", "REGPAG", ShowMode::Modeless},
        {"v3a", "ETIC", ShowMode::Modeless},
        {"v4", "NUMERAZ", ShowMode::Modeless},
        {"v5", "Parges", ShowMode::Modeless},
        {"v9", "RUBRICA", ShowMode::Modeless},
        {"v12", "VALL2", ShowMode::Exclusive},
        {"v12a", "SCANN", ShowMode::Modal},
        {"v12b", "SCANN1", ShowMode::Modeless},
        {"v13", "COPIAPC", ShowMode::Exclusive},
        {"v14", "cancella", ShowMode::Exclusive},
        {"v15", "DUPLICA", ShowMode::Exclusive},
        {"v16", "BACK1", ShowMode::Exclusive},
        {"v17", "BACK2", ShowMode::Exclusive},
        {"sv1", "APANNO", ShowMode::Exclusive},
        {"sv2", "TRAPA", ShowMode::Exclusive},
        {"z1", "ABOUT", ShowMode::Modal},
    };
    return table;
}

int CountVisibleWindows() {
    gLoopIndex = 0;
    // Open menus, tooltips and the desktop widget are top-level widgets too; counted, they would
    // make an exclusive window refuse while the main window stands alone.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
        ++gLoopIndex;
    }
    // MDI children are not top-level widgets, so they need a pass of their own. isHidden tells
    // only whether the child itself was hidden, whatever the state of its parents. The main window
    // with one shown child and one hidden child gives 2.
    if (QMdiArea* area = core::mainframe::ChildArea()) {
        for (QMdiSubWindow* child : area->subWindowList()) {
            if (!child->isHidden()) ++gLoopIndex;
        }
    }
    return gLoopIndex;
}

void ReportLoadFailure(int number) {
    // Takes back one override cursor, and does nothing when none is set, so it also suits callers
    // that show no hourglass. It comes before the message, which would otherwise be read under a
    // waiting pointer.
    QApplication::restoreOverrideCursor();
    core::ShowMessage(
        QStringLiteral("Impossibile caricare il modulo. Chiudere le finestre aperte e "
                       "ritentare. (%1)")
            .arg(number),
        16, QString());
}

// The result tells only whether the window is registered: an exclusive refusal and a reported load
// failure also return true. Exceptions other than WindowLoadError pass through to the caller.
bool ShowWindow(const QString& window, ShowMode mode, const QString& refusal) {
    if (!IsWindowRegistered(window)) return false;
    try {
        switch (mode) {
        case ShowMode::Modeless:
            ShowModeless(window);
            break;
        case ShowMode::Exclusive:
            // The main window counts as 1, so 2 means that some other window is visible. Past this
            // check an exclusive window is shown just as a modal one.
            if (CountVisibleWindows() >= 2) {
                core::Refuse(refusal.isEmpty() ? QString::fromUtf8(kExclusiveRefusal) : refusal,
                             QString());
                break;
            }
            ShowModal(window);
            break;
        case ShowMode::Modal:
            ShowModal(window);
            break;
        }
    } catch (const WindowLoadError& failure) {
        ReportLoadFailure(failure.number);
    }
    return true;
}

// Spaces around the number are ignored: " 2 " gives "NOTES2" and "3" gives an empty name. A blank
// parameter or "1.5" does not convert to an integer and throws, so a caller has to handle both the
// exception and the empty name.
QString NotesWindowName() {
    bool number = false;
    const int mode = core::store::SessionParameters().notesMode.trimmed().toInt(&number);
    if (!number) throw WindowLoadError(kTypeMismatch, "notesMode is not a number");
    if (mode == 0 || mode == 1) return QStringLiteral("NOTES");
    if (mode == 2) return QStringLiteral("NOTES2");
    return QString();
}

// Only the value 1 selects "LIQIVAXX"; any other value gives "LIQIVA".
QString SettlementWindowName() {
    return core::store::SessionParameters().alternativeSettlementWindow == 1
               ? QStringLiteral("LIQIVAXX")
               : QStringLiteral("LIQIVA");
}

namespace {

void AnswerUnknown(const QString& key) {
    core::ShowMessage(QStringLiteral("non identificato ") + key, 64, QString());
}

// "a1": the company choice, after the company's three archives are closed.
void ChooseCompanyAgain() {
    // Both checks come before the first close, so an unknown window or a refusal leaves the
    // company's archives open.
    if (!IsWindowRegistered(QStringLiteral("SCELTA"))) {
        AnswerUnknown(QStringLiteral("a1"));
        return;
    }
    if (CountVisibleWindows() >= 2) {
        core::Refuse(QString::fromUtf8(kCompanyRefusal), QString());
        return;
    }
    namespace store = core::store;
    store::CloseForSession(store::Archive::Chart, kChartClosePosition);
    store::CloseForSession(store::Archive::Counters, kCountersClosePosition);
    store::CloseForSession(store::Archive::CompanyYear, kCompanyYearClosePosition);
    // Modal, not the Exclusive of the table row: the windows were already counted above, with the
    // shorter refusal text. The result can be ignored because registration was checked at the
    // start.
    ShowWindow(QStringLiteral("SCELTA"), ShowMode::Modal);
}

}  // namespace

// Resolves the key in three ways: "e6" and "v6" ask the parameters, the others search the table,
// and a key found nowhere leaves `window` empty and is answered as unknown.
void RunMenuKey(const QString& key) {
    if (key == QLatin1String("a1")) {
        ChooseCompanyAgain();
        return;
    }
    QString window;
    // "e6" and "v6" do not change this, so their windows open modeless.
    ShowMode mode = ShowMode::Modeless;
    QString refusal;
    if (key == QLatin1String("e6")) {
        window = SettlementWindowName();
    } else if (key == QLatin1String("v6")) {
        // NotesWindowName runs outside the try block of ShowWindow, so its exception has to be
        // caught here or it would leave the menu handler.
        try {
            window = NotesWindowName();
        } catch (const WindowLoadError& failure) {
            ReportLoadFailure(failure.number);
            return;
        }
        // A number without a notes window ends in silence; going on would answer "non identificato
        // v6".
        if (window.isEmpty()) return;
    } else {
        for (const KeyCommand& command : KeyTable()) {
            if (key == QLatin1String(command.key)) {
                window = QString::fromLatin1(command.window);
                mode = command.mode;
                break;
            }
        }
    }
    // Only "a2" brings its own refusal text; for the other keys it stays empty and ShowWindow
    // falls back to kExclusiveRefusal.
    if (key == QLatin1String("a2")) refusal = QString::fromUtf8(kCompanyRefusal);
    // Registration is checked here as well as in ShowWindow, because only here is the key known
    // that the message must name.
    if (window.isEmpty() || !IsWindowRegistered(window)) {
        AnswerUnknown(key);
        return;
    }
    // Declared outside the `if` so that the hourglass of "v5" lasts until this function returns,
    // through the whole opening of the window; an object local to the `if` would be gone before
    // ShowWindow starts.
    std::optional<core::WaitCursor> hourglass;
    if (key == QLatin1String("v5")) hourglass.emplace();
    ShowWindow(window, mode, refusal);
}

void MenuItemChosen(const QString& key) {
    // Cleared before the key runs: a modal window returns only when it closes, and the old hint
    // would stay on the status line until then.
    core::ClearStatusHint();
    RunMenuKey(key);
}

}  // namespace main_window
