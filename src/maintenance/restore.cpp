#include "maintenance/restore.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/archive_catalogue.h"
#include "core/archive_content.h"
#include "core/archive_status.h"
#include "core/file_in_the_way_text.h"
#include "core/record_lock_wait.h"
#include "core/session.h"
#include "core/store/bad_marker_message.h"
#include "core/store/interrupted_restore.h"
#include "core/store/whole_archives.h"
#include "isam/isam.h"
#include "isam/look_again.h"
#include "isam/system_error.h"
#include "isam/wait_budget.h"
#include "maintenance/archive_refusal.h"
#include "maintenance/backup_items.h"
#include "maintenance/backup_zip_check.h"
#include "maintenance/open_files_limit.h"
#include "maintenance/room_text.h"
#include "maintenance/session_archives.h"
#include "maintenance/staged_checks.h"
#include "platform/control_characters.h"
#include "platform/data_folder_files.h"
#include "platform/zip_file.h"

namespace maintenance {
namespace {

const QString kCompanyList = QStringLiteral("dataz");
// The copy of the company list that every restore keeps before it replaces anything.
const QString kCompanyListCopy = QStringLiteral("tmpdataz");

std::function<std::uint64_t(const QString&)> gFreeSpaceProbe;

bool SameDisk(const QString& a, const QString& b) {
    struct stat first, second;
    return stat(QFile::encodeName(a).constData(), &first) == 0 &&
           stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev;
}

// NoRoom naming the folder with the free bytes it needs for `need` bytes and the margin.
RestoreOutcome NoRoomOn(const QString& folder, std::uint64_t need) {
    RestoreOutcome refusal(RestoreResult::NoRoom, folder);
    refusal.room = need + kRestoreFreeSpaceMargin;
    return refusal;
}

// Room for `need` bytes on the disk of `folder`, with the margin left free: Done, or NoRoom.
RestoreOutcome RoomOn(const QString& folder, std::uint64_t need) {
    const std::uint64_t free = FreeSpaceOf(folder);
    if (free >= kRestoreFreeSpaceMargin && need <= free - kRestoreFreeSpaceMargin) return {};
    return NoRoomOn(folder, need);
}

// The staging folder takes the uncompressed total on the data directory's disk; its files are
// moved into a destination on that disk, and copied (the total again) onto another.
RestoreOutcome RoomFor(std::uint64_t total, const QString& stagingDir,
                       const QString& destination) {
    if (SameDisk(stagingDir, destination)) return RoomOn(destination, total);
    if (RestoreOutcome refusal = RoomOn(stagingDir, total); refusal.result != RestoreResult::Done)
        return refusal;
    return RoomOn(destination, total);
}


// How often a replacement held up by another workstation is tried, within the lock wait.
constexpr int kReplacementTries = 1000;

// Runs `call` again while an archive is open elsewhere or another process replaces files in
// the folder, for at most the lock wait (its own waits and the pauses between its tries
// together).
int Waiting(const std::function<int()>& call) {
    const isam::WaitBudget wait(core::LockWaitLimit());
    int status = isam::kBusy;
    isam::LookAgain(kReplacementTries, [&] {
        status = call();
        return status != isam::kBusy || isam::WaitLeft().count() <= 0;
    });
    return status;
}

// The refusal of a restore held up by another workstation past the lock wait, naming the
// archive it found open when one was.
RestoreOutcome InUse() { return {RestoreResult::ArchiveInUse, core::LastBusyArchiveName()}; }

// Why a restore stops at what an interrupted one left in `folder` and cannot be finished
// (the words of a marker that is not one a replacement writes, else the system's error);
// Done when it was finished or there was nothing.
RestoreOutcome Unfinished(int completion, const QString& folder) {
    if (completion == isam::kOk) return {};
    if (completion == isam::kBusy) return InUse();
    if (completion == isam::kTooManyFiles) return {RestoreResult::TooManyFiles, QString()};
    RestoreOutcome refusal(RestoreResult::UnfinishedRestore, folder);
    if (completion == isam::kBadMarker) {
        // One line, as the activity log keeps it, ending as every reason does.
        refusal.cause = core::BadMarkerText().replace(QStringLiteral("\r\r"), QStringLiteral(" "));
        if (refusal.cause.endsWith(QLatin1Char('.'))) refusal.cause.chop(1);
    } else {
        refusal.error = isam::LastSystemError();
    }
    return refusal;
}

// A write into the staging folder in `temp` (of the file `file` extracted, "" for the folder
// itself) that the system refused with `error`: the limit of open files met, no room for the
// staged total on the data folder's disk, or the folder named with the system's reason.
RestoreOutcome StagingRefusal(int error, const QString& temp, const QString& file,
                              std::uint64_t total) {
    if (OpenFilesLimitMet(error)) return {RestoreResult::TooManyFiles, QString()};
    if (FolderFaultOf(error) == FolderFault::NoRoom) return NoRoomOn(temp, total);
    RestoreOutcome refusal(RestoreResult::StagingFailed, temp, file);
    refusal.error = error;
    return refusal;
}

// The order the files are extracted in: the archives from the biggest down, each one's data
// with its layout right after, so that the longest checks start first; then the plain files.
QStringList ExtractionOrder(const platform::ZipReader& zip,
                            const QMap<QString, std::size_t>& entries) {
    struct Archive {
        std::uint64_t size = 0;
        QStringList files;  // data, layout
    };
    QMap<QString, Archive> archives;
    QStringList plain;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const int part = PartOf(it.key());
        if (part == 0) {
            plain << it.key();
            continue;
        }
        Archive& archive = archives[it.key().chopped(4)];
        archive.size += zip.entries()[it.value()].size;
        if (part == 1) archive.files.prepend(it.key());
        else archive.files.append(it.key());
    }
    std::vector<const Archive*> bySize;
    for (const Archive& archive : archives) bySize.push_back(&archive);
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const Archive* a, const Archive* b) { return a->size > b->size; });
    QStringList order;
    for (const Archive* archive : bySize) order << archive->files;
    return order << plain;
}

// The files a restore holds open at once with no checking thread of its own: the zip, "Temp",
// the staging folder and its held file, the file being extracted, a check (an archive's
// database, a journal SQLite looks at, its layout file), and room for the program's own
// files meanwhile (its activity log, the archives of the session opened again).
constexpr int kRestoreFiles = 16;
// The files each checking thread holds at once: a check's.
constexpr int kCheckFiles = 3;

// A zip extracted into a staging folder of the data directory and checked there, as a restore
// checks it before it changes anything.
struct Staged {
    QString dir;             // the staging folder, ending with "/"
    std::uint64_t total = 0;  // the uncompressed bytes extracted
    QStringList archives;    // the archives extracted and checked, by name
    QStringList plainFiles;  // the plain files extracted
};

// Opens the zip, chooses its entries, asks `before` (when given) of the archives and files
// chosen, extracts them into a staging folder of the data directory (room for them there and
// in `destination`) and checks every archive (its layout, records and values, then the VAT
// code table); then, every check passed, answers what `then` answers of the staged files,
// while the staging folder lives. The first refusal otherwise.
using StagedStep = std::function<RestoreOutcome(const Staged&)>;
RestoreOutcome Staging(const QString& zipPath, const QString& destination,
                       const std::function<void(int)>& progress, const StagedStep& before,
                       const StagedStep& then) {
    // The limit of open files is told before anything is opened, rather than met midway; the
    // checking threads are as many as the files left free allow, so that they never carry the
    // process to its limit.
    const int free = FreeDescriptors();
    if (free < kRestoreFiles) return {RestoreResult::TooManyFiles, QString()};
    platform::ZipReader zip;
    if (!zip.Open(zipPath.toStdString())) {
        if (OpenFilesLimitMet(errno)) return {RestoreResult::TooManyFiles, zipPath};
        RestoreOutcome refusal(RestoreResult::NotReadable, zipPath);
        refusal.error = errno;
        return refusal;
    }
    const ChosenEntries chosen = ChooseEntries(zip, zipPath);
    if (chosen.refusal.result != RestoreResult::Done) return chosen.refusal;
    // Archives (data and layout file both in the zip, as ChooseEntries saw; the program's
    // layout for the name, database whole) and plain files.
    Staged staged;
    staged.total = chosen.total;
    QStringList& names = staged.archives;
    for (const QString& name : chosen.entries.keys()) {
        if (PartOf(name) == 0) staged.plainFiles << name;
        else if (names.isEmpty() || names.back() != name.chopped(4)) names << name.chopped(4);
    }
    if (before) {
        if (const RestoreOutcome refusal = before(staged); refusal.result != RestoreResult::Done)
            return refusal;
    }
    // Extraction into a staging folder of the data directory's "Temp", synced once at the end;
    // a "Temp" that is a link, a file or a pipe is refused, named, before anything is read or
    // written in it (and so is one put there before the staging folder is made).
    const QString temp = core::gDataDir + QStringLiteral("Temp");
    if (const QString inTheWay = platform::MakeDataFolder(temp).FolderInTheWay();
        !inTheWay.isEmpty())
        return {RestoreResult::TempInTheWay, temp, inTheWay};
    if (const RestoreOutcome room = RoomFor(chosen.total, temp, destination);
        room.result != RestoreResult::Done)
        return room;
    const core::store::RestoreStaging staging(core::gDataDir);
    if (!staging.valid()) {
        if (!staging.tempInTheWay().isEmpty())
            return {RestoreResult::TempInTheWay, temp, staging.tempInTheWay()};
        if (staging.inTheWay().what != isam::FileInTheWay::What::None)
            return InTheWay(staging.inTheWay());
        return StagingRefusal(staging.error(), temp, QString(), chosen.total);
    }
    staged.dir = staging.path();
    const QString& stagingDir = staged.dir;

    // Each archive is checked as soon as its files are extracted, on threads beside the
    // extraction; the first one that fails, in name order, refuses the restore.
    // Each check writes only its own archive's cause.
    std::vector<core::ArchiveContentCheck> contents(static_cast<std::size_t>(names.size()));
    // What stood in the way of a check, noted on the check's own thread.
    std::vector<isam::FileInTheWay> inTheWay(static_cast<std::size_t>(names.size()));
    StagedChecks checks(
        names.size(), (free - kRestoreFiles) / kCheckFiles, [&](qsizetype i) -> int {
            core::ArchiveContentCheck& check = contents[static_cast<std::size_t>(i)];
            check = core::CheckArchiveContent(stagingDir + names[i], names[i]);
            if (check.status == isam::kFileInTheWay)
                inTheWay[static_cast<std::size_t>(i)] = isam::LastFileInTheWay();
            return check.status;
        });
    QMap<QString, int> extractedParts;
    int extracted = 0;
    for (const QString& name : ExtractionOrder(zip, chosen.entries)) {
        using Extraction = platform::ZipReader::Extraction;
        switch (zip.Extract(chosen.entries.value(name), (stagingDir + name).toStdString())) {
            case Extraction::Done:
                break;
            case Extraction::NotAsDeclared:
                return {RestoreResult::DamagedEntry, name};
            case Extraction::ReadFailed: {
                if (OpenFilesLimitMet(errno)) return {RestoreResult::TooManyFiles, zipPath};
                RestoreOutcome refusal(RestoreResult::NotReadable, zipPath);
                refusal.error = errno;
                return refusal;
            }
            case Extraction::WriteFailed:
                return StagingRefusal(errno, temp, name, chosen.total);
        }
        if (progress) progress(static_cast<int>(100 * ++extracted / chosen.entries.size()));
        const int part = PartOf(name);
        if (part != 0 && (extractedParts[name.chopped(4)] |= part) == 3)
            checks.Ready(names.indexOf(name.chopped(4)));
    }
    // The files reach the disk while the last checks run.
    if (!platform::SyncExtracted(stagingDir.toStdString()))
        return StagingRefusal(errno, temp, QString(), chosen.total);
    const std::vector<int> answers = checks.Finish();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (const RestoreOutcome refusal =
                CheckRefusal(names[i], answers[k], contents[k].cause, inTheWay[k]);
            refusal.result != RestoreResult::Done)
            return refusal;
    }
    return then(staged);
}

// Whether the restore puts the backup's archive in place: the company list only when asked.
bool Replaced(const RestoreRequest& request, const QString& archive) {
    return archive != kCompanyList || request.withCompanyList;
}

// Copies the company list to "tmpdataz", replacing an earlier copy: Done, or the refusal that
// stops the restore before any file is replaced. A company list that is not there or not a
// whole archive has nothing to keep (the restore is how it is mended). A copy stopped midway
// is removed by the copy itself.
RestoreOutcome KeepCompanyListCopy(std::uint64_t total) {
    const QString copy = core::CommonArchiveName(kCompanyListCopy);
    isam::ForgetSystemError();
    int status = core::store::KillByName(copy);
    if (status == isam::kOk || status == isam::kMissing)
        status = core::store::CopyArchive(core::CommonArchiveName(kCompanyList), copy);
    switch (status) {
        case isam::kOk:
        case isam::kMissing:
        case isam::kBadArchive:
        case isam::kBadLayout:
            return {};
        case isam::kFileInTheWay:
            return InTheWay(isam::LastFileInTheWay());
        case isam::kBusy:
            return InUse();
        case isam::kTooManyFiles:
            return {RestoreResult::TooManyFiles, QString()};
        case isam::kDiskFull:
            return NoRoomOn(core::gDataDir, total);
        default:
            break;
    }
    RestoreOutcome refusal(RestoreResult::CompanyListNotKept, core::gDataDir);
    refusal.error = isam::LastSystemError();
    return refusal;
}

// Why the replacement of the files of `destination` by `archives` and `files` answered
// `status`: Done for isam::kOk. A name that became a link is named, or else the folder; a
// failure of the disk names the folder with the system's reason, and says whether the
// replacement undid everything or left its marker for the next open to conclude.
RestoreOutcome ReplacementRefusal(int status, const std::vector<core::store::Replacement>& archives,
                                  const std::vector<core::store::Replacement>& files,
                                  const QString& destination, std::uint64_t total) {
    switch (status) {
        case isam::kOk:
            return {};
        case isam::kLink:
            return {RestoreResult::LinkInDestination, destination,
                    core::store::LinkedTarget(archives, files)};
        case isam::kFileInTheWay:
            return InTheWay(isam::LastFileInTheWay());
        case isam::kBadMarker:
            return Unfinished(status, destination);
        case isam::kTooManyFiles:
            return {RestoreResult::TooManyFiles, QString()};
        default:
            break;
    }
    RestoreOutcome refusal(RestoreResult::ReplacementFailed, destination);
    refusal.error = isam::LastSystemError();
    if (core::store::ReplacementPending(destination))
        refusal.result = RestoreResult::ReplacementLeft;
    else if (status == isam::kDiskFull)
        return NoRoomOn(destination, total);
    return refusal;
}

// Puts the staged files of a checked zip in the place of the destination's, in one
// all-or-nothing step.
RestoreOutcome PutInPlace(const RestoreRequest& request, const Staged& staged,
                          const QString& destination) {
    std::vector<core::store::Replacement> archives, files;
    for (const QString& name : staged.archives) {
        if (Replaced(request, name)) archives.push_back({staged.dir + name, destination + name});
    }
    for (const QString& name : staged.plainFiles) {
        files.push_back({staged.dir + name, destination + name});
    }
    if (const QString linked = core::store::LinkedTarget(archives, files); !linked.isEmpty()) {
        return {RestoreResult::LinkInDestination, destination, linked};
    }
    // Every check passed: only now is anything of the folder changed. What an earlier restore
    // left, here or in the destination, is finished or removed first (the completion waits for
    // another workstation's by itself), and the company list is kept as "tmpdataz".
    QStringList folders = {core::gDataDir};
    if (destination != core::gDataDir) folders << destination;
    for (const QString& folder : folders) {
        isam::ForgetSystemError();
        const RestoreOutcome refusal =
            Unfinished(core::store::CompleteInterruptedRestores(folder), folder);
        if (refusal.result != RestoreResult::Done) return refusal;
    }
    if (const RestoreOutcome refusal = KeepCompanyListCopy(staged.total);
        refusal.result != RestoreResult::Done)
        return refusal;
    isam::ForgetSystemError();
    const int status = Waiting(
        [&] { return core::store::ReplaceArchives(archives, files, core::store::Sources::Move); });
    if (status == isam::kBusy) return InUse();
    return ReplacementRefusal(status, archives, files, destination, staged.total);
}

RestoreOutcome Restore(const RestoreRequest& request, const std::function<void(int)>& progress) {
    const QString destination = request.destination.isEmpty()
                                    ? core::gDataDir
                                    : QDir(request.destination).absolutePath() + '/';
    if (const RestoreOutcome missing = MissingDestination(destination);
        missing.result != RestoreResult::Done)
        return missing;
    // An archive open on another workstation is told before anything is extracted, within the
    // lock wait, rather than after the extraction's progress (the replacement asks again).
    const auto targetsFree = [&](const Staged& staged) -> RestoreOutcome {
        std::vector<core::store::Replacement> targets;
        for (const QString& name : staged.archives) {
            if (Replaced(request, name)) targets.push_back({QString(), destination + name});
        }
        if (Waiting([&] { return core::store::TargetsFree(targets); }) == isam::kBusy)
            return InUse();
        return {};
    };
    return Staging(request.zipPath, destination, progress, targetsFree,
                   [&](const Staged& staged) { return PutInPlace(request, staged, destination); });
}

// The activity-log entry of a restore.
QString LogText(const RestoreRequest& request, const RestoreOutcome& outcome) {
    if (outcome.result == RestoreResult::Done) {
        return QStringLiteral("Effettuato ripristino dati ") +
               (request.withCompanyList ? QStringLiteral("(con dataz) ")
                                        : QStringLiteral("(senza dataz) ")) +
               request.zipPath;
    }
    return QStringLiteral("Ripristino dati non effettuato ") + request.zipPath +
           QStringLiteral(" - ") + RefusalReason(outcome);
}

// An entry's name as a message shows it: its file name when it has one, control characters
// made visible.
QString ShownName(const QString& entryName) {
    QString name = Slashed(entryName);
    if (!name.endsWith(QLatin1Char('/')) && name.contains(QLatin1Char('/'))) {
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    }
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('?');
    }
    return name;
}

// A folder as a message names it: without its ending "/", quoted as every name is.
QString ShownFolder(const QString& folder) {
    return platform::ReadableName(QDir::toNativeSeparators(QDir::cleanPath(folder)));
}

// A folder or a file named within quotes.
QString Quoted(const QString& path) {
    return QLatin1Char('"') + ShownFolder(path) + QLatin1Char('"');
}

// The system's reason in parentheses, after a space; "" when no system error tells it.
QString SystemReason(int error) {
    return error == 0 ? QString() : QStringLiteral(" (%1)").arg(SystemErrorText(error));
}

// A folder that the restore could not write (its files, or the replacement in it), by the
// system's error: one it may not write, else an error of the disk (`doing` says what it did
// there); what the restore does there, and what the user is to do. `another`: the folder
// may be another one (the destination). `kept` is said of the files of the folder.
QString FolderWriteText(const RestoreOutcome& outcome, const QString& doing, bool another,
                        const QString& kept) {
    const QString folder = Quoted(outcome.detail);
    const QString reason = SystemReason(outcome.error);
    if (FolderFaultOf(outcome.error) == FolderFault::Unwritable) {
        return QStringLiteral("non è possibile scrivere nella cartella ") + folder + reason +
               QStringLiteral(": il ripristino vi scrive gli archivi del backup.") + kept +
               QStringLiteral(" Renderla scrivibile") +
               (another ? QStringLiteral(", oppure indicarne un'altra,") : QString()) +
               QStringLiteral(" e ripetere il ripristino");
    }
    return QStringLiteral("errore del disco ") + doing + folder + reason + QLatin1Char('.') + kept +
           QStringLiteral(" Controllare il disco e ripetere il ripristino");
}

}  // namespace

RestoreOutcome MissingDestination(const QString& folder) {
    if (QFileInfo(folder).isDir()) return {};
    return {RestoreResult::MissingFolder, folder};
}

QString RefusalReason(const RestoreOutcome& outcome) {
    const QString name = ShownName(outcome.detail);
    switch (outcome.result) {
        case RestoreResult::Done:
            return QString();
        case RestoreResult::NotReadable:
            if (outcome.error != 0)
                return QStringLiteral(
                           "il file %1 non può essere letto%2. Controllare l'unità e "
                           "riprovare")
                    .arg(Quoted(outcome.detail), SystemReason(outcome.error));
            return QStringLiteral("il file %1 non è un backup leggibile")
                .arg(Quoted(outcome.detail));
        case RestoreResult::NothingToRestore:
            return QStringLiteral("il backup non contiene archivi da ripristinare");
        case RestoreResult::UnsafeEntry:
            return QStringLiteral("il file %1 sarebbe scritto fuori dalla cartella dati").arg(name);
        case RestoreResult::UnknownEntry:
            return QStringLiteral("il file %1 non fa parte di un backup di Vemla").arg(name);
        case RestoreResult::ImpossibleSize:
        case RestoreResult::DamagedEntry:
            return QStringLiteral("il file %1 del backup è danneggiato").arg(name);
        case RestoreResult::NoRoom:
            return QStringLiteral(
                       "spazio insufficiente nella cartella \"%1\": il ripristino vi scrive gli "
                       "archivi del backup e ne richiede %2 liberi. Liberare spazio sul suo disco "
                       "e ripetere il ripristino")
                .arg(ShownFolder(outcome.detail), RoomText(outcome.room));
        case RestoreResult::MissingFolder:
            if (const QString standing = NotAFolderAt(outcome.detail); !standing.isEmpty())
                return QStringLiteral(
                           "al posto della cartella \"%1\" c'è %2. Indicarne un'altra, oppure "
                           "mettere una cartella al suo posto, e ripetere il ripristino")
                    .arg(ShownFolder(outcome.detail), standing);
            return QStringLiteral(
                       "manca la cartella \"%1\". Crearla, oppure indicarne un'altra, e ripetere "
                       "il ripristino")
                .arg(ShownFolder(outcome.detail));
        case RestoreResult::DamagedArchive:
            return outcome.cause.isEmpty()
                       ? QStringLiteral("archivio %1 danneggiato").arg(outcome.detail)
                       : QStringLiteral("archivio %1 con %2").arg(outcome.detail, outcome.cause);
        case RestoreResult::UnreadableArchive:
            return QStringLiteral(
                       "errore del disco nella lettura dell'archivio %1. Controllare il disco e "
                       "riprovare")
                .arg(outcome.detail);
        case RestoreResult::LargerThanWritten:
            return QStringLiteral(
                       "il file %1 del backup è più grande di quanto il programma vi "
                       "scriva")
                .arg(name);
        case RestoreResult::LinkInDestination:
            // A name that became a link while the files were replaced, and went again.
            if (outcome.cause.isEmpty())
                return QStringLiteral(
                           "un file della cartella di destinazione %1 è stato cambiato durante il "
                           "ripristino. Ripetere il ripristino")
                    .arg(Quoted(outcome.detail));
            return QStringLiteral(
                       "il file %1 della cartella di destinazione è un collegamento: il programma "
                       "non scrive attraverso un collegamento. Eliminare il collegamento e "
                       "ripetere il ripristino")
                .arg(Quoted(outcome.cause));
        case RestoreResult::FileInTheWay:
            // A link holds nothing of its own; anything else is kept, moved away.
            return QStringLiteral("al posto del file %1 c'è %2, che il programma non apre. %3")
                .arg(Quoted(outcome.detail), outcome.cause,
                     outcome.cause == core::WhatStandsThere(isam::FileInTheWay::What::Link)
                         ? QStringLiteral("Eliminare il collegamento e riprovare")
                         : QStringLiteral("Spostare %1 fuori dalla cartella e riprovare")
                               .arg(Quoted(outcome.detail)));
        case RestoreResult::TempInTheWay:
            return outcome.cause;
        case RestoreResult::ArchiveInUse:
            return outcome.detail.isEmpty()
                       ? QStringLiteral("un archivio è in uso su un'altra postazione. Riprovare "
                                        "tra qualche istante")
                       : QStringLiteral("l'archivio %1 è in uso su un'altra postazione. "
                                        "Riprovare tra qualche istante")
                             .arg(name);
        case RestoreResult::UnfinishedRestore: {
            const QString unfinished =
                QStringLiteral(
                    "un ripristino interrotto nella cartella %1 non può essere completato")
                    .arg(Quoted(outcome.detail));
            if (!outcome.cause.isEmpty()) return unfinished + QStringLiteral(". ") + outcome.cause;
            return unfinished + SystemReason(outcome.error) +
                   QStringLiteral(". Controllare il disco e ripetere il ripristino");
        }
        case RestoreResult::TooManyFiles:
            return OpenFilesLimitText(QStringLiteral("il ripristino"));
        case RestoreResult::StagingFailed:
            return FolderWriteText(
                outcome,
                outcome.cause.isEmpty()
                    ? QStringLiteral("nella cartella ")
                    : QStringLiteral("nella scrittura del file %1 nella cartella ")
                          .arg(Quoted(ShownName(outcome.cause))),
                false, QString());
        case RestoreResult::CompanyListNotKept:
            return FolderWriteText(
                outcome,
                QStringLiteral("nella copia dell'elenco delle aziende \"%1\" nella cartella ")
                    .arg(kCompanyListCopy),
                false,
                QStringLiteral(" Nessun file della cartella è stato sostituito con quelli del "
                               "backup."));
        case RestoreResult::ReplacementFailed:
            return FolderWriteText(
                outcome, QStringLiteral("nella sostituzione degli archivi della cartella "), true,
                QStringLiteral(" Nessun file della cartella è stato sostituito con quelli del "
                               "backup."));
        case RestoreResult::ReplacementLeft:
            return QStringLiteral(
                       "errore del disco nella sostituzione degli archivi della cartella %1%2: la "
                       "sostituzione è rimasta in sospeso e sarà conclusa, con i file di prima o "
                       "con quelli del backup, alla prossima apertura di un archivio della "
                       "cartella. Controllare il disco e ripetere il ripristino")
                .arg(Quoted(outcome.detail), SystemReason(outcome.error));
    }
    return QString();
}

RestoreOutcome RestoreBackup(const RestoreRequest& request,
                             const std::function<void(int)>& progress) {
    RestoreOutcome outcome;
    {
        const auto closed = SessionClosed(kBackupPositions);
        outcome = Restore(request, progress);
    }
    core::gLogMessage = LogText(request, outcome);
    core::WriteArchiveErrorLog();
    return outcome;
}

std::uint64_t FreeSpaceOf(const QString& folder) {
    if (gFreeSpaceProbe) return gFreeSpaceProbe(folder);
    struct statvfs info;
    if (statvfs(QFile::encodeName(folder).constData(), &info) != 0) return 0;
    return std::uint64_t(info.f_bavail) * info.f_frsize;
}

void SetFreeSpaceProbe(std::function<std::uint64_t(const QString& folder)> probe) {
    gFreeSpaceProbe = std::move(probe);
}

}  // namespace maintenance
