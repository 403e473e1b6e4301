#include "isam/archive_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "isam/beside_open.h"
#include "isam/beside_read.h"
#include "isam/busy_wait.h"
#include "isam/fault_hook.h"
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

// Creates a new file (never an existing one) with `content`, synced to disk.
int CreateFile(const std::string& path, const std::string& content) {
    int fd = -1;
    const int opened = OpenBesideStatus(path, O_WRONLY | O_CREAT | O_EXCL, fd);
    if (opened != kOk) return errno == EEXIST ? kDuplicate : opened;  // errno as the open left it
    int status = WriteAll(fd, content);
    if (status == kOk && !content.empty()) {
        CountSync();
        if (fsync(fd) != 0) status = FromErrno(errno);
    }
    close(fd);
    return status;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Writes `content` into `temp` (made anew), syncs it and renames it to `path`, both in one
// folder reached once (as the archive's name names it, a link to it followed as its other
// files' opens follow it).
int ReplaceFile(const std::string& temp, const std::string& path, const std::string& content) {
    const folder::FolderHandle folder = folder::FolderHandle::OpenAsNamed(FolderOf(temp));
    if (!folder.open()) return FromErrno(folder.error());
    const int fd = CreateAnew(folder, NameOf(temp));
    if (fd < 0) return errno == EEXIST ? kLink : FromErrno(errno);
    int status = WriteAll(fd, content);
    if (status == kOk) {
        CountSync();
        if (fsync(fd) != 0) status = FromErrno(errno);
    }
    close(fd);
    if (status == kOk) {
        const int error = folder.Rename(NameOf(temp), NameOf(path));
        if (error != 0) status = FromErrno(error);
    }
    return status;
}

int CreateSchema(const std::string& dataPath, const ArchiveMeta& meta) {
    sqlite3* db = nullptr;
    int status = OpenDatabase(dataPath, db);
    if (status == kOk) {
        const std::string sql = "BEGIN;" + SchemaSql(meta) + "COMMIT;";
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        status = rc == SQLITE_OK ? kOk : FromSqlite(rc, db);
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
    if (status != kOk) return status;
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

int OpenDatabase(const std::string& dataPath, sqlite3*& db) {
    db = nullptr;
    // A database (and its journal) that is a link is refused, never opened at its target.
    int rc = sqlite3_open_v2(dataPath.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             CountingVfs());
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        WaitWhenBusy(db, true);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        const std::string settings =
            std::string("PRAGMA journal_mode=DELETE; PRAGMA synchronous=") + kSynchronous +
            "; PRAGMA cache_size=-" + std::to_string(kCacheSizeKiB) + ";";
        rc = sqlite3_exec(db, settings.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const int status = db == nullptr ? kOutOfMemory : FromSqlite(rc, db);
        sqlite3_close_v2(db);
        db = nullptr;
        return status;
    }
    return kOk;
}

int CreateArchiveFiles(const std::string& name, const ArchiveMeta& meta) {
    const ArchivePaths paths(name);
    if (name.empty()) return kFailed;
    if (Exists(paths.meta)) return kDuplicate;
    // The open marker of the lock file, held exclusively, keeps other creators (and any
    // open, kill or rebuild) away while the files are made.
    int lockFd = -1;
    int status = OpenBesideStatus(paths.locks, O_RDWR | O_CREAT, lockFd);
    if (status != kOk) return status;
    status = TakeOpenMarkerExclusively(lockFd);
    if (status == kOk) status = ClearOfReplacement(name);
    if (status == kOk && Exists(paths.meta)) status = kDuplicate;
    if (status == kOk) status = ClearUnfinishedCreate(paths);
    const bool made = status == kOk;
    if (status == kOk) status = CreateFile(paths.data, "");
    if (status == kOk) status = CreateSchema(paths.data, meta);
    // The layout file is written last, in one rename: until it exists the archive is missing.
    if (status == kOk) {
        status = ReplaceFile(paths.metaTemp, paths.meta,
                             std::to_string(meta.idLength) + "\n" + meta.layout + "\n");
    }
    if (status == kOk) status = SyncDirectoryOf(paths.data);
    if (made && status != kOk) RemoveArchiveFiles(paths);
    close(lockFd);
    return status;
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

int ClearUnfinishedCreate(const ArchivePaths& paths) {
    if (Exists(paths.data) && !HoldsNoRecord(paths.data)) return kDuplicate;
    for (const std::string& path : {paths.data, paths.data + "-journal", paths.metaTemp}) {
        if (unlink(path.c_str()) != 0 && errno != ENOENT) return FromErrno(errno);
    }
    return kOk;
}

int RemoveArchiveFiles(const ArchivePaths& paths) {
    int status = kOk;
    for (const std::string& path :
         {paths.meta, paths.metaTemp, paths.data, paths.data + "-journal", paths.locks}) {
        if (unlink(path.c_str()) != 0 && errno != ENOENT && status == kOk) {
            status = FromErrno(errno);
        }
    }
    return status;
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

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

int SyncDirectoryOf(const std::string& path) {
    const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FromErrno(errno);
    CountSync();
    const int status = fsync(fd) == 0 || errno == EINVAL ? kOk : FromErrno(errno);
    close(fd);
    return status;
}

}  // namespace isam::detail
