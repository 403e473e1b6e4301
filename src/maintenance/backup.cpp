#include "maintenance/backup.h"

#include <QFile>

#include "companies/company_list.h"
#include "companies/other_companies.h"
#include "core/activity_log.h"
#include "core/archive_status.h"
#include "core/data_file_refusal.h"
#include "core/dates.h"
#include "core/session.h"
#include "isam/isam.h"
#include "maintenance/backup_inputs.h"
#include "maintenance/session_archives.h"
#include "platform/data_folder_files.h"

namespace maintenance {
namespace {

// Zips the files of the item list, each opened once before the zip begins (backup_inputs.h).
BackupOutcome ZipItems(const QString& zipPath, const QString& itemList,
                       const platform::ZipProgress& progress) {
    BackupOutcome outcome;
    BackupInputs inputs;
    const BackupInputs::Opened opened = inputs.Open(FilesOfItemList(itemList));
    switch (opened.answer) {
        case BackupInputs::Answer::Open:
            break;
        case BackupInputs::Answer::ArchiveInUse:
            outcome.result = BackupResult::ArchiveInUse;
            return outcome;
        case BackupInputs::Answer::InTheWay:
            outcome.result = BackupResult::FileInTheWay;
            outcome.inTheWay = opened.inTheWay;
            outcome.detail = QFile::decodeName(QByteArray::fromStdString(opened.inTheWay.path));
            return outcome;
        case BackupInputs::Answer::Unreadable:
            outcome.result = BackupResult::ZipFailed;
            outcome.zipFailure = platform::ZipFailure::Read;
            outcome.detail = opened.file;
            return outcome;
    }
    const platform::ZipOutcome zipped =
        platform::WriteZip(zipPath.toStdString(), inputs.zipInputs(), progress);
    if (!zipped.ok()) {
        outcome.result = BackupResult::ZipFailed;
        outcome.zipFailure = zipped.failure;
        outcome.detail = QString::fromStdString(zipped.detail);
    }
    return outcome;
}

}  // namespace

QString LastBackupFile(const QString& year, const QString& companyCode) {
    return core::gDataDir + year + companyCode + QStringLiteral("BK.DAT");
}

BackupOutcome RunBackup(const BackupRequest& request, const platform::ZipProgress& progress) {
    BackupOutcome outcome;
    if (!companies::FindListedCompany(request.companyName, outcome.companyCode) ||
        !companies::CompanyYears(outcome.companyCode, companies::kFirstListedYear,
                                 companies::kLastListedYear)
             .contains(request.year)) {
        outcome.result = BackupResult::UnknownCompany;
        return outcome;
    }
    if (request.multiVolume) {
        outcome.result = BackupResult::MultiVolume;
        return outcome;
    }
    const BackupChoice choice{outcome.companyCode, request.year, request.commonArchives,
                              request.wholeDirectory};
    const QString itemList = BackupItemList(core::gDataDir, choice);
    {
        const auto closed = SessionClosed(kBackupPositions);
        const QString code = outcome.companyCode;
        outcome = ZipItems(request.zipPath, itemList, progress);
        outcome.companyCode = code;
    }
    outcome.itemList = itemList;
    companies::ReloadCurrentCompany();
    if (outcome.result == BackupResult::Done && request.recordWhenDone) {
        outcome.notRecorded = RecordBackup(request);
    }
    return outcome;
}

QString RecordBackup(const BackupRequest& request) {
    core::gLogMessage = QStringLiteral("Effettuato backup ") + request.companyName;
    const platform::DataWrite logged = core::AppendActivityLog();
    // The date is the open company and year's, whatever was backed up: the exit reminder of
    // this session reads it, and a backup made from the reminder quiets it.
    const QString file = LastBackupFile(core::gYear, core::gCompanyCode);
    // Dated the day the backup was made: gToday keeps the day the session began.
    const platform::DataWrite dated =
        platform::ReplaceDataFile(file, (core::TodayNow() + QStringLiteral("\r\n")).toUtf8());
    QStringList notRecorded;
    if (!logged.written())
        notRecorded << QStringLiteral("il registro delle attività non è stato aggiornato (%1)")
                           .arg(logged.Refusal());
    if (!dated.written())
        notRecorded << QStringLiteral("la data del backup non è stata registrata (%1)")
                           .arg(dated.Refusal());
    return notRecorded.join(QStringLiteral("; "));
}

QString BackupDoneText(const QString& notRecorded) {
    if (notRecorded.isEmpty()) return QStringLiteral("Operazione effettuata");
    return QStringLiteral("Il backup è stato effettuato, ma ") + notRecorded;
}

QString ZipMessageText(int number, int disk) {
    switch (number) {
    case 0:
        return QStringLiteral("Inserire il disco numero ") + QString::number(disk < 0 ? 1 : disk);
    case 2:
        return QStringLiteral("Non è possibile aprire il file");
    case 3:
        return QStringLiteral("Non è possibile leggere il file");
    case 4:
        return QStringLiteral("Non è possibile scrivere il file");
    case 5:
        return QStringLiteral("L'unità di destinazione selezionata non è removibile (non usare "
                              "l'opzione multivolume) oppure l'unità non è valida");
    case 11:
        return QStringLiteral("Il backup è stato annullato");
    case 13:
        return QStringLiteral("Errore non identificato");
    default:
        return QString();
    }
}

QString ZipFailureText(platform::ZipFailure failure) {
    switch (failure) {
    case platform::ZipFailure::None:
        return QString();
    case platform::ZipFailure::Create:
        return QStringLiteral("Non è possibile creare il file di backup (unità non pronta, disco "
                              "protetto, disco non valido)");
    case platform::ZipFailure::Read:
        return ZipMessageText(3);
    case platform::ZipFailure::Write:
    case platform::ZipFailure::Verify:
        return ZipMessageText(4);
    }
    return ZipMessageText(13);
}

}  // namespace maintenance
