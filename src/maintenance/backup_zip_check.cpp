#include "maintenance/backup_zip_check.h"

#include <QSet>
#include <limits>
#include <optional>

#include "core/archive_catalogue.h"
#include "isam/database_header.h"
#include "maintenance/backup_items.h"

namespace maintenance {
namespace {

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

// The refusal of an archive's database entry by the size SQLite takes it to be
// (isam/database_header.h), which is the size a backup takes it at: the size its header states
// when SQLite trusts it - larger is more than the program writes there, less a damaged
// archive -, else the entry's own; an entry that is no database is a damaged archive. Done
// when the entry holds the database at its size.
RestoreResult DatabaseSizeRefusal(const platform::ZipReader& zip, std::size_t i) {
    isam::DatabaseHeader header;
    std::size_t got = 0;
    if (!zip.ReadStart(i, header.data(), header.size(), got)) return RestoreResult::ImpossibleSize;
    if (got < header.size() || !header.HasMagic() || header.PageSize() == 0)
        return RestoreResult::DamagedArchive;
    const std::uint64_t size = zip.entries()[i].size;
    const std::uint64_t stated = std::uint64_t{header.TrustedPages()} * header.PageSize();
    if (stated != 0 && size > stated) return RestoreResult::LargerThanWritten;
    return header.Bytes(size) ? RestoreResult::Done : RestoreResult::DamagedArchive;
}

std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                             : a + b;
}

// The first archive of the names that lacks a part a restore needs (its data or its layout);
// "" when every archive is whole.
QString IncompleteArchive(const QStringList& names) {
    QMap<QString, int> parts;  // archive -> its parts among the names
    for (const QString& name : names) {
        if (const int part = PartOf(name)) parts[name.chopped(4)] |= part;
    }
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        if (it.value() != 3) return it.key();
    }
    return QString();
}

}  // namespace

bool Restored(const QString& name) {
    const BackupFile kind = KindOfBackupFile(name);
    if (kind == BackupFile::None || kind == BackupFile::ArchiveLocks) return false;
    if (kind != BackupFile::ArchiveData && kind != BackupFile::ArchiveLayout) return true;
    return !core::FindArchiveKind(name.chopped(4))->workingCopy;
}

QString Slashed(const QString& entryName) {
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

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

ChosenEntries ChooseEntries(const platform::ZipReader& zip, const QString& zipPath) {
    ChosenEntries chosen;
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
        else if (MostBytesOf(kind) >= 0 && entry.size > std::uint64_t(MostBytesOf(kind)))
            refusal = RestoreResult::LargerThanWritten;  // named by its file, as a check names it
        else if (kind == BackupFile::ArchiveData)
            refusal = DatabaseSizeRefusal(zip, i);
        if (refusal != RestoreResult::Done) {
            const QString named = refusal == RestoreResult::LargerThanWritten ? name
                                  : refusal == RestoreResult::DamagedArchive ? name.chopped(4)
                                                                             : entryName;
            chosen.refusal = {refusal, named};
            return chosen;
        }
        names.insert(name);
        if (!Restored(name)) continue;
        chosen.entries.insert(name, i);
        chosen.total = SaturatingSum(chosen.total, entry.size);
    }
    if (!elsewhere.isEmpty())
        chosen.refusal = {RestoreResult::UnknownEntry, elsewhere};
    else if (chosen.entries.isEmpty())
        chosen.refusal = {RestoreResult::NothingToRestore, zipPath};
    else if (const QString archive = IncompleteArchive(chosen.entries.keys()); !archive.isEmpty())
        chosen.refusal = {RestoreResult::DamagedArchive, archive};
    return chosen;
}

}  // namespace maintenance
