#include "core/archive_status.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <utility>
#include <vector>

#include "core/activity_log.h"
#include "core/data_file_refusal.h"
#include "core/dates.h"
#include "core/every_status_report_kept.h"
#include "core/file_in_the_way_text.h"
#include "core/no_status_log_kept.h"
#include "core/not_as_made_text.h"
#include "core/reporter.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/bad_marker_message.h"
#include "core/store/last_status.h"
#include "core/store/left_closed.h"
#include "core/value_domains.h"
#include "isam/busy_archive.h"
#include "isam/isam.h"
#include "platform/control_characters.h"

namespace core {

int LastArchiveStatus() { return store::LastStatus(); }

QString OperationText(int operation) {
    switch (operation) {
        case 1: return QStringLiteral("creazione archivi");
        case 2: return QStringLiteral("apertura file");
        case 3: return QStringLiteral("chiusura file");
        case 4: return QStringLiteral("registrazione dati");
        case 5: return QStringLiteral("lettura dati");
        case 6: return QStringLiteral("cancellazione dati");
        case 7: return QStringLiteral("cancellazione archivi");
        default: return QString();
    }
}

QString ArchiveText(int archive) {
    static const char* const kNames[] = {
        nullptr,
        "piano conti",          // 1
        "ct",                   // 2
        "azienda",              // 3
        "progressivi",          // 4
        "iva vendite",          // 5
        "iva acquisti",         // 6
        "iva corrisp.",         // 7
        "mov. contabili",       // 8
        "codici iva",           // 9
        "auto prima nota",      // 10
        "saldi iva",            // 11
        "documenti",            // 12
        "fatt.",                // 13
        "magazzino",            // 14
        "movim. magazzino",     // 15
        "agente",               // 16
        "scad. clienti rd",     // 17
        "scad. clienti rb",     // 18
        "scad. fornitori",      // 19
        "codici pag.",          // 20
        "agenda",               // 21
        "parametri",            // 22
        "modulo",               // 23
        "scelta modulo",        // 24
        "tt",                   // 25
        "schema documento",     // 26
        "bilancio cee",         // 27
        "lifo",                 // 28
        "modulo rb",            // 29
        "prodotto finito",      // 30
        "componente",           // 31
        "movimento componenti", // 32
        nullptr,                // 33
        "beni amm.",            // 34
        "conti correnti",       // 35
        "mov. cassa",           // 36
        "ritenute acconto",     // 37
        "bilancio prev.",       // 38
    };
    constexpr int kCount = sizeof(kNames) / sizeof(kNames[0]);
    if (archive < 0 || archive >= kCount || !kNames[archive]) return QString();
    return QString::fromUtf8(kNames[archive]);
}

QString ArchiveInUseText(const QString& archive) {
    if (archive.isEmpty())
        return QStringLiteral(
            "Archivio in uso su un'altra postazione: riprovare tra qualche istante.");
    return QStringLiteral("L'archivio %1 è in uso su un'altra postazione: riprovare tra qualche "
                          "istante.")
        .arg(platform::ReadableName(archive));
}

void ShowArchiveInUse() { ShowArchiveInUse(LastBusyArchiveName()); }

void ShowArchiveInUse(const QString& archive) {
    Report(ArchiveInUseText(archive), kStyleExclamation, QStringLiteral("Errore"));
}

QString LastBusyArchiveName() {
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(isam::LastBusyArchive())))
        .fileName();
}

namespace {

struct HeldReport {
    int status = 0;
    int operation = 0, archive = 0, position = 0;
    QString refusedValue;  // store::RefusedValue() of the status
    QString refusal;       // a save's refusal (CheckRefusal), or the words of an archive of
                           // the session left closed, told in place of the report
    QString busyArchive;   // LastBusyArchiveName() of a kBusy status
};
int gDeferralDepth = 0;
HeldReport gHeldReport;
int gQueueDepth = 0;
std::vector<HeldReport> gQueuedReports;
// The data folder the start-up's reports name, while a KeepNoStatusLog scope lives.
QString gStartupFolder;
bool gStartupReports = false;

void ReportStatus(int operation, int archive, int position, const QString& busyArchive);

// The report of the status just kept, to be made now or later. A use of an archive of the
// session that a failed open left closed is told why in words, in place of the report.
HeldReport HeldNow(int status, int operation, int archive, int position) {
    return {status, operation, archive, position, store::RefusedValue(),
            status == isam::kBadHandle ? store::LeftClosedText(archive) : QString(),
            status == isam::kBusy ? LastBusyArchiveName() : QString()};
}

// A held report told: a save's refusal as such, a status as its check reports it.
void ReportHeld(const HeldReport& held) {
    if (!held.refusal.isEmpty()) {
        Refuse(held.refusal);
        return;
    }
    const int current = store::LastStatus();
    if (held.refusedValue.isEmpty()) store::KeepLastStatus(held.status);
    else store::KeepRefusedValue(held.refusedValue);
    ReportStatus(held.operation, held.archive, held.position, held.busyArchive);
    store::KeepLastStatus(current);
}

// The failures the report watches see (ArchiveReadWatch): how many there were, and the archives
// of the last of them, each at its count modulo the size (a watch names the first failure it
// saw, or the oldest one kept when more failed since).
std::uint64_t gReadFailures = 0;
std::array<int, 16> gLastFailedArchives{};

void CountReadFailure(int status, int operation, int archive) {
    if (status == isam::kNotFound) return;
    if (operation != kOpCreate && operation != kOpOpen && operation != kOpRead) return;
    gLastFailedArchives[gReadFailures % gLastFailedArchives.size()] = archive;
    ++gReadFailures;
}

}  // namespace

ArchiveReadWatch::ArchiveReadWatch() : start_(gReadFailures) {}

bool ArchiveReadWatch::Failed() const { return gReadFailures != start_; }

int ArchiveReadWatch::FailedArchive() const {
    if (!Failed()) return 0;
    const std::uint64_t kept = gLastFailedArchives.size();
    const std::uint64_t first = gReadFailures - start_ > kept ? gReadFailures - kept : start_;
    return gLastFailedArchives[first % kept];
}

void CheckIsamStatus(int operation, int archive, int position) {
    const int status = store::LastStatus();
    if (status == 0) return;
    CountReadFailure(status, operation, archive);
    if (gDeferralDepth > 0) {
        if (gHeldReport.status == 0) gHeldReport = HeldNow(status, operation, archive, position);
        return;
    }
    if (gQueueDepth > 0) {
        gQueuedReports.push_back(HeldNow(status, operation, archive, position));
        return;
    }
    ReportHeld(HeldNow(status, operation, archive, position));
}

int CheckRefusal(const QString& text) {
    store::KeepLastStatus(isam::kBadRecord);
    const HeldReport refused{isam::kBadRecord, kOpWrite, 0, 0, {}, text, {}};
    if (gDeferralDepth > 0) {
        if (gHeldReport.status == 0) gHeldReport = refused;
    } else if (gQueueDepth > 0) {
        gQueuedReports.push_back(refused);
    } else {
        Refuse(text);
    }
    return isam::kBadRecord;
}

int CheckStatus(int status, int operation, int archive, int position) {
    store::KeepLastStatus(status);
    CheckIsamStatus(operation, archive, position);
    return status;
}

KeepFirstStatusReport::KeepFirstStatusReport() {
    if (gDeferralDepth++ == 0) gHeldReport = {};
}

KeepFirstStatusReport::~KeepFirstStatusReport() {
    if (--gDeferralDepth > 0 || gHeldReport.status == 0) return;
    const HeldReport held = gHeldReport;
    gHeldReport = {};
    ReportHeld(held);
}

bool KeepFirstStatusReport::failed() const { return gHeldReport.status != 0; }

KeepEveryStatusReport::KeepEveryStatusReport() { ++gQueueDepth; }

KeepEveryStatusReport::~KeepEveryStatusReport() {
    if (--gQueueDepth > 0) return;
    const std::vector<HeldReport> queued = std::exchange(gQueuedReports, {});
    for (const HeldReport& held : queued) ReportHeld(held);
}

namespace {

void ReportStatus(int operation, int archive, int position, const QString& busyArchive) {
    const int code = store::LastStatus();  // as checked, whatever the beep and boxes call
    // Another workstation held the archive past the one bounded wait: nothing was done, and the
    // user is told so, as when it holds a record lock, with the archive when it is known.
    if (code == isam::kBusy) {
        ShowArchiveInUse(busyArchive);
        return;
    }
    // The data folder's replacement marker stops every open: the message names it.
    if (code == isam::kBadMarker) {
        ShowBadMarker();
        return;
    }
    // Something else stands at the name of a file beside an archive: the message names it (a
    // deletion goes on past it, so the message of a kill does not say nothing was written).
    if (code == isam::kFileInTheWay) {
        ShowFileInTheWay(operation == kOpKill);
        return;
    }
    // An archive that another program changed is not used: the message names what stands
    // there and what rebuilds it.
    if (code == isam::kNotAsMade) {
        ShowNotAsMade();
        return;
    }
    runtime::Beep();
    const QString status = NumberText(code);
    const QString where = NumberText(position);
    const QString operationText = OperationText(operation);
    const QString archiveText = ArchiveText(archive);

    const QString error = QStringLiteral("Errore");
    const QString folder =
        gStartupReports ? QLatin1Char('\r') + DataFolderLine(gStartupFolder) : QString();
    switch (code) {
        case 12:
            Report(QStringLiteral("OUT OF MEMORY") + folder, kStyleCritical,
                   QStringLiteral("Vemla"));
            break;
        case 11:
            Report(QStringLiteral("DISCO PIENO") + folder, kStyleCritical, error);
            break;
        case 13:
            Report(QStringLiteral("ERRORE DOS") + folder, kStyleCritical, error);
            break;
        case 14:
            Report(QStringLiteral("ERRORE DISCO") + folder, kStyleCritical, error);
            break;
        case 18:
            Report(QStringLiteral("TROPPI FILE APERTI") + folder, kStyleCritical, error);
            break;
        case isam::kLink:
            Report(QStringLiteral("UN FILE DELL'ARCHIVIO È UN COLLEGAMENTO") + folder,
                   kStyleCritical, error);
            break;
        default: break;
    }
    // A write refused for a value a restore would refuse says which value.
    const QString refused = store::RefusedValue();
    const QString value =
        refused.isEmpty() ? QString() : QStringLiteral("Valore non registrabile: ") + refused;
    if (operation != kOpClose) {
        const QString message = QStringLiteral("Errore: ") + status + '\r' +
                                QStringLiteral("Operazione: ") + operationText + '\r' +
                                QStringLiteral("Archivio: ") + archiveText + '\r' +
                                QStringLiteral("Posizione: ") + where + folder +
                                (value.isEmpty() ? QString() : '\r' + value);
        Report(message, kStyleExclamation,
               QStringLiteral("Errore durante operazione sugli archivi"));
    }
    if (gStartupReports) return;
    gLogMessage = QStringLiteral("Errore: ") + status + QStringLiteral(" Operazione: ") +
                  operationText + QStringLiteral(" Archivio: ") + archiveText +
                  QStringLiteral(" Posizione: ") + where +
                  (value.isEmpty() ? QString() : QLatin1Char(' ') + value);
    WriteArchiveErrorLog();
}

}  // namespace

KeepNoStatusLog::KeepNoStatusLog(const QString& folder) {
    gStartupFolder = folder;
    gStartupReports = true;
}

KeepNoStatusLog::~KeepNoStatusLog() {
    gStartupReports = false;
    gStartupFolder.clear();
}

QString DataFolderLine(const QString& folder) {
    return QStringLiteral("Cartella dei dati: ") + QDir::toNativeSeparators(folder);
}

void WriteArchiveErrorLog() {
    const platform::DataWrite logged = AppendActivityLog();
    if (TellRefusedLog(logged)) RefuseUnwritable(logged);
}

}  // namespace core
