/*
 * Lays out the toolbar and runs its commands. A click reaches ToolbarClick with the button's
 * index, which either runs a command of its own (exit, cascade, calculator, notes, backup) or is
 * turned into a window name by ButtonWindow and shown through ShowWindow. A name that cannot be
 * shown ends in the "Non identificato " message. Backup and exit first look at how many windows
 * are visible: backup refuses while others are open, exit only asks.
 */
#include "main_window/toolbar.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include "core/runtime.h"
#include "core/store/session_end.h"
#include "core/windows/backup_reminder.h"
#include "core/windows/edit_popup.h"
#include "core/windows/main_frame.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"
#include "platform/os_services.h"

namespace main_window {

const std::vector<ToolbarButtonSpec>& ToolbarButtons() {
    // The entries follow the left edge, not the index, and the indices have gaps: position 4 holds
    // index 5, and 21 stands before 13. Look a button up by its index field.
    static const std::vector<ToolbarButtonSpec> buttons = {
        {0, 240, "Esci"},
        {1, 740, "Disponi finestre"},
        {2, 1240, "Calcolatrice"},
        {3, 1740, "Riepilogo"},
        {5, 2265, "Agenda"},
        {6, 2760, "Notes"},
        {7, 3255, "Parametri"},
        {8, 3765, "Piano dei conti"},
        {21, 4305, "Backup"},
        {13, 4845, "Fattura vendita"},
        {14, 5340, "Fattura acquisto"},
        {15, 5835, "Nota credito cliente"},
        {16, 6345, "Nota credito fornitore"},
        {19, 6840, "Corrispettivo"},
        {20, 7335, "Importi fuori Iva"},
    };
    return buttons;
}

namespace {

// The window buttons: index -> window name.
const char* ButtonWindow(int index) {
    switch (index) {
    case 3: return "RIEP1";
    case 5: return "AGENDA";
    case 7: return "Parges";
    case 8: return "LISTAPC";
    case 13: return "mcfv";
    case 14: return "MCFA";
    case 15: return "mccv";
    case 16: return "MCCA";
    case 19: return "mcco";
    case 20: return "mcyy";
    default: return nullptr;
    }
}

// Arranges the open child windows in cascade, each keeping its own size, the active one in
// front.
void CascadeChildWindows(QMdiArea& area) {
    const int step = area.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    QPoint place(0, 0);
    // StackingOrder lists the windows from the bottom up, so raising each in turn leaves the one
    // that was on top in front.
    for (QMdiSubWindow* child : area.subWindowList(QMdiArea::StackingOrder)) {
        if (child->isHidden()) continue;
        // Restored before it is measured, so that the checks below use the size it will have.
        if (child->isMinimized() || child->isMaximized()) child->showNormal();
        // Each axis goes back to 0 on its own. With a step of 24, a third window at (48, 48) that
        // is too tall for the area moves to (48, 0), and the next starts from (72, 24).
        if (place.y() + child->height() > area.viewport()->height()) place.setY(0);
        if (place.x() + child->width() > area.viewport()->width()) place.setX(0);
        child->move(place);
        child->raise();
        place += QPoint(step, step);
    }
}

void NotIdentified() { core::ShowMessage(QStringLiteral("Non identificato "), 64, QString()); }

void ShowButtonWindow(const QString& window) {
    if (!ShowWindow(window, ShowMode::Modeless)) NotIdentified();
}

}  // namespace

void ShowBackupWindow() {
    if (!ShowWindow(QStringLiteral("BACK1"), ShowMode::Modal)) NotIdentified();
}

void BackupCommand() {
    // The main window is counted too: 1 means that it stands alone.
    if (CountVisibleWindows() < 2) {
        ShowBackupWindow();
        return;
    }
    core::Refuse(QStringLiteral("Le finestre non risultano tutte chiuse. Per effettuare il backup "
                                "chiudere le finestre."),
                 QStringLiteral("Vemla"));
}

void ExitCommand() {
    if (CountVisibleWindows() > 1) {
        core::runtime::Beep();
        if (core::ShowMessage(
                QStringLiteral("Le finestre non risultano tutte chiuse. Terminare Vemla"), 292,
                QStringLiteral("Vemla")) != 6)
            return;
    }
    if (core::RemindBackup()) return;  // the backup window was shown: the program stays open
    // A failure to close the archives is reported, yet the program still ends.
    if (!core::store::CloseSessionArchives()) ReportLoadFailure(kPathAccess);
    core::runtime::EndProgram(0);
}

void ToolbarClick(int index) {
    core::ClearStatusHint();
    switch (index) {
    case 0:
        ExitCommand();
        return;
    case 1:
        if (QMdiArea* area = core::mainframe::ChildArea()) CascadeChildWindows(*area);
        return;
    case 2:
        if (!platform::StartCalculator(core::runtime::ProgramDir()))
            ReportLoadFailure(kFileNotFound);
        return;
    case 6: {
        QString window;
        try {
            window = NotesWindowName();
        } catch (const WindowLoadError& failure) {
            ReportLoadFailure(failure.number);
            return;
        }
        // An empty name shows nothing and gives no message.
        if (!window.isEmpty()) ShowButtonWindow(window);
        return;
    }
    case 7: {
        core::WaitCursor hourglass;
        ShowButtonWindow(QStringLiteral("Parges"));
        return;
    }
    case 21:
        BackupCommand();
        return;
    default:
        // An index without a window, such as 4, falls through to the message.
        if (const char* window = ButtonWindow(index)) {
            ShowButtonWindow(QString::fromLatin1(window));
            return;
        }
        NotIdentified();
        return;
    }
}

}  // namespace main_window
