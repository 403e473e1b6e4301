#include "maintenance/restore.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "core/archive_catalogue.h"
#include "core/archive_content.h"
#include "core/archive_status.h"
#include "core/file_in_the_way_text.h"
#include "core/record_lock_wait.h"
#include "core/session.h"
#include "core/store/interrupted_restore.h"
#include "core/store/whole_archives.h"
#include "isam/isam.h"
#include "maintenance/backup_items.h"
#include "maintenance/session_archives.h"
#include "maintenance/staged_checks.h"
#include "platform/control_characters.h"
#include "platform/data_folder_files.h"
#include "platform/zip_file.h"

namespace maintenance {
namespace {

const QString kCompanyList = QStringLiteral("dataz");

std::function<std::uint64_t(const QString&)> gFreeSpaceProbe;

std::uint64_t FreeSpace(const QString& folder) {
    if (gFreeSpaceProbe) return gFreeSpaceProbe(folder);
    struct statvfs info;
    if (statvfs(QFile::encodeName(folder).constData(), &info) != 0) return 0;
    return std::uint64_t(info.f_bavail) * info.f_frsize;
}

bool SameDisk(const QString& a, const QString& b) {
    struct stat first, second;
    return stat(QFile::encodeName(a).constData(), &first) == 0 &&
           stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev;
}

std::uint64_t Plus(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                             : a + b;
}

// Room for `need` bytes on the disk of `folder`, with the margin left free.
bool RoomOn(const QString& folder, std::uint64_t need) {
    return Plus(need, kRestoreFreeSpaceMargin) <= FreeSpace(folder);
}

// The staging folder takes the uncompressed total on the data directory's disk; its files are
// moved into a destination on that disk, and copied (the total again) onto another.
bool RoomFor(std::uint64_t total, const QString& stagingDir, const QString& destination) {
    if (SameDisk(stagingDir, destination)) return RoomOn(destination, total);
    return RoomOn(stagingDir, total) && RoomOn(destination, total);
}

// An entry's name with "/" between its folders.
QString Slashed(const QString& entryName) {
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

// A folder entry on the way to the backup's folder ("srv/", "srv/dati/"): nothing to extract.
bool FolderOnThePath(const QString& entryName, const QString& folder) {
    const QString name = Slashed(entryName);
    return name.endsWith(QLatin1Char('/')) && (folder + QLatin1Char('/')).startsWith(name);
}

// The folder of a file entry stored under a plain relative path ("srv/dati/civa.ISD" gives
// "srv/dati", "civa.ISD" gives ""); none for a folder entry, an absolute name or a path with
// ".", ".." or empty parts, which the choice of the entries refuses.
std::optional<QString> PlainFolderOf(const QString& entryName) {
    const QString name = Slashed(entryName);
    if (name.size() >= 2 && name[1] == QLatin1Char(':')) return std::nullopt;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return std::nullopt;
    }
    return QStringList(parts.begin(), parts.end() - 1).join(QLatin1Char('/'));
}

bool IsArchiveFile(BackupFile kind) {
    return kind == BackupFile::ArchiveData || kind == BackupFile::ArchiveLayout ||
           kind == BackupFile::ArchiveLocks;
}

// The data folder of the backup, as its entries name it ("home/rossi/vemla"): the one folder
// that every archive file of a plain path stands under. A zip whose archives stand under two
// folders, or outside any, is refused naming the first archive that does; one without an
// archive holds nothing to restore.
struct BackupFolder {
    RestoreOutcome refusal;
    QString folder;
};

BackupFolder FolderOfTheBackup(const platform::ZipReader& zip, const QString& zipPath) {
    BackupFolder backup;
    bool found = false;
    for (const platform::ZipEntry& entry : zip.entries()) {
        const QString entryName = QString::fromStdString(entry.name);
        const std::optional<QString> folder = PlainFolderOf(entryName);
        if (!folder || !IsArchiveFile(KindOfBackupFile(entryName.mid(folder->size() + 1))))
            continue;
        if (folder->isEmpty() || (found && *folder != backup.folder)) {
            backup.refusal = {RestoreResult::UnknownEntry, entryName};
            return backup;
        }
        backup.folder = *folder;
        found = true;
    }
    if (!found) backup.refusal = {RestoreResult::NothingToRestore, zipPath};
    return backup;
}

// Whether a file of the backup is put in place: the lock files stay as they are, and the
// working copies of the maintenance runs are never put back.
bool Restored(const QString& name, BackupFile kind) {
    if (kind == BackupFile::ArchiveLocks) return false;
    if (kind != BackupFile::ArchiveData && kind != BackupFile::ArchiveLayout) return true;
    return !core::FindArchiveKind(name.chopped(4))->workingCopy;
}

// Copies the company list to "tmpdataz", replacing an earlier copy.
void KeepCompanyListCopy() {
    const QString copy = core::CommonArchiveName(QStringLiteral("tmpdataz"));
    core::store::KillByName(copy);
    core::store::CopyArchive(core::CommonArchiveName(kCompanyList), copy);
}

// Runs `call` again while an archive is open elsewhere or another process replaces files in
// the folder, for at most the lock wait.
int Waiting(const std::function<int()>& call) {
    QDeadlineTimer deadline(core::LockWaitLimit());
    for (;;) {
        const int status = call();
        if (status != isam::kBusy || deadline.hasExpired()) return status;
        QThread::msleep(50);
    }
}

// Why a restore stops at what an interrupted one left in `folder` and cannot be finished;
// Done when it was finished or there was nothing.
RestoreOutcome Unfinished(int completion, const QString& folder) {
    if (completion == isam::kOk) return {};
    if (completion == isam::kBusy) return {RestoreResult::ArchiveInUse, QString()};
    return {RestoreResult::UnfinishedRestore, folder};
}

// The files of the zip to put in place, by file name, each checked before anything is written.
struct Chosen {
    RestoreOutcome refusal;               // Done when every entry may be restored
    QMap<QString, std::size_t> entries;   // file name -> entry
    std::uint64_t total = 0;              // their uncompressed sizes
};

Chosen ChooseEntries(const platform::ZipReader& zip, const QString& zipPath) {
    Chosen chosen;
    const BackupFolder backup = FolderOfTheBackup(zip, zipPath);
    if (backup.refusal.result != RestoreResult::Done) {
        chosen.refusal = backup.refusal;
        return chosen;
    }
    QSet<QString> names;
    QString elsewhere;  // the first entry stored outside the backup's folder
    for (std::size_t i = 0; i < zip.entries().size(); ++i) {
        const platform::ZipEntry& entry = zip.entries()[i];
        const QString entryName = QString::fromStdString(entry.name);
        bool unsafe = false;
        const QString name = RestoredFileName(entryName, backup.folder, &unsafe);
        if (!unsafe && name.isEmpty()) {
            if (elsewhere.isEmpty() && !FolderOnThePath(entryName, backup.folder))
                elsewhere = entryName;
            continue;
        }
        const BackupFile kind = unsafe ? BackupFile::None : KindOfBackupFile(name);
        RestoreResult refusal = RestoreResult::Done;
        if (unsafe || !entry.regularFile || names.contains(name)) refusal = RestoreResult::UnsafeEntry;
        else if (kind == BackupFile::None) refusal = RestoreResult::UnknownEntry;
        else if (!entry.sizePossible) refusal = RestoreResult::ImpossibleSize;
        if (refusal != RestoreResult::Done) {
            chosen.refusal = {refusal, entryName};
            return chosen;
        }
        names.insert(name);
        if (!Restored(name, kind)) continue;
        chosen.entries.insert(name, i);
        chosen.total = Plus(chosen.total, entry.size);
    }
    if (!elsewhere.isEmpty())
        chosen.refusal = {RestoreResult::UnknownEntry, elsewhere};
    else if (chosen.entries.isEmpty())
        chosen.refusal = {RestoreResult::NothingToRestore, zipPath};
    return chosen;
}

// The part of an archive a file is: 1 its data, 2 its layout; 0 for a plain file.
int PartOf(const QString& name) {
    switch (KindOfBackupFile(name)) {
    case BackupFile::ArchiveData:
        return 1;
    case BackupFile::ArchiveLayout:
        return 2;
    default:
        return 0;
    }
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

// A check's answer that says the archive is not what the program writes (else the disk
// could not read it).
bool Refused(int status) {
    return status == isam::kBadArchive || status == isam::kMissing || status == isam::kBadLayout ||
           status == StagedChecks::kNotChecked;
}

// The refusal for what stood at a file's name: a file of the backup larger than the program
// writes there (as extracted), or another thing put at the name of a file of the restore.
RestoreOutcome InTheWay(const isam::FileInTheWay& file) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(file.path));
    if (file.what == isam::FileInTheWay::What::TooLarge)
        return {RestoreResult::LargerThanWritten, QFileInfo(path).fileName()};
    return {RestoreResult::FileInTheWay, path, core::WhatStandsThere(file.what)};
}

// The backup's VAT code table without a code twice. A row's code that the table does not hold
// is restored as it stands: the table's window may remove a code that rows still name, and the
// registers and settlements read such rows.
RestoreOutcome CheckVatCodes(const QStringList& names, const QString& stagingDir) {
    if (!names.contains(QStringLiteral("civa"))) return {};
    QStringList table;
    if (core::ReadVatTableCodes(stagingDir + QStringLiteral("civa"), table) != isam::kOk)
        return {RestoreResult::UnreadableArchive, QStringLiteral("civa")};
    if (const QString repeated = core::RepeatedVatCode(table); !repeated.isEmpty())
        return {RestoreResult::DamagedArchive, QStringLiteral("civa"), repeated};
    return {};
}

RestoreOutcome Restore(const RestoreRequest& request, const std::function<void(int)>& progress) {
    platform::ZipReader zip;
    if (!zip.Open(request.zipPath.toStdString())) return {RestoreResult::NotReadable, request.zipPath};
    const Chosen chosen = ChooseEntries(zip, request.zipPath);
    if (chosen.refusal.result != RestoreResult::Done) return chosen.refusal;
    const QString destination = request.destination.isEmpty()
                                    ? core::gDataDir
                                    : QDir(request.destination).absolutePath() + '/';
    // Extraction into a staging folder of the data directory's "Temp", synced once at the end;
    // a "Temp" that is a link is refused before anything is read or written in it.
    const QString temp = core::gDataDir + QStringLiteral("Temp");
    if (platform::MakeDataFolder(temp).outcome == platform::DataWrite::Outcome::Link)
        return {RestoreResult::LinkedFolder, temp};
    // What an earlier restore left, here or in the destination, is finished or removed first.
    QStringList folders = {core::gDataDir};
    if (destination != core::gDataDir) folders << destination;
    for (const QString& folder : folders) {
        // The completion waits for another workstation's by itself.
        const RestoreOutcome refusal =
            Unfinished(core::store::CompleteInterruptedRestores(folder), folder);
        if (refusal.result != RestoreResult::Done) return refusal;
    }
    if (!RoomFor(chosen.total, temp, destination)) return {RestoreResult::NoRoom, request.zipPath};
    const core::store::RestoreStaging staging(core::gDataDir);
    if (!staging.valid()) return {RestoreResult::Failed, QString()};
    const QString stagingDir = staging.path();

    // Archives (data and layout file both present, the program's layout for the name, database
    // whole) and plain files.
    QMap<QString, int> archiveParts;  // archive name -> parts in the zip (1 data, 2 layout)
    QStringList plainFiles;
    for (const QString& name : chosen.entries.keys()) {
        if (const int part = PartOf(name)) archiveParts[name.chopped(4)] |= part;
        else plainFiles << name;
    }
    const QStringList names = archiveParts.keys();
    // Each archive is checked as soon as its files are extracted, on threads beside the
    // extraction; the first one that fails, in name order, refuses the restore.
    // Each check writes only its own archive's cause.
    std::vector<core::ArchiveContentCheck> contents(static_cast<std::size_t>(names.size()));
    // What stood in the way of a check, noted on the check's own thread.
    std::vector<isam::FileInTheWay> inTheWay(static_cast<std::size_t>(names.size()));
    StagedChecks checks(names.size(), [&](qsizetype i) -> int {
        core::ArchiveContentCheck& check = contents[static_cast<std::size_t>(i)];
        check = core::CheckArchiveContent(stagingDir + names[i], names[i]);
        if (check.status == isam::kFileInTheWay)
            inTheWay[static_cast<std::size_t>(i)] = isam::LastFileInTheWay();
        return check.status;
    });
    QMap<QString, int> extractedParts;
    int extracted = 0;
    for (const QString& name : ExtractionOrder(zip, chosen.entries)) {
        if (!zip.Extract(chosen.entries.value(name), (stagingDir + name).toStdString())) {
            return {RestoreResult::Failed, name};
        }
        if (progress) progress(static_cast<int>(100 * ++extracted / chosen.entries.size()));
        const int part = PartOf(name);
        if (part != 0 && (extractedParts[name.chopped(4)] |= part) == 3)
            checks.Ready(names.indexOf(name.chopped(4)));
    }
    // The files reach the disk while the last checks run.
    if (!platform::SyncExtracted(stagingDir.toStdString()))
        return {RestoreResult::Failed, QString()};
    std::vector<int> answers = checks.Finish();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (archiveParts.value(names[i]) != 3) answers[static_cast<std::size_t>(i)] = isam::kBadArchive;
    }
    std::vector<core::store::Replacement> archives, files;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int answer = answers[static_cast<std::size_t>(i)];
        if (answer == isam::kFileInTheWay) return InTheWay(inTheWay[static_cast<std::size_t>(i)]);
        if (answer != isam::kOk && !Refused(answer)) return {RestoreResult::UnreadableArchive, names[i]};
        if (answer != isam::kOk) {
            return {RestoreResult::DamagedArchive, names[i],
                    contents[static_cast<std::size_t>(i)].cause};
        }
        if (names[i] == kCompanyList && !request.withCompanyList) continue;
        archives.push_back({stagingDir + names[i], destination + names[i]});
    }
    if (const RestoreOutcome codes = CheckVatCodes(names, stagingDir);
        codes.result != RestoreResult::Done) {
        return codes;
    }
    for (const QString& name : plainFiles) {
        files.push_back({stagingDir + name, destination + name});
    }
    if (const QString linked = core::store::LinkedTarget(archives, files); !linked.isEmpty()) {
        return {RestoreResult::LinkInDestination, linked};
    }
    const int status = Waiting(
        [&] { return core::store::ReplaceArchives(archives, files, core::store::Sources::Move); });
    if (status == isam::kBusy) return {RestoreResult::ArchiveInUse, QString()};
    if (status == isam::kLink) return {RestoreResult::LinkInDestination, QString()};
    if (status == isam::kFileInTheWay) return InTheWay(isam::LastFileInTheWay());
    if (status == isam::kBadMarker) return {RestoreResult::UnfinishedRestore, destination};
    if (status != isam::kOk) return {RestoreResult::Failed, QString()};
    return {};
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

}  // namespace

QString RestoredFileName(const QString& entryName, const QString& folder, bool* unsafe) {
    *unsafe = false;
    QString name = Slashed(entryName);
    bool absolute = false;
    if (name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter()) {
        name.remove(0, 2);
        absolute = true;
    }
    while (name.startsWith(QLatin1Char('/'))) {
        name.remove(0, 1);
        absolute = true;
    }
    const QString path = folder + QLatin1Char('/');
    if (!name.startsWith(path)) return QString();
    const QString rest = name.mid(path.size());
    if (rest.isEmpty() && !absolute) return QString();  // the folder itself
    if (absolute || rest.isEmpty() || rest.contains(QLatin1Char('/')) ||
        rest == QLatin1String(".") || rest == QLatin1String("..")) {
        *unsafe = true;
        return QString();
    }
    return rest;
}

QString RefusalReason(const RestoreOutcome& outcome) {
    const QString name = ShownName(outcome.detail);
    switch (outcome.result) {
        case RestoreResult::Done:
            return QString();
        case RestoreResult::NotReadable:
            return QStringLiteral("il file %1 non è un backup leggibile").arg(outcome.detail);
        case RestoreResult::NothingToRestore:
            return QStringLiteral("il backup non contiene archivi da ripristinare");
        case RestoreResult::UnsafeEntry:
            return QStringLiteral("il file %1 sarebbe scritto fuori dalla cartella dati").arg(name);
        case RestoreResult::UnknownEntry:
            return QStringLiteral("il file %1 non fa parte di un backup di Vemla").arg(name);
        case RestoreResult::ImpossibleSize:
            return QStringLiteral("il file %1 del backup è danneggiato").arg(name);
        case RestoreResult::NoRoom:
            return QStringLiteral("spazio insufficiente sul disco");
        case RestoreResult::DamagedArchive:
            return outcome.cause.isEmpty()
                       ? QStringLiteral("archivio %1 danneggiato").arg(outcome.detail)
                       : QStringLiteral("archivio %1 con %2").arg(outcome.detail, outcome.cause);
        case RestoreResult::UnreadableArchive:
            return QStringLiteral("errore del disco nella lettura dell'archivio %1").arg(outcome.detail);
        case RestoreResult::LargerThanWritten:
            return QStringLiteral(
                       "il file %1 del backup è più grande di quanto il programma vi "
                       "scriva")
                .arg(name);
        case RestoreResult::LinkInDestination:
            return outcome.detail.isEmpty()
                       ? QStringLiteral("la cartella di destinazione contiene un collegamento")
                       : QStringLiteral("il file %1 della cartella di destinazione è un collegamento")
                             .arg(name);
        case RestoreResult::FileInTheWay:
            return QStringLiteral("al posto del file %1 c'è %2")
                .arg(platform::ReadableName(QDir::toNativeSeparators(outcome.detail)),
                     outcome.cause);
        case RestoreResult::LinkedFolder:
            return QStringLiteral("la cartella %1 è un collegamento")
                .arg(QDir::toNativeSeparators(outcome.detail));
        case RestoreResult::ArchiveInUse:
            return QStringLiteral("un archivio è in uso su un'altra postazione");
        case RestoreResult::UnfinishedRestore:
            return QStringLiteral(
                       "un ripristino interrotto nella cartella %1 non può essere completato")
                .arg(outcome.detail);
        case RestoreResult::Failed:
            return outcome.detail.isEmpty()
                       ? QStringLiteral("errore del disco")
                       : QStringLiteral("errore nell'estrazione del file %1").arg(name);
    }
    return QString();
}

RestoreOutcome RestoreBackup(const RestoreRequest& request,
                             const std::function<void(int)>& progress) {
    RestoreOutcome outcome;
    {
        const auto closed = SessionClosed(kBackupPositions);
        KeepCompanyListCopy();
        outcome = Restore(request, progress);
    }
    core::gLogMessage = LogText(request, outcome);
    core::WriteArchiveErrorLog();
    return outcome;
}

void SetFreeSpaceProbe(std::function<std::uint64_t(const QString& folder)> probe) {
    gFreeSpaceProbe = std::move(probe);
}

}  // namespace maintenance
