// Whole-archive operations: copy, rebuild and integrity check.
#include <stdio.h>
#include <unistd.h>

#include <vector>

#include "isam/archive_files.h"
#include "isam/batch_state.h"
#include "isam/handle_table.h"
#include "isam/isam.h"
#include "isam/key_fold.h"
#include "isam/statement.h"
#include "isam/status_map.h"
#include "isam/value_codec.h"

namespace isam {
namespace {

using detail::ArchiveMeta;
using detail::ArchivePaths;

// Reads the layout of an existing archive: kMissing when none of its files exists.
int ReadExisting(const std::string& name, ArchiveMeta& meta) {
    const ArchivePaths paths(name);
    if (name.empty() || detail::CheckAbsent(paths) == kOk) return kMissing;
    if (!detail::Exists(paths.data)) return kBadArchive;
    const int status = detail::ReadMeta(paths.meta, meta);
    return status == kMissing ? kBadArchive : status;
}

// Copies every record of `source` into the empty archive database `target`, in insertion
// order and keeping each record's sequence, with the folded keys computed again.
int CopyRecords(sqlite3* source, sqlite3* target, const ArchiveMeta& meta) {
    const std::string columns = detail::RecordColumns(meta);
    const std::string keyColumns = detail::KeyColumns(meta);
    const std::vector<int> indexed = detail::IndexedFields(meta);
    const std::string insertColumns = keyColumns.empty() ? columns : columns + "," + keyColumns;
    std::string parameters = "?1";
    for (std::size_t p = 2; p <= meta.fields.size() + 2 + indexed.size(); ++p) {
        parameters += ",?" + std::to_string(p);
    }
    detail::Statement read, write;
    int rc = read.Prepare(source, "SELECT " + columns + " FROM records ORDER BY seq");
    if (rc != SQLITE_OK) return detail::FromSqlite(rc, source);
    rc = write.Prepare(target, "INSERT INTO records(" + insertColumns + ") VALUES(" + parameters + ")");
    if (rc != SQLITE_OK) return detail::FromSqlite(rc, target);
    rc = sqlite3_exec(target, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return detail::FromSqlite(rc, target);
    const int columnCount = static_cast<int>(meta.fields.size()) + 2;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
        for (int c = 0; c < columnCount; ++c) {
            sqlite3_bind_value(write.get(), c + 1, sqlite3_column_value(read.get(), c));
        }
        std::vector<std::string> keys;
        keys.reserve(indexed.size());
        for (std::size_t n = 0; n < indexed.size(); ++n) {
            const int column = indexed[n] + 1;
            const std::string& key = keys.emplace_back(detail::IndexKey(
                detail::ColumnText(read.get(), column),
                meta.fields[static_cast<std::size_t>(indexed[n]) - 1].indexLength));
            sqlite3_bind_text64(write.get(), columnCount + 1 + static_cast<int>(n), key.data(),
                                key.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        const int written = sqlite3_step(write.get());
        sqlite3_reset(write.get());
        if (written != SQLITE_DONE) {
            sqlite3_exec(target, "ROLLBACK", nullptr, nullptr, nullptr);
            return detail::FromSqlite(written, target);
        }
    }
    if (rc != SQLITE_DONE) {
        const int status = detail::FromSqlite(rc, source);
        sqlite3_exec(target, "ROLLBACK", nullptr, nullptr, nullptr);
        return status;
    }
    rc = sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(target, "ROLLBACK", nullptr, nullptr, nullptr);
        return detail::FromSqlite(rc, target);
    }
    return kOk;
}

int CopyRecordsBetween(const std::string& source, const std::string& target,
                       const ArchiveMeta& meta) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    int status = detail::OpenDatabase(ArchivePaths(source).data, from);
    if (status == kOk) status = detail::OpenDatabase(ArchivePaths(target).data, to);
    if (status == kOk) status = CopyRecords(from, to, meta);
    sqlite3_close_v2(from);
    sqlite3_close_v2(to);
    return status;
}

// PRAGMA integrity_check, and a records table with the columns of the layout.
int Integrity(const std::string& dataPath, const ArchiveMeta& meta) {
    sqlite3* db = nullptr;
    int status = detail::OpenDatabase(dataPath, db);
    if (status != kOk) return status;
    {
        detail::Statement check, columns;
        int rc = check.Prepare(db, "PRAGMA integrity_check");
        if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
        if (rc == SQLITE_ROW) {
            status = detail::ColumnText(check.get(), 0) == "ok" ? kOk : kBadArchive;
        } else {
            status = detail::FromSqlite(rc, db);
            if (status == kOk) status = kBadArchive;
        }
        const std::string keys = detail::KeyColumns(meta);
        const std::string all = detail::RecordColumns(meta) + (keys.empty() ? "" : "," + keys);
        if (status == kOk && columns.Prepare(db, "SELECT " + all + " FROM records") != SQLITE_OK) {
            status = kBadArchive;
        }
    }
    sqlite3_close_v2(db);
    return status;
}

// The objects of a database's schema (type, name, table, statement), in name order.
int SchemaObjects(sqlite3* db, std::vector<std::string>& objects) {
    detail::Statement list;
    int rc = list.Prepare(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name");
    if (rc != SQLITE_OK) return detail::FromSqlite(rc, db);
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
        for (int c = 0; c < 4; ++c) objects.push_back(detail::ColumnText(list.get(), c));
    }
    return rc == SQLITE_DONE ? kOk : detail::FromSqlite(rc, db);
}

// kOk when the database's schema is the one that a create of this layout makes.
int SameSchema(const std::string& dataPath, const ArchiveMeta& meta) {
    sqlite3* reference = nullptr;
    int rc = sqlite3_open_v2(":memory:", &reference, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(reference, detail::SchemaSql(meta).c_str(), nullptr, nullptr, nullptr);
    std::vector<std::string> expected, found;
    int status = rc == SQLITE_OK ? SchemaObjects(reference, expected) : detail::FromSqlite(rc, reference);
    sqlite3_close_v2(reference);
    if (status != kOk) return status;
    sqlite3* db = nullptr;
    status = detail::OpenDatabase(dataPath, db);
    if (status == kOk) status = SchemaObjects(db, found);
    sqlite3_close_v2(db);
    if (status == kOk && found != expected) status = kBadArchive;
    return status;
}

}  // namespace

int CopyArchive(const std::string& source, const std::string& target) {
    std::lock_guard lock(detail::LibraryMutex());
    ArchiveMeta meta;
    int status = ReadExisting(source, meta);
    if (status != kOk) return status;
    status = detail::CreateArchiveFiles(target, meta);
    if (status != kOk) return status;
    status = CopyRecordsBetween(source, target, meta);
    if (status != kOk) detail::RemoveArchiveFiles(ArchivePaths(target));
    return status;
}

int RebuildArchive(const std::string& name) {
    std::lock_guard lock(detail::LibraryMutex());
    ArchiveMeta meta;
    int status = ReadExisting(name, meta);
    if (status != kOk) return status;
    if (detail::InOpenBatch(ArchivePaths(name))) return kBusy;
    detail::ExclusiveUse use;
    status = use.Acquire(ArchivePaths(name));
    if (status != kOk) return status;
    const std::string fresh = name + "~rebuild";
    const ArchivePaths freshPaths(fresh);
    detail::RemoveArchiveFiles(freshPaths);
    status = detail::CreateArchiveFiles(fresh, meta);
    if (status == kOk) status = CopyRecordsBetween(name, fresh, meta);
    if (status == kOk) status = Integrity(freshPaths.data, meta);
    // The fresh database takes the old one's place in one rename; the layout file and the
    // lock file (with any locks held on it) stay.
    if (status == kOk && rename(freshPaths.data.c_str(), ArchivePaths(name).data.c_str()) != 0) {
        status = detail::FromErrno(errno);
    }
    if (status == kOk) status = detail::SyncDirectoryOf(ArchivePaths(name).data);
    detail::RemoveArchiveFiles(freshPaths);
    return status;
}

int CheckArchive(const std::string& name) {
    std::lock_guard lock(detail::LibraryMutex());
    ArchiveMeta meta;
    const int status = ReadExisting(name, meta);
    return status != kOk ? status : Integrity(ArchivePaths(name).data, meta);
}

int CheckArchiveLayout(const std::string& name, int idLength, const std::string& layout) {
    std::vector<FieldSpec> fields;
    if (!ParseLayout(layout, fields)) return kBadLayout;
    std::lock_guard lock(detail::LibraryMutex());
    ArchiveMeta meta;
    int status = ReadExisting(name, meta);
    if (status != kOk) return status;
    if (meta.idLength != idLength || meta.fields != fields) return kBadArchive;
    status = SameSchema(ArchivePaths(name).data, meta);
    if (status == kOk) status = Integrity(ArchivePaths(name).data, meta);
    return status;
}

}  // namespace isam
