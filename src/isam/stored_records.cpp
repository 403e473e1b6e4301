#include "isam/stored_records.h"

#include <algorithm>
#include <string>
#include <vector>

#include "isam/key_fold.h"
#include "isam/statement.h"
#include "isam/status_map.h"
#include "isam/value_codec.h"

namespace isam::detail {
namespace {

bool Utf8Database(sqlite3* db, int& status) {
    Statement encoding;
    int rc = encoding.Prepare(db, "PRAGMA encoding");
    if (rc == SQLITE_OK) rc = sqlite3_step(encoding.get());
    if (rc != SQLITE_ROW) {
        status = FromSqlite(rc, db);
        return false;
    }
    return ColumnText(encoding.get(), 0) == "UTF-8";
}

bool CounterIn(sqlite3_stmt* stmt, int column, std::int64_t low) {
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return false;
    const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
    return value >= low && value <= kMaxRecordCounter;
}

// One indexed field: its column and key column in the scan, and its key's length.
struct IndexedColumn {
    int field;
    int keyColumn;
    int length;
};

// Every record of the table; *highest receives the highest seq.
int CheckRecords(sqlite3* db, const ArchiveMeta& meta, std::int64_t& highest) {
    std::vector<IndexedColumn> indexed;
    const int fields = static_cast<int>(meta.fields.size());
    for (int field : IndexedFields(meta)) {
        indexed.push_back({field + 1, fields + 2 + static_cast<int>(indexed.size()),
                           meta.fields[static_cast<std::size_t>(field) - 1].indexLength});
    }
    const std::string keys = KeyColumns(meta);
    Statement scan;
    int rc = scan.Prepare(
        db, "SELECT " + RecordColumns(meta) + (keys.empty() ? "" : "," + keys) + " FROM records");
    if (rc != SQLITE_OK) return FromSqlite(rc, db);
    sqlite3_stmt* row = scan.get();
    const auto idLength = static_cast<std::size_t>(meta.idLength);
    std::string text;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        if (!CounterIn(row, 0, 1) || sqlite3_column_type(row, 1) != SQLITE_TEXT) return kBadArchive;
        highest = std::max<std::int64_t>(highest, sqlite3_column_int64(row, 0));
        AssignColumnText(row, 1, text);
        if (text.empty() || CharCount(text) > idLength) return kBadArchive;
        for (int i = 0; i < fields; ++i) {
            if (!StoredAsWritten(row, i + 2, meta.fields[static_cast<std::size_t>(i)]))
                return kBadArchive;
        }
        for (const IndexedColumn& column : indexed) {
            AssignColumnText(row, column.field, text);
            if (CharCount(text) > static_cast<std::size_t>(column.length) ||
                sqlite3_column_type(row, column.keyColumn) != SQLITE_TEXT ||
                ColumnText(row, column.keyColumn) != IndexKey(text, column.length)) {
                return kBadArchive;
            }
        }
    }
    return rc == SQLITE_DONE ? kOk : FromSqlite(rc, db);
}

// The AUTOINCREMENT counter: only the records table's, once, not below the highest seq.
int CheckCounter(sqlite3* db, std::int64_t highest) {
    Statement counters;
    int rc = counters.Prepare(db, "SELECT name, seq FROM sqlite_sequence");
    if (rc != SQLITE_OK) return FromSqlite(rc, db);
    int rows = 0;
    while ((rc = sqlite3_step(counters.get())) == SQLITE_ROW) {
        if (++rows > 1 || ColumnText(counters.get(), 0) != "records" ||
            !CounterIn(counters.get(), 1, highest)) {
            return kBadArchive;
        }
    }
    return rc == SQLITE_DONE ? kOk : FromSqlite(rc, db);
}

}  // namespace

int CheckStoredRecords(sqlite3* db, const ArchiveMeta& meta) {
    int status = kBadArchive;
    if (!Utf8Database(db, status)) return status;
    std::int64_t highest = 0;
    status = CheckRecords(db, meta, highest);
    return status == kOk ? CheckCounter(db, highest) : status;
}

}  // namespace isam::detail
