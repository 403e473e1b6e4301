// Whole-archive operations: copy, rebuild and integrity check.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "isam/archive_files.h"
#include "isam/beside_open.h"
#include "isam/busy_archive.h"
#include "isam/handle_table.h"
#include "isam/isam.h"
#include "isam/key_fold.h"
#include "isam/open_batch.h"
#include "isam/replacement_marker.h"
#include "isam/replacement_safety.h"
#include "isam/schema_as_made.h"
#include "isam/stale_journal.h"
#include "isam/statement.h"
#include "isam/status_map.h"
#include "isam/stored_records.h"
#include "isam/value_codec.h"
#include "isam/warm_connections.h"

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

// ReadExisting once a replacement left unfinished in the archive's folder is finished, then
// what writers that died left at the archive settled with their whole batches, as an open
// settles them (the library mutex held).
int ReadFinished(const std::string& name, ArchiveMeta& meta) {
    int status = name.empty() ? kOk : detail::ReplacementMarker::CompleteBeforeRead(name);
    if (status == kOk) status = ReadExisting(name, meta);
    if (status == kOk) status = detail::SettleLeftWritesAt(ArchivePaths(name).data);
    return detail::NotingBusy(status, name);
}

// isam_key(text, length): the folded key of a field's text, as kept beside the field.
void KeyFunction(sqlite3_context* context, int, sqlite3_value** values) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const std::string key =
        IndexKey(text == nullptr
                     ? std::string()
                     : std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(values[0]))),
                 sqlite3_value_int(values[1]));
    sqlite3_result_text64(context, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The statement that copies the records of the attached database "source" into "records",
// in insertion order, keeping each record's sequence and computing the folded keys again.
std::string CopyStatement(const ArchiveMeta& meta) {
    const std::string columns = detail::RecordColumns(meta);
    std::string insert = columns, select = columns;
    for (int field : detail::IndexedFields(meta)) {
        insert += "," + detail::KeyColumn(field);
        select += ",isam_key(" + detail::FieldColumn(field) + "," +
                  std::to_string(meta.fields[static_cast<std::size_t>(field) - 1].indexLength) + ")";
    }
    return "INSERT INTO main.records(" + insert + ") SELECT " + select +
           " FROM source.records ORDER BY seq";
}

// Runs `sql` (which may bind `parameter` as ?1) on the target: kOk or its status.
int Run(sqlite3* db, const std::string& sql, const std::string* parameter = nullptr) {
    detail::Statement statement;
    int rc = statement.Prepare(db, sql);
    if (rc == SQLITE_OK && parameter != nullptr) {
        rc = sqlite3_bind_text64(statement.get(), 1, parameter->data(), parameter->size(),
                                 SQLITE_STATIC, SQLITE_UTF8);
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? kOk : detail::FromSqlite(rc, db);
}

// Copies every record of the archive database `sourcePath` into the one of `targetPath`, in
// one transaction on the target: `before` first (the table of a bare database), then the
// records in one statement, then `after` (the key indexes, built once over every row instead
// of row by row).
int CopyRecordsBetween(const std::string& sourcePath, const std::string& targetPath,
                       const ArchiveMeta& meta, const std::string& before = {},
                       const std::string& after = {}) {
    sqlite3* target = nullptr;
    int status = detail::OpenDatabase(targetPath, target);
    if (status == kOk) {
        const int rc = sqlite3_create_function_v2(
            target, "isam_key", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
            nullptr, KeyFunction, nullptr, nullptr, nullptr);
        status = rc == SQLITE_OK ? kOk : detail::FromSqlite(rc, target);
    }
    if (status == kOk) status = Run(target, "ATTACH DATABASE ?1 AS source", &sourcePath);
    if (status == kOk) {
        const int rc = sqlite3_exec(target, ("BEGIN IMMEDIATE;" + before).c_str(), nullptr,
                                    nullptr, nullptr);
        status = rc == SQLITE_OK ? kOk : detail::FromSqlite(rc, target);
        if (status == kOk) status = Run(target, CopyStatement(meta));
        if (status == kOk) {
            const int done = sqlite3_exec(target, (after + "COMMIT").c_str(), nullptr, nullptr, nullptr);
            status = done == SQLITE_OK ? kOk : detail::FromSqlite(done, target);
        }
        if (status != kOk) sqlite3_exec(target, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(target);
    return status;
}

// Makes `dataPath` (which must not exist) a database of the archive's records: the table
// without its key indexes, every row, then the indexes, in one transaction.
int CopyIntoBareDatabase(const std::string& source, const std::string& dataPath,
                         const ArchiveMeta& meta) {
    int fd = -1;
    const int status = detail::OpenBesideStatus(dataPath, O_WRONLY | O_CREAT | O_EXCL, fd);
    if (status != kOk) return status;
    close(fd);
    return CopyRecordsBetween(ArchivePaths(source).data, dataPath, meta, detail::TableSql(meta),
                              detail::IndexesSql(meta));
}

// PRAGMA integrity_check, and a records table with the columns of the layout; with `madeFor`,
// the schema exactly the one a create of the layout makes (SchemaAsMade, noted for the
// archive it names).
int Integrity(const std::string& dataPath, const ArchiveMeta& meta,
              const std::string* madeFor = nullptr) {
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
        if (status == kOk && madeFor != nullptr) status = detail::SchemaAsMade(db, meta, *madeFor);
    }
    sqlite3_close_v2(db);
    return status;
}

}  // namespace

int CopyArchive(const std::string& source, const std::string& target) {
    std::lock_guard lock(detail::LibraryMutex());
    ArchiveMeta meta;
    int status = ReadFinished(source, meta);
    if (status != kOk) return status;
    // kMissing tells of the source alone: a target file that vanished as it was made is a
    // failed write, not an archive never created.
    const auto ofTarget = [](int code) { return code == kMissing ? kDiskError : code; };
    // The target is made as every create makes an archive (a replacement left unfinished in
    // its folder finished first).
    status = ofTarget(detail::CreateArchiveFiles(target, meta, &detail::HoldClearOfReplacement));
    if (status != kOk) return status;
    status =
        ofTarget(CopyRecordsBetween(ArchivePaths(source).data, ArchivePaths(target).data, meta));
    if (status != kOk) detail::RemoveArchiveFiles(ArchivePaths(target));
    return status;
}

int RebuildArchive(const std::string& name) {
    if (name.empty()) return kMissing;
    std::lock_guard lock(detail::LibraryMutex());
    ArchiveMeta meta;
    detail::ExclusiveUse use;
    int status = detail::HoldClearOfReplacement(name, [&] {
        const int read = ReadExisting(name, meta);
        if (read != kOk) return read;
        if (detail::InOpenBatch(ArchivePaths(name))) return static_cast<int>(kBusy);
        return use.Acquire(ArchivePaths(name));
    });
    if (status != kOk) return detail::NotingBusy(status, name);
    detail::DropWarm(ArchivePaths(name).data);
    // A batch left there is settled whole first: the fresh database never takes the place of
    // one that a journal of the batch still stands beside.
    status = detail::SettleLeftWritesAt(ArchivePaths(name).data);
    if (status != kOk) return detail::NotingBusy(status, name);
    const ArchivePaths freshPaths(name + "~rebuild");
    // What a rebuild stopped before left goes first; a folder at one of its names is named.
    status = detail::RemoveArchiveFiles(freshPaths);
    if (status == kOk) status = CopyIntoBareDatabase(name, freshPaths.data, meta);
    // The one check of the run, on the copy before it takes the archive's place: whole, and in
    // the shape a create makes - whatever else the archive's database held stays behind.
    if (status == kOk) status = Integrity(freshPaths.data, meta, &name);
    // The fresh database takes the old one's place in one rename; the layout file and the
    // lock file (with any locks held on it) stay.
    if (status == kOk) status = detail::RenameBeside(freshPaths.data, ArchivePaths(name).data);
    if (status == kOk) status = detail::SyncDirectoryOf(ArchivePaths(name).data);
    detail::RemoveArchiveFiles(freshPaths);
    return status;
}

int CheckArchive(const std::string& name) {
    std::lock_guard lock(detail::LibraryMutex());
    ArchiveMeta meta;
    const int status = ReadFinished(name, meta);
    return status != kOk ? status : Integrity(ArchivePaths(name).data, meta);
}

int CheckArchiveLayout(const std::string& name, int idLength, const std::string& layout,
                       RecordVisitor* visitor) {
    std::vector<FieldSpec> fields;
    if (!ParseLayout(layout, fields)) return kBadLayout;
    // No lock of the library: the check reads the archive's files on connections of its own
    // and touches no open archive, so that checks of several archives may run at once on
    // several threads (a restore does).
    ArchiveMeta meta;
    int status = ReadExisting(name, meta);
    if (status != kOk) return status;
    if (meta.idLength != idLength || meta.fields != fields) return kBadArchive;
    {
        std::lock_guard lock(detail::LibraryMutex());
        status = detail::SettleLeftWritesAt(ArchivePaths(name).data);
    }
    if (status != kOk) return status;
    sqlite3* db = nullptr;
    status = detail::OpenDatabase(ArchivePaths(name).data, db);
    if (status == kOk) status = detail::CheckOutsideDatabase(db, meta, visitor, name);
    sqlite3_close_v2(db);
    return status;
}

}  // namespace isam
