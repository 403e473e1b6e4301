#include "maintenance/backup.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iterator>
#include <memory>
#include <optional>

#include "companies/company_list.h"
#include "companies/other_companies.h"
#include "core/activity_log.h"
#include "core/archive_status.h"
#include "core/data_file_refusal.h"
#include "core/dates.h"
#include "core/file_in_the_way_text.h"
#include "core/session.h"
#include "isam/isam.h"
#include "maintenance/backup_groups.h"
#include "maintenance/backup_inputs.h"
#include "maintenance/backup_judgement.h"
#include "maintenance/creations_under_way.h"
#include "maintenance/grouped_inputs.h"
#include "maintenance/open_files_limit.h"
#include "maintenance/restore.h"
#include "maintenance/room_text.h"
#include "maintenance/session_archives.h"
#include "platform/data_folder_files.h"
#include "platform/control_characters.h"
#include "platform/left_temporaries.h"

namespace maintenance {
namespace {

// The outcome of a backup stopped by what an open of its files answered.
BackupOutcome Stopped(const BackupInputs::Opened& opened) {
    BackupOutcome outcome;
    switch (opened.answer) {
        case BackupInputs::Answer::Open:
            break;
        case BackupInputs::Answer::ArchiveInUse:
        case BackupInputs::Answer::MadeMeanwhile:
            outcome.result = BackupResult::ArchiveInUse;
            outcome.detail = QFileInfo(opened.file).fileName();
            break;
        case BackupInputs::Answer::MissingPart:
            outcome.result = BackupResult::MissingPart;
            outcome.detail = opened.file;
            break;
        case BackupInputs::Answer::Sparse:
            outcome.result = BackupResult::Sparse;
            outcome.detail = opened.file;
            outcome.room = opened.room;
            break;
        case BackupInputs::Answer::InTheWay:
            outcome.result = BackupResult::FileInTheWay;
            outcome.inTheWay = opened.inTheWay;
            outcome.detail = core::ShownFilePath(opened.inTheWay.path);
            break;
        case BackupInputs::Answer::TooManyFiles:
            outcome.result = BackupResult::TooManyFiles;
            outcome.detail = opened.file;
            break;
        case BackupInputs::Answer::Unreadable:
            outcome.result = BackupResult::ZipFailed;
            outcome.zipFailure = platform::ZipFailure::Read;
            outcome.detail = opened.file;
            break;
        case BackupInputs::Answer::Unstaged:
            outcome.result = BackupResult::TempFolder;
            outcome.detail = opened.file;
            outcome.error = opened.error;
            outcome.room = opened.room;
            break;
        case BackupInputs::Answer::Refused:
            outcome.result = BackupResult::ZipFailed;
            outcome.zipFailure = platform::ZipFailure::Judged;
            outcome.detail = opened.refusal;
            break;
    }
    return outcome;
}

// Why the backup stops at `files` before any of them is opened (an archive without a part its
// restore needs, a file in the way, a database that does not hold what it states); Open when
// they may be zipped.
BackupInputs::Opened Refused(const QStringList& files) {
    if (QString missing = MissingArchivePart(files); !missing.isEmpty())
        return {BackupInputs::Answer::MissingPart, {}, std::move(missing)};
    return BackupInputs::Judge(files);
}

// The most room a zip of `files` can take: every file whole (an archive's database is zipped at
// most at its file's size), grown as deflate grows bytes at its worst (less than a thousandth
// and a few bytes), with the zip's records of each entry and its closing records.
std::uint64_t ZipRoomAtMost(const QStringList& files) {
    std::uint64_t bytes = 512;
    for (const QString& file : files) {
        struct stat info {};
        if (lstat(QFile::encodeName(file).constData(), &info) == 0 && S_ISREG(info.st_mode)) {
            const auto size = static_cast<std::uint64_t>(info.st_size);
            bytes += size + size / 1000;
        }
        bytes += 256 + 2 * static_cast<std::uint64_t>(EntryNameOf(file).toUtf8().size());
    }
    return bytes;
}

QStringList FilesOf(const std::vector<BackupGroup>& groups) {
    QStringList files;
    for (const BackupGroup& group : groups) files << group.files;
    return files;
}

// The groups of the files the item list takes, listed once no creation is under way among them
// (creations_under_way.h: what another workstation makes is waited for, within the bound and
// then as `inUse` answers, and never listed half made). A backup of the whole folder lists the
// companies' files once it holds its first group, the common archives (`common`): a company the
// company list of the zip lists (listed once its archives were whole) has them in the listing,
// and a creation that begins once the list is made is wholly out of it. Each file is judged
// before anything holds it (an open and close of a database by another descriptor would let go
// of the locks held on it).
BackupInputs::Opened ListFiles(const QString& itemList, const BackupChoice& choice,
                               const ArchiveInUseAnswer& inUse, std::vector<BackupGroup>& groups,
                               std::unique_ptr<BackupInputs>& common) {
    const BackupInputs::Opened listed = TakeWaiting(
        [&]() -> BackupInputs::Opened {
            common.reset();
            groups = BackupGroups(FilesOfItemList(itemList), choice);
            if (QString making = CreationUnderWay(FilesOf(groups)); !making.isEmpty())
                return {BackupInputs::Answer::ArchiveInUse, {}, std::move(making)};
            if (!choice.wholeDirectory || groups.empty() ||
                groups.front().kind != BackupGroup::Kind::Common)
                return {};
            if (BackupInputs::Opened refused = Refused(groups.front().files);
                refused.answer != BackupInputs::Answer::Open)
                return refused;
            common = std::make_unique<BackupInputs>();
            if (BackupInputs::Opened opened = common->Open(groups.front().files);
                opened.answer != BackupInputs::Answer::Open) {
                common.reset();
                return opened;
            }
            std::vector<BackupGroup> companies = BackupGroups(FilesOfItemList(itemList), choice);
            std::erase_if(companies, [](const BackupGroup& group) {
                return group.kind == BackupGroup::Kind::Common;
            });
            groups.resize(1);
            groups.insert(groups.end(), std::make_move_iterator(companies.begin()),
                          std::make_move_iterator(companies.end()));
            if (QString making = CreationUnderWay(FilesOf(groups)); !making.isEmpty()) {
                common.reset();
                return {BackupInputs::Answer::ArchiveInUse, {}, std::move(making)};
            }
            return {};
        },
        isam::BusyWait(), inUse);
    if (listed.answer != BackupInputs::Answer::Open) return listed;
    const QStringList files = FilesOf(groups);
    return Refused(common ? files.mid(groups.front().files.size()) : files);
}

// Zips the files the item list takes (ListFiles), every archive whole and every file judged
// before the zip begins, the groups opened as the zip comes to them (grouped_inputs.h).
BackupOutcome ZipFiles(const QString& zipPath, const QString& itemList, const BackupChoice& choice,
                       const platform::ZipProgress& progress,
                       const std::function<void(const QString&)>& reading,
                       const ArchiveInUseAnswer& inUse) {
    std::vector<BackupGroup> groups;
    std::unique_ptr<BackupInputs> common;
    if (const BackupInputs::Opened listed = ListFiles(itemList, choice, inUse, groups, common);
        listed.answer != BackupInputs::Answer::Open)
        return Stopped(listed);
    const QStringList files = FilesOf(groups);
    GroupedInputs inputs(
        std::move(groups),
        [&](const BackupGroup& group) {
            if (reading) reading(BackupGroupText(group));
        },
        std::move(common), inUse, choice.wholeDirectory,
        [](const QString& archive, const std::string& layoutFile, const std::string& database) {
            return RefusalReason(JudgeArchive(archive, layoutFile, database));
        });
    const platform::ZipOutcome zipped =
        platform::WriteZip(zipPath.toStdString(), inputs.zipInputs(), progress,
                           [&](const std::string& path) {
                               // Read back whole: nothing of the folder, nor the stage, is
                               // held while its entries are chosen as a restore chooses them.
                               inputs.Finish();
                               return RefusalReason(JudgeEntries(QFile::decodeName(path.c_str())))
                                   .toStdString();
                           });
    inputs.Finish();
    if (inputs.failure().answer != BackupInputs::Answer::Open) return Stopped(inputs.failure());
    BackupOutcome outcome;
    if (!zipped.ok()) {
        outcome.result = BackupResult::ZipFailed;
        outcome.zipFailure = zipped.failure;
        switch (zipped.failure) {
            case platform::ZipFailure::Read:  // the file whose bytes could not be had
                for (const QString& file : files) {
                    if (EntryNameOf(file).toStdString() == zipped.detail) outcome.detail = file;
                }
                break;
            case platform::ZipFailure::Judged:
                outcome.detail = QString::fromStdString(zipped.detail);
                break;
            default:  // the zip itself, with the system's error and the most room it can take
                outcome.detail = zipPath;
                outcome.error = zipped.error;
                outcome.room = ZipRoomAtMost(files);
                break;
        }
    }
    return outcome;
}

// Removes the date files' temporaries that a backup killed while recording left (never a
// file that is not one): those of the company-years backed up and of the one recorded.
void RemoveKilledDateTemporaries(const std::vector<BackupGroup>& groups) {
    folder::FolderHandle folder;
    if (!platform::ReachFolder(core::gDataDir, false, folder).written()) return;
    std::vector<platform::TemporaryPattern> dates = {platform::ReplacedFileTemporaries(
        QFileInfo(LastBackupFile(core::gYear, core::gCompanyCode)).fileName().toStdString())};
    for (const BackupGroup& group : groups) {
        if (group.kind != BackupGroup::Kind::CompanyYear) continue;
        dates.push_back(platform::ReplacedFileTemporaries(
            QFileInfo(LastBackupFile(group.year, group.companyCode)).fileName().toStdString()));
    }
    platform::RemoveLeftTemporaries(folder, dates);
}

QString Shown(const QString& path) {
    return platform::ReadableName(QDir::toNativeSeparators(path));
}

// What stopped the backup's write in the folder `path`, by the system's error (`error`): no room
// on its disk, no folder at its name (or something else standing there, named), or the folder
// not writable (any other error); and what to do. `folder` says which folder ("cartella
// temporanea del sistema"); `what` names it.
struct FolderWords {
    QString what;
    QString todo;
};
FolderWords FolderRefusal(int error, const QString& folder, const QString& path) {
    const QString named = folder + QStringLiteral(" \"") + Shown(path) + QLatin1Char('"');
    switch (FolderFaultOf(error)) {
        case FolderFault::NoRoom:
            return {QStringLiteral("Spazio insufficiente nella ") + named,
                    QStringLiteral("Liberare spazio sul suo disco")};
        case FolderFault::Missing:
            if (const QString standing = NotAFolderAt(path); !standing.isEmpty())
                return {QStringLiteral("Al posto della %1 c'è %2").arg(named, standing),
                        QStringLiteral("Mettere una cartella al suo posto")};
            return {QStringLiteral("Manca la ") + named, QStringLiteral("Crearla")};
        case FolderFault::Unwritable:
        case FolderFault::Other:
            break;
    }
    return {QStringLiteral("Non è possibile scrivere nella ") + named,
            QStringLiteral("Renderla scrivibile")};
}

// The system's temporary folder that could not take a company's copy: what it is, the room it
// needs, and what to do.
QString TempFolderText(const BackupOutcome& outcome) {
    const FolderWords words = FolderRefusal(
        outcome.error, QStringLiteral("cartella temporanea del sistema"), outcome.detail);
    return QStringLiteral(
               "%1: il backup di tutti gli archivi vi copia un'azienda alla volta e ne "
               "richiede %2 liberi. %3, oppure indicare un'altra cartella nella "
               "variabile d'ambiente TMPDIR, e ripetere il backup.")
        .arg(words.what, RoomText(outcome.room), words.todo);
}

// The zip that could not be made, written or read back whole in its folder (outcome.detail):
// for no room, a missing folder or one not writable, the folder and the file named with the
// most room the zip can take, as for the temporary folder; for any other error (of the disk,
// or of a zip that does not read back whole), the zip component's own words naming the file,
// and the system's. Then what to do.
QString ZipTargetText(const BackupOutcome& outcome) {
    const QFileInfo zip(outcome.detail);
    // A backup to a CD makes its zip in the data folder's "Temp": no other folder to choose.
    const bool inDataFolder =
        !core::gDataDir.isEmpty() && (zip.absolutePath() + '/').startsWith(core::gDataDir);
    const QString orAnotherFolder =
        inDataFolder ? QString() : QStringLiteral(", oppure scegliere un'altra cartella,");
    if (FolderFaultOf(outcome.error) != FolderFault::Other) {
        const FolderWords words =
            FolderRefusal(outcome.error, QStringLiteral("cartella"), zip.absolutePath());
        return QStringLiteral(
                   "%1: il backup vi scrive il file \"%2\" e ne richiede fino a %3 "
                   "liberi. %4%5 e ripetere il backup.")
            .arg(words.what, platform::ReadableName(zip.fileName()), RoomText(outcome.room),
                 words.todo, orAnotherFolder);
    }
    const bool create = outcome.zipFailure == platform::ZipFailure::Create;
    QString said = create ? ZipFailureText(outcome.zipFailure) + QStringLiteral(": \"")
                          : ZipMessageText(4) + QStringLiteral(" \"");
    said += Shown(outcome.detail) + QLatin1Char('"');
    if (outcome.zipFailure == platform::ZipFailure::Verify)
        said += QStringLiteral(" (riletto, non è integro)");
    else if (outcome.error != 0)
        said += QStringLiteral(" (%1)").arg(SystemErrorText(outcome.error));
    return said + QStringLiteral(". Controllare l'unità") + orAnotherFolder +
           QStringLiteral(" e ripetere il backup.");
}

// Looks up the company of the request by its name, its code into `code`, and its year: isam::kOk
// when both are listed; kMissing or kNotFound when either is not; else the status of the read
// that failed (kBusy: core::LastBusyArchiveName names the archive held).
int LookUpCompanyYear(const BackupRequest& request, QString& code) {
    code.clear();
    const auto listed = companies::FindCompanyByName(request.companyName);
    if (listed.failed()) return listed.status;
    if (!listed || request.companyName.isEmpty() || listed->companyName != request.companyName)
        return isam::kNotFound;
    code = listed.id;
    const int number = request.year.size() == 4 ? request.year.toInt() : 0;
    if (number < companies::kFirstListedYear || number > companies::kLastListedYear)
        return isam::kNotFound;
    return companies::ProbeYear(request.year, code);
}

}  // namespace

QString LastBackupFile(const QString& year, const QString& companyCode) {
    return core::gDataDir + year + companyCode + QStringLiteral("BK.DAT");
}

BackupOutcome RunBackup(const BackupRequest& request, const platform::ZipProgress& progress,
                        const std::function<void(const QString&)>& reading,
                        const ArchiveInUseAnswer& inUse) {
    BackupOutcome outcome;
    // The company and its year looked up: a company list or a year that another workstation
    // holds is waited for as any archive of the backup, and one that could not be read is told
    // as such, never as a company or a year that is not there.
    int status = isam::kOk;
    const BackupInputs::Opened lookedUp = TakeWaiting(
        [&]() -> BackupInputs::Opened {
            status = LookUpCompanyYear(request, outcome.companyCode);
            if (status != isam::kBusy) return {};
            const QString held = core::LastBusyArchiveName();
            return {BackupInputs::Answer::ArchiveInUse, {},
                    held.isEmpty() ? QStringLiteral("dataz") : held};
        },
        isam::BusyWait(), inUse);
    if (lookedUp.answer != BackupInputs::Answer::Open) return Stopped(lookedUp);
    if (status == isam::kMissing || status == isam::kNotFound) {
        outcome.result = BackupResult::UnknownCompany;
        return outcome;
    }
    if (status != isam::kOk) {
        outcome.result = BackupResult::ArchiveUnreadable;
        outcome.detail = outcome.companyCode.isEmpty()
                             ? QStringLiteral("dataz")
                             : companies::ProbedArchive(request.year, outcome.companyCode);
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
        RemoveKilledDateTemporaries(BackupGroups(FilesOfItemList(itemList), choice));
        outcome = ZipFiles(request.zipPath, itemList, choice, progress, reading, inUse);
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
    // A log that is none of the program's is told once in the run, as every entry tells it.
    if (logged.standsInItsPlace() ? core::TellRefusedLog(logged) : !logged.written())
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
    case platform::ZipFailure::Judged:
        return QStringLiteral("Il file di backup non potrebbe essere ripristinato");
    }
    return ZipMessageText(13);
}

QString BackupStopText(const BackupOutcome& outcome) {
    switch (outcome.result) {
        case BackupResult::MissingPart:
            return QStringLiteral("L'archivio %1 è incompleto: manca il file \"%2\".")
                .arg(QFileInfo(outcome.detail).completeBaseName(), Shown(outcome.detail));
        case BackupResult::TooManyFiles:
            return OpenFilesLimitText(QStringLiteral("Il backup")) +
                   QStringLiteral(" oppure effettuare il backup un'azienda alla volta.");
        case BackupResult::ZipFailed:
            if (outcome.zipFailure == platform::ZipFailure::Judged)
                return ZipFailureText(outcome.zipFailure) + QStringLiteral(": ") + outcome.detail;
            // A file the backup could not take (an archive's database among them) is named.
            if (outcome.zipFailure == platform::ZipFailure::Read) {
                if (outcome.detail.isEmpty()) return ZipFailureText(outcome.zipFailure);
                return ZipFailureText(outcome.zipFailure) + QStringLiteral(" \"") +
                       Shown(outcome.detail) + QStringLiteral("\".");
            }
            return ZipTargetText(outcome);
        case BackupResult::ArchiveInUse:
            return BackupNotMadeText(RefusalReason({RestoreResult::ArchiveInUse, outcome.detail}));
        case BackupResult::TempFolder:
            return TempFolderText(outcome);
        case BackupResult::ArchiveUnreadable:
            return BackupNotMadeText(
                RefusalReason({RestoreResult::UnreadableArchive, QFileInfo(outcome.detail).fileName()}));
        case BackupResult::Sparse:
            return QStringLiteral(
                       "Il file \"%1\" dichiara un archivio di %2, ma non ne contiene i dati: non "
                       "è un archivio come il programma lo scrive, e il backup non lo copia. "
                       "Eseguire \"Ricostruzione indici archivi\", che rifà l'archivio con i "
                       "suoi dati, e ripetere il backup.")
                .arg(Shown(outcome.detail), RoomText(outcome.room));
        default:
            return QString();
    }
}

QString BackupInUseText(const QString& archive) {
    return QStringLiteral("L'archivio %1 è in uso su un'altra postazione. Attendere che l'altra "
                          "postazione termini l'operazione in corso, oppure premere Annulla per "
                          "interrompere il backup.")
        .arg(QFileInfo(archive).fileName());
}

QString BackupNotMadeText(const QString& reason) {
    const QString notMade = QStringLiteral("Il backup non è stato effettuato");
    return reason.isEmpty() ? notMade : notMade + QStringLiteral(": ") + reason;
}

}  // namespace maintenance
