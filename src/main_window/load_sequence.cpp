#include "main_window/load_sequence.h"

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "core/archive_settings.h"
#include "core/archive_status.h"
#include "core/dates.h"
#include "core/no_status_log_kept.h"
#include "core/parameters.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/bad_marker_message.h"
#include "core/store/file_names.h"
#include "core/store/interrupted_restore.h"
#include "core/store/open_archives.h"
#include "core/store/session_archives.h"
#include "core/store/session_records.h"
#include "core/windows/message_window.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/splash_screen.h"
#include "core/windows/startup.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "isam/isam.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "platform/data_folder_files.h"
#include "platform/printers.h"
#include "platform/small_file.h"
#include "platform/update_check.h"

namespace main_window {

// Status-check positions.
constexpr int kParametersOpenPosition = 109;
constexpr int kParametersReadPosition = 110;
constexpr int kParametersRewritePosition = 13119;
constexpr int kParametersFlushPosition = 13129;
constexpr int kParametersClosePosition = 111;
constexpr int kCompaniesOpenPosition = 113;
constexpr int kVatCodesOpenPosition = 112;

const char* const kCompanyListMissing =
    "Non è possibile proseguire con il programma. Nel caso di utilizzo del programma in rete "
    "verificare il percorso, inserito nei parametri, della directory di Vemla95 sul server e "
    "verificare che sia stata effettuata la condivisione e che il disco rigido del server sia "
    "connesso alla rete.";

const char* const kSettingsNotTaken = ": valgono le impostazioni predefinite del programma.";

namespace {

// The first field of a line: leading blanks skipped; a quoted value up to its closing quote,
// else the text up to the first comma.
QString FirstField(const QString& line) {
    QString rest = line;
    while (rest.startsWith(QLatin1Char(' ')) || rest.startsWith(QLatin1Char('\t'))) rest.remove(0, 1);
    if (rest.startsWith(QLatin1Char('"'))) {
        const int close = rest.indexOf(QLatin1Char('"'), 1);
        return close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
    }
    const int comma = rest.indexOf(QLatin1Char(','));
    return (comma < 0 ? rest : rest.left(comma)).trimmed();
}

}  // namespace

QString ProgramFolder(const QString& programDir) {
    return programDir.endsWith(QLatin1Char('/')) ? programDir : programDir + QLatin1Char('/');
}

std::optional<QString> DataDirectoryFromRr(const QString& programDir) {
    const QString own = ProgramFolder(programDir);
    const platform::SmallFile rr = platform::ReadSmallFile(own + QStringLiteral("rr"));
    if (rr.refused()) return std::nullopt;
    const QString field = FirstField(rr.FirstLine());
    if (field.isEmpty() || field == QLatin1String("mono")) return own;
    QString dir = field;
    if (dir.endsWith(QLatin1Char('\\'))) dir.chop(1);
    // A relative folder is the program's, whatever folder the program was started from.
    if (QDir::isRelativePath(dir)) dir = QDir::cleanPath(own + dir);
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

QString CheckedPrintFont(const QString& font, const QStringList& printerFonts, bool* found) {
    bool fontFound = false;
    bool courierFound = false;
    for (const QString& name : printerFonts) {
        if (name == font) fontFound = true;
        if (name == QLatin1String("Courier New")) courierFound = true;
    }
    if (found) *found = fontFound || courierFound;
    if (!fontFound && courierFound) return QStringLiteral("Courier New");
    return font;
}

void MDIForm1::ApplyLookFromParameters() {
    const core::ParametersRecord& p = core::store::SessionParameters();
    ApplyStatusBarAndColour(p.showStatusBar, p.backColor);
    ApplyToolbarAndPictures(p.showToolbar, p.backgroundStyle, p.showBackgroundPicture);
}

namespace {

void SetFirstRunLook(core::ParametersRecord& p) {
    p.initialised = 1;
    p.showToolbar = 1;
    p.showBackgroundPicture = 1;
    p.backgroundStyle = 1;
}

// Reads the parameters record "1" and, on the very first run, initialises its look and
// writes it back. A record that cannot be read leaves the defaults in force and is not
// written.
void LoadParameters(MDIForm1& window) {
    core::store::OpenArchives open(
        {{core::store::Archive::Parameters, kParametersOpenPosition, kParametersClosePosition}});
    const bool read = open.opened() && core::ReadParametersRecord(kParametersReadPosition);
    if (!read) core::store::UseSessionParameters(core::DefaultParametersRecord());
    core::ParametersRecord parameters = core::store::SessionParameters();

    window.ApplyStatusBarAndColour(parameters.showStatusBar, parameters.backColor);

    if (parameters.initialised == 0) {
        SetFirstRunLook(parameters);
        // In force even when the write or its read-back fails; a read-back puts the stored
        // record in force.
        core::store::UseSessionParameters(parameters);
        if (read)
            core::StoreParametersRecord(core::WritableParameters(parameters),
                                        kParametersRewritePosition, kParametersFlushPosition);
    }
    open.Close();

    const core::ParametersRecord& inForce = core::store::SessionParameters();
    window.ApplyToolbarAndPictures(inForce.showToolbar, inForce.backgroundStyle,
                                   inForce.showBackgroundPicture);
}

}  // namespace

bool MDIForm1::formLoad() {
    core::gOsName = core::GetWindowsVersionName();
    // The settings file is read once, at start; one that is refused (a pipe, a link, a device,
    // a huge file put at its name) is told naming it, and the program goes on with its own.
    const QString settingsRefusal = core::LoadArchiveSettings();
    if (!settingsRefusal.isEmpty()) {
        core::ShowMessage(settingsRefusal + QString::fromUtf8(kSettingsNotTaken),
                          core::kStyleExclamation, QString());
    }
    const QString programFolder = ProgramFolder(core::runtime::ProgramDir());
    const std::optional<QString> dataFolder = DataDirectoryFromRr(programFolder);
    // Without a data folder ("rr" that is no small regular file) the start stops as when the
    // company list does not open, naming the folder of "rr".
    core::gDataDir = dataFolder.value_or(programFolder);
    // Only the program's own files of the folder are ever settled, renamed or removed.
    core::TellFileNames();
    core::WaitCursor hourglass;
    core::SetTodayFromClock();
    // A data folder that cannot be reached (missing, a link, a loop of links) is told once,
    // by the message below, naming it: nothing is made or opened in it.
    const platform::DataWrite reached =
        dataFolder ? platform::ReachDataFolder() : platform::DataWrite{};
    const bool reachable = dataFolder && reached.written();
    if (reachable) core::CreateDataFolders();
    core::PrintIntoDataFolder();
    // The data folder may be the fault: the failure names it, and logs nothing there. A restore
    // interrupted in this folder is finished (or undone) before any archive opens, once
    // another workstation's restore or start has let go of it (within the lock wait); a folder
    // where that cannot be done is not opened as it lies. Archives still in use elsewhere, a
    // marker that is no restore's and a file in the way beside the company list are told as
    // such (the open's check tells its own), not as a folder that cannot be reached.
    const int completion =
        reachable ? core::store::CompleteInterruptedRestores(core::gDataDir) : isam::kMissing;
    const int companies = completion != isam::kOk ? completion : [] {
        const core::KeepNoStatusLog startup(core::gDataDir);
        return core::store::OpenForSession(core::store::Archive::Companies, kCompaniesOpenPosition);
    }();
    if (companies != isam::kOk) {
        hourglass.End();
        if (completion == isam::kBusy) {
            core::ShowArchiveInUse();
        } else if (completion == isam::kBadMarker) {
            core::ShowBadMarker();
        } else if (companies != isam::kBusy && companies != isam::kBadMarker &&
                   companies != isam::kFileInTheWay) {
            core::ShowMessage(QString::fromUtf8(kCompanyListMissing) + QStringLiteral("\r\r") +
                                  (reached.written() ? core::DataFolderLine(core::gDataDir)
                                                     : reached.Refusal()),
                              core::kStyleCritical, QString());
        }
        core::runtime::EndProgram(1);
        return false;
    }
    core::store::OpenForSession(core::store::Archive::VatCodes, kVatCodesOpenPosition);

    LoadParameters(*this);
    core::SetPrintGlobals(core::store::SessionParameters());

    const QStringList printerFonts = platform::PrinterFontFamilies();
    if (printerFonts.isEmpty()) {
        hourglass.End();
        core::ShowMessage(QStringLiteral("Stampante non collegata"), core::kStyleCritical,
                          QString());
        core::runtime::EndProgram(1);
        return false;
    }
    bool found = false;
    core::gPrintFontName = CheckedPrintFont(core::gPrintFontName, printerFonts, &found);
    if (!found)
        core::ShowMessage(
            QStringLiteral("Prima di effettuare una stampa selezionare il carattere di "
                           "stampa"),
            core::kStyleInformation, QStringLiteral("ATTENZIONE"));
    hourglass.End();

    core::gUserName = QStringLiteral("amministratore");
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    core::UnloadSplash();

    if (platform::UpdateAvailable()) {
        core::ShowMessage(QStringLiteral("E' disponibile un aggiornamento del programma. Scaricare "
                                         "l'aggiornamento? (Se si sceglie di scaricare "
                                         "l'aggiornamento si deve chiudere il programma)"),
                          core::kStyleQuestionYesNo, QString());
    }

    // The company choice returns only with a company and a year open; closing it ends the
    // program.
    if (IsWindowRegistered(QStringLiteral("SCELTA")) &&
        main_window::ShowModal(QStringLiteral("SCELTA")) != QDialog::Accepted)
        return false;

    if (core::store::SessionParameters().showAgendaAtStart == 1 &&
        IsWindowRegistered(QStringLiteral("AGENDA"))) {
        core::WaitCursor hourglass;
        ShowWindow(QStringLiteral("AGENDA"), ShowMode::Modeless);
    }
    return true;
}

}  // namespace main_window
