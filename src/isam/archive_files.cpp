#include "isam/archive_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "isam/beside_open.h"
#include "isam/beside_read.h"
#include "isam/busy_wait.h"
#include "isam/connection_settings.h"
#include "isam/failure_at.h"
#include "isam/fault_hook.h"
#include "isam/file_in_the_way.h"
#include "isam/move_on.h"
#include "isam/open_rule.h"
#include "isam/record_lock.h"
#include "isam/statement.h"
#include "isam/status_map.h"
#include "isam/sync_count.h"
#include "isam/value_codec.h"

namespace isam::detail {
namespace {

int WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FromErrno(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return kOk;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// True when anything at all stands at `name` of the folder (a link is not followed); a name
// that cannot be looked at counts as taken.
bool Taken(const folder::FolderHandle& folder, const std::string& name) {
    struct stat info;
    return folder.Stat(name, info) != ENOENT;
}

// True when `name` is a regular file with one name (and, when `empty`, no bytes: a lock file's
// are never written).
bool PlainFile(const folder::FolderHandle& folder, const std::string& name, bool empty = false) {
    struct stat info;
    return folder.Stat(name, info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
           (!empty || info.st_size == 0);
}

// Gives the file `from` of the folder the name `to` only while nothing stands at `to`: 0,
// EEXIST when something does, or the errno. A file system that cannot rename without replacing
// gets the name as a second link, the first then removed; one without links either is looked
// at before the rename.
int RenameNoReplace(const folder::FolderHandle& folder, const std::string& from,
                    const std::string& to) {
    if (renameat2(folder.fd(), from.c_str(), folder.fd(), to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    if (linkat(folder.fd(), from.c_str(), folder.fd(), to.c_str(), 0) == 0)
        return folder.Unlink(from);
    if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return errno;
    if (Taken(folder, to)) return EEXIST;
    return folder.Rename(from, to);
}

// Writes `content` into `temp` (made anew), syncs it and gives it the name `name`, which
// nothing may hold: kDuplicate when something came to stand there meanwhile.
int PlaceFile(const folder::FolderHandle& folder, const std::string& temp, const std::string& name,
              const std::string& content) {
    const int fd = CreateAnew(folder, temp);
    if (fd < 0) return errno == EEXIST ? kLink : FailureAt(folder, temp, errno);
    int status = WriteAll(fd, content);
    if (status == kOk) {
        CountSync();
        if (fsync(fd) != 0) status = FromErrno(errno);
    }
    close(fd);
    if (status == kOk) {
        const int error = RenameNoReplace(folder, temp, name);
        if (error != 0) status = error == EEXIST ? kDuplicate : FailureAt(folder, name, error);
    }
    return status;
}

// Opens the file `name` of the folder by the open rule, as OpenBesideStatus opens a path:
// kOk with `fd` open; kFileInTheWay (noted); kDuplicate when O_EXCL met a name; kMissing; or
// the disk's status.
int OpenInFolder(const folder::FolderHandle& folder, const std::string& name, int flags, int& fd) {
    const OpenAnswer opened = OpenByRule(folder.fd(), name.c_str(), flags);
    fd = opened.fd;
    if (fd >= 0) return kOk;
    if (opened.inTheWay != FileInTheWay::What::None) {
        NoteFileInTheWay(folder.PathOf(name).c_str(), opened.inTheWay);
        return kFileInTheWay;
    }
    return opened.error == EEXIST ? kDuplicate : FromErrno(opened.error);
}

// The lock file of a create: made anew, or the one a create that did not finish left (a plain
// file). `made` tells which.
int OpenCreateLock(const folder::FolderHandle& folder, const std::string& name, int& fd,
                   bool& made) {
    int status = OpenInFolder(folder, name, O_RDWR | O_CREAT | O_EXCL, fd);
    made = status == kOk;
    if (status == kDuplicate) status = OpenInFolder(folder, name, O_RDWR, fd);
    return status;
}

int CreateSchema(const std::string& dataPath, const ArchiveMeta& meta) {
    sqlite3* db = nullptr;
    int status = OpenDatabase(dataPath, db);
    if (status == kOk) {
        const std::string sql = "BEGIN;" + SchemaSql(meta) + "COMMIT;";
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        status = rc == SQLITE_OK ? kOk : FromSqlite(rc, db);
        // Moved past its first commit at once, so that a journal of its creation, brought back,
        // never fits it (journal_state.h).
        if (status == kOk) status = MoveOn(db, "main", 1, LeftJournal::Gone);
    }
    sqlite3_close_v2(db);
    return status;
}

}  // namespace

std::string SchemaSql(const ArchiveMeta& meta) { return TableSql(meta) + IndexesSql(meta); }

std::string TableSql(const ArchiveMeta& meta) {
    std::string sql =
        "CREATE TABLE records(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE";
    for (std::size_t i = 0; i < meta.fields.size(); ++i) {
        sql += ", " + FieldColumn(static_cast<int>(i) + 1) + " " + ColumnType(meta.fields[i]);
    }
    for (int field : IndexedFields(meta)) sql += ", " + KeyColumn(field) + " TEXT NOT NULL";
    return sql + ");";
}

std::string IndexesSql(const ArchiveMeta& meta) {
    std::string sql;
    for (int field : IndexedFields(meta)) {
        const std::string key = KeyColumn(field);
        sql += "CREATE INDEX records_" + key + " ON records(" + key + ");";
    }
    return sql;
}

std::string FieldColumn(int field) { return field == 0 ? "id" : "f" + std::to_string(field); }

std::string KeyColumn(int field) { return field == 0 ? "id" : "k" + std::to_string(field); }

std::string RecordColumns(const ArchiveMeta& meta) {
    std::string columns = "seq,id";
    for (std::size_t i = 1; i <= meta.fields.size(); ++i) {
        columns += "," + FieldColumn(static_cast<int>(i));
    }
    return columns;
}

std::string KeyColumns(const ArchiveMeta& meta) {
    std::string columns;
    for (int field : IndexedFields(meta)) columns += (columns.empty() ? "" : ",") + KeyColumn(field);
    return columns;
}

std::vector<std::string> WrittenColumns(const ArchiveMeta& meta) {
    std::vector<std::string> columns;
    for (std::size_t i = 1; i <= meta.fields.size(); ++i)
        columns.push_back(FieldColumn(static_cast<int>(i)));
    for (int field : IndexedFields(meta)) columns.push_back(KeyColumn(field));
    return columns;
}

std::vector<int> IndexedFields(const ArchiveMeta& meta) {
    std::vector<int> fields;
    for (std::size_t i = 0; i < meta.fields.size(); ++i) {
        if (meta.fields[i].indexLength > 0) fields.push_back(static_cast<int>(i) + 1);
    }
    return fields;
}

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 || errno != ENOENT;
}

int CheckAbsent(const ArchivePaths& paths) {
    for (const std::string* path : {&paths.data, &paths.meta, &paths.metaTemp, &paths.locks}) {
        if (Exists(*path)) return kDuplicate;
    }
    return kOk;
}

int ReadMeta(const std::string& metaPath, ArchiveMeta& meta) {
    // Whatever else stands at the name (a link, a second name, a pipe, a folder, a device, a
    // file larger than any layout) is refused and named, unread.
    std::string text;
    const int status = ReadBeside(metaPath, kMaxMetaSize, text);
    return status != kOk ? status : ParseMeta(text, meta);
}

int ParseMeta(const std::string& text, ArchiveMeta& meta) {
    if (text.size() > static_cast<std::size_t>(kMaxMetaSize)) return kBadArchive;
    // Two lines: the id length, then the layout string.
    const std::size_t newline = text.find('\n');
    if (newline == std::string::npos) return kBadArchive;
    std::string layout = text.substr(newline + 1);
    while (!layout.empty() && (layout.back() == '\n' || layout.back() == '\r')) layout.pop_back();
    auto [end, ec] = std::from_chars(text.data(), text.data() + newline, meta.idLength);
    if (ec != std::errc() || meta.idLength <= 0) return kBadArchive;
    if (!ParseLayout(layout, meta.fields)) return kBadArchive;
    meta.layout = std::move(layout);
    return kOk;
}

int OpenDatabase(const std::string& dataPath, sqlite3*& db,
                 const std::function<int(sqlite3*)>& firstRead) {
    db = nullptr;
    // A database (and its journal) that is a link is refused, never opened at its target.
    int rc = sqlite3_open_v2(dataPath.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             CountingVfs());
    int status = kOk;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        WaitWhenBusy(db, true);
        DistrustSchema(db);
        if (firstRead) status = firstRead(db);
    }
    if (rc == SQLITE_OK && status == kOk) {
        const std::string settings =
            std::string("PRAGMA journal_mode=DELETE; PRAGMA synchronous=") + kSynchronous +
            "; PRAGMA cache_size=-" + std::to_string(kCacheSizeKiB) + ";";
        rc = sqlite3_exec(db, settings.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK || status != kOk) {
        if (status == kOk) status = db == nullptr ? kOutOfMemory : FromSqlite(rc, db);
        sqlite3_close_v2(db);
        db = nullptr;
        return status;
    }
    return kOk;
}

int CreateArchiveFiles(const std::string& name, const ArchiveMeta& meta,
                       ReplacementSafety safety) {
    const ArchivePaths paths(name);
    if (name.empty()) return kFailed;
    // Every file is made relative to the folder reached once (as the archive's name names
    // it, a link to it followed as its other files' opens follow it), each only where nothing
    // stands: nothing that stands at the archive's names is ever written over or removed,
    // beyond what a create that did not finish left.
    const folder::FolderHandle folder = folder::FolderHandle::OpenAsNamed(FolderOf(name));
    if (!folder.open()) return FromErrno(folder.error());
    // The open marker of the lock file, held exclusively, keeps other creators (and any
    // open, kill or rebuild) away while the files are made.
    int lockFd = -1;
    bool lockMade = false;
    int status = safety(name, [&] {
        if (NothingInTheWay(folder, paths) != kOk) return static_cast<int>(kDuplicate);
        const int opened = OpenCreateLock(folder, NameOf(paths.locks), lockFd, lockMade);
        return opened == kOk ? TakeOpenMarkerExclusively(lockFd) : opened;
    });
    if (lockFd < 0) return status;
    if (status == kOk) status = NothingInTheWay(folder, paths);
    if (status == kOk) status = ClearUnfinishedCreate(folder, paths);
    const bool cleared = status == kOk;
    if (status == kOk) {
        int dataFd = -1;
        status = OpenInFolder(folder, NameOf(paths.data), O_WRONLY | O_CREAT | O_EXCL, dataFd);
        if (dataFd >= 0) close(dataFd);
    }
    const bool dataMade = cleared && status == kOk;
    if (status == kOk) status = CreateSchema(paths.data, meta);
    // The layout file is written last, in one rename: until it exists the archive is missing.
    if (status == kOk) {
        status = PlaceFile(folder, NameOf(paths.metaTemp), NameOf(paths.meta),
                           std::to_string(meta.idLength) + "\n" + meta.layout + "\n");
    }
    const bool placed = status == kOk;
    if (status == kOk) {
        CountSync();
        const int error = folder.Sync();
        if (error != 0 && error != EINVAL) status = FromErrno(error);
    }
    // A failure takes back what this create made, and only that: a file that came to stand
    // at one of its names meanwhile is left as it is.
    if (status != kOk) {
        std::vector<std::string> made;
        if (placed) made.push_back(paths.meta);
        if (cleared) made.push_back(paths.metaTemp);
        if (dataMade) made.insert(made.end(), {paths.data, paths.journal});
        if (cleared || lockMade) made.push_back(paths.locks);
        for (const std::string& path : made) folder.Unlink(NameOf(path));
    }
    close(lockFd);
    return status;
}

int CreatableAt(const std::string& name) {
    if (name.empty()) return kFailed;
    const ArchivePaths paths(name);
    const folder::FolderHandle folder = folder::FolderHandle::OpenAsNamed(FolderOf(name));
    if (!folder.open()) return FromErrno(folder.error());
    return NothingInTheWay(folder, paths);
}

bool HoldsNoRecord(const std::string& dataPath) {
    sqlite3* db = nullptr;
    bool empty = false;
    if (OpenDatabase(dataPath, db) == kOk) {
        Statement table, record;
        if (table.Prepare(db, "SELECT count(*) FROM sqlite_schema WHERE name='records'") == SQLITE_OK &&
            sqlite3_step(table.get()) == SQLITE_ROW) {
            empty = sqlite3_column_int(table.get(), 0) == 0 ||
                    (record.Prepare(db, "SELECT 1 FROM records LIMIT 1") == SQLITE_OK &&
                     sqlite3_step(record.get()) == SQLITE_DONE);
        }
    }
    sqlite3_close_v2(db);
    return empty;
}

int NothingInTheWay(const folder::FolderHandle& folder, const ArchivePaths& paths) {
    if (Taken(folder, NameOf(paths.meta))) return kDuplicate;
    const bool data = Taken(folder, NameOf(paths.data));
    const bool locks = Taken(folder, NameOf(paths.locks));
    // The lock file is made first and never written: a database without it, or one beside a
    // lock file with bytes, is no create's.
    if (data && !locks) return kDuplicate;
    if (data && !PlainFile(folder, NameOf(paths.data))) return kDuplicate;
    if (locks && !PlainFile(folder, NameOf(paths.locks), true)) return kDuplicate;
    if (data && !HoldsNoRecord(paths.data)) return kDuplicate;
    return kOk;
}

int ClearUnfinishedCreate(const folder::FolderHandle& folder, const ArchivePaths& paths) {
    for (const std::string& path : {paths.data, paths.journal, paths.metaTemp}) {
        const int error = folder.Unlink(NameOf(path));
        if (error != 0 && error != ENOENT) return FailureAt(folder, NameOf(path), error);
    }
    return kOk;
}

int RemoveArchiveFiles(const ArchivePaths& paths) {
    const folder::FolderHandle folder = folder::FolderHandle::OpenAsNamed(FolderOf(paths.data));
    if (!folder.open()) return folder.error() == ENOENT ? kOk : FromErrno(folder.error());
    const std::string* const files[] = {&paths.meta, &paths.metaTemp, &paths.data, &paths.journal,
                                        &paths.locks};
    // A folder at one of the names, which no removal of a file removes, stops the removal
    // before anything is removed, named.
    for (const std::string* path : files) {
        struct stat entry;
        if (folder.Stat(NameOf(*path), entry) == 0 && S_ISDIR(entry.st_mode))
            return FailureAt(folder, NameOf(*path), EISDIR);
    }
    int status = kOk;
    for (const std::string* path : files) {
        const int error = folder.Unlink(NameOf(*path));
        if (error != 0 && error != ENOENT && status == kOk)
            status = FailureAt(folder, NameOf(*path), error);
    }
    return status;
}

int RenameBeside(const std::string& fromPath, const std::string& toPath) {
    const folder::FolderHandle folder = folder::FolderHandle::OpenAsNamed(FolderOf(toPath));
    if (!folder.open()) return FromErrno(folder.error());
    const int error = folder.Rename(NameOf(fromPath), NameOf(toPath));
    if (error == 0) return kOk;
    const int status = FailureAt(folder, NameOf(toPath), error);
    return status == kFileInTheWay ? status : FailureAt(folder, NameOf(fromPath), error);
}

int ClearOfReplacement(const std::string& archiveName) {
    // Whatever stands at the marker's name (a link not followed) counts, as for its completion.
    struct stat info;
    const std::string marker = FolderOf(archiveName) + "/" + kReplacementMarkerName;
    return lstat(marker.c_str(), &info) == 0 || errno != ENOENT ? kBusy : kOk;
}

ExclusiveUse::~ExclusiveUse() {
    if (fd_ >= 0) close(fd_);
}

int ExclusiveUse::Acquire(const ArchivePaths& paths) {
    // Without a lock file no handle has the archive open: every open creates it.
    const int status = OpenBesideStatus(paths.locks, O_RDWR, fd_);
    if (status != kOk) return status == kMissing ? kOk : status;
    return TakeOpenMarkerExclusively(fd_);
}

int CreateAnew(const folder::FolderHandle& folder, const std::string& name) {
    const int error = folder.Unlink(name);
    if (error != 0 && error != ENOENT) {
        errno = error;
        return -1;
    }
    BeforeCreateAnew(folder.PathOf(name));
    return folder.OpenFile(name, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK);
}

}  // namespace isam::detail
