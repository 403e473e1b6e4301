#include "isam/stored_records.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "isam/key_fold.h"
#include "isam/schema_as_made.h"
#include "isam/statement.h"
#include "isam/status_map.h"
#include "isam/utf8_check.h"
#include "isam/value_codec.h"

namespace isam::detail {
namespace {

using Fault = RecordVisitor::Fault;

// The keys of one index as the table's records give them, in the records' seq order, held in
// one buffer: key n is bytes[ends[n - 1], ends[n]).
struct IndexKeys {
    std::string bytes;
    std::vector<std::size_t> ends;
    std::string_view operator[](std::size_t n) const {
        const std::size_t begin = n == 0 ? 0 : ends[n - 1];
        return std::string_view(bytes).substr(begin, ends[n] - begin);
    }
    void Reserve(std::size_t records) { ends.reserve(records); }
};

// The number of records, to reserve room for their keys.
std::size_t RecordCount(sqlite3* db) {
    Statement count;
    if (count.Prepare(db, "SELECT count(*) FROM records") != SQLITE_OK ||
        sqlite3_step(count.get()) != SQLITE_ROW) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::max<sqlite3_int64>(0, sqlite3_column_int64(count.get(), 0)));
}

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

// PRAGMA quick_check: the pages, the b-trees and their order, the NOT NULL columns.
int QuickCheck(sqlite3* db) {
    Statement check;
    int rc = check.Prepare(db, "PRAGMA quick_check");
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    if (rc == SQLITE_ROW) return ColumnText(check.get(), 0) == "ok" ? kOk : kBadArchive;
    const int status = FromSqlite(rc, db);
    return status == kOk ? kBadArchive : status;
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

// The values of a record's fields, read once for the UTF-8 test of its texts and the visitor.
class RecordValues {
public:
    RecordValues(const ArchiveMeta& meta, RecordVisitor* visitor)
        : meta_(meta), visitor_(visitor), record_(meta.fields.size()) {}

    // kOk when every field of the row (the id in column 1, field i in column i + 1) is stored
    // as the library writes it, every text valid UTF-8, and the visitor keeps the record.
    int Check(sqlite3_stmt* row, std::string_view id) {
        for (std::size_t i = 0; i < meta_.fields.size(); ++i) {
            const FieldSpec& spec = meta_.fields[i];
            const int column = static_cast<int>(i) + 2;
            const int field = static_cast<int>(i) + 1;
            if (!StoredAsWritten(row, column, spec))
                return NotAsWritten(id, field, Fault::NotOfItsType, ColumnText(row, column));
            if (spec.arrayLength == 0 && spec.type == FieldType::Text) {
                const std::string_view text = ColumnText(row, column);
                if (!ValidUtf8(text)) return NotAsWritten(id, field, Fault::NotUtf8, text);
                if (visitor_ == nullptr) continue;
                if (auto* kept = std::get_if<std::string>(&record_[i]))
                    kept->assign(text);
                else
                    record_[i].emplace<std::string>(text);
            } else if (visitor_ != nullptr || spec.type == FieldType::Text) {
                if (!ReadValue(row, column, spec, record_[i])) return kBadArchive;
                if (const auto* texts = std::get_if<std::vector<std::string>>(&record_[i])) {
                    for (const std::string& text : *texts) {
                        if (!ValidUtf8(text)) return NotAsWritten(id, field, Fault::NotUtf8, text);
                    }
                }
            }
        }
        return visitor_ == nullptr || visitor_->Visit(id, record_) ? kOk : kBadArchive;
    }

    // Refuses the archive for a value not as the library writes it, the visitor told.
    int NotAsWritten(std::string_view id, int field, Fault fault, std::string_view value) {
        if (visitor_ != nullptr) visitor_->NotAsWritten(id, field, fault, value);
        return kBadArchive;
    }

private:
    const ArchiveMeta& meta_;
    RecordVisitor* visitor_;
    Record record_;
};

// Every record of the table, read in seq order (checked ascending): `seqs` receives the seqs,
// `keys` the keys the records give each index, the id's index first, then each key index in
// layout order.
int CheckRecords(sqlite3* db, const ArchiveMeta& meta, RecordVisitor* visitor,
                 std::vector<std::int64_t>& seqs, std::vector<IndexKeys>& keys) {
    RecordValues values(meta, visitor);
    std::vector<IndexedColumn> indexed;
    const int fields = static_cast<int>(meta.fields.size());
    for (int field : IndexedFields(meta)) {
        indexed.push_back({field + 1, fields + 2 + static_cast<int>(indexed.size()),
                           meta.fields[static_cast<std::size_t>(field) - 1].indexLength});
    }
    keys.assign(indexed.size() + 1, {});
    const std::size_t records = RecordCount(db);
    seqs.reserve(records);
    for (IndexKeys& index : keys) index.Reserve(records);
    const std::string keyColumns = KeyColumns(meta);
    Statement scan;
    int rc = scan.Prepare(db, "SELECT " + RecordColumns(meta) +
                                  (keyColumns.empty() ? "" : "," + keyColumns) +
                                  " FROM records ORDER BY seq");
    if (rc != SQLITE_OK) return FromSqlite(rc, db);
    sqlite3_stmt* row = scan.get();
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        if (!CounterIn(row, 0, seqs.empty() ? 1 : seqs.back() + 1)) return kBadArchive;
        // The type as stored, asked before the text converts it.
        const bool textId = sqlite3_column_type(row, 1) == SQLITE_TEXT;
        const std::string_view id = ColumnText(row, 1);
        if (!textId) return values.NotAsWritten(id, 0, Fault::NotOfItsType, id);
        seqs.push_back(sqlite3_column_int64(row, 0));
        if (!ValidUtf8(id)) return values.NotAsWritten(id, 0, Fault::NotUtf8, id);
        if (id.empty() || !WithinLength(id, meta.idLength))
            return values.NotAsWritten(id, 0, Fault::WrongLength, id);
        keys[0].bytes.append(id);
        keys[0].ends.push_back(keys[0].bytes.size());
        if (const int status = values.Check(row, id); status != kOk) return status;
        for (std::size_t i = 0; i < indexed.size(); ++i) {
            const IndexedColumn& column = indexed[i];
            IndexKeys& index = keys[i + 1];
            const std::size_t begin = index.bytes.size();
            const std::string_view value = ColumnText(row, column.field);
            AppendIndexKey(value, column.length, index.bytes);
            // A key that folds every character of the value: the value is within the index.
            if (index.bytes.size() - begin != value.size() ||
                sqlite3_column_type(row, column.keyColumn) != SQLITE_TEXT ||
                ColumnText(row, column.keyColumn) != std::string_view(index.bytes).substr(begin)) {
                if (!WithinLength(value, column.length))
                    return values.NotAsWritten(id, column.field - 1,  // the column after the id
                                               Fault::WrongLength, value);
                return kBadArchive;
            }
            index.ends.push_back(index.bytes.size());
        }
    }
    return rc == SQLITE_DONE ? kOk : FromSqlite(rc, db);
}

// The index holds exactly one entry for each record, its key the one the record gives
// (`keys`, in the order of `seqs`), in the index's order: what integrity_check finds by
// looking every record up in every index, here in one ordered pass over the index. With
// `unique`, no key twice.
int SameEntries(sqlite3* db, const std::string& index, const std::string& column,
                const std::vector<std::int64_t>& seqs, const IndexKeys& keys, bool unique) {
    Statement scan;
    int rc = scan.Prepare(db, "SELECT " + column + ", seq FROM records INDEXED BY " + index +
                                  " ORDER BY " + column + ", seq");
    if (rc != SQLITE_OK) return FromSqlite(rc, db);
    sqlite3_stmt* row = scan.get();
    std::vector<bool> seen(seqs.size());
    std::size_t entries = 0;
    std::string previous;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return kBadArchive;
        const auto at = std::lower_bound(seqs.begin(), seqs.end(), sqlite3_column_int64(row, 1));
        if (at == seqs.end() || *at != sqlite3_column_int64(row, 1)) return kBadArchive;
        const auto record = static_cast<std::size_t>(at - seqs.begin());
        const std::string_view key = ColumnText(row, 0);
        if (seen[record] || key != keys[record] || (unique && entries > 0 && key == previous)) {
            return kBadArchive;
        }
        seen[record] = true;
        ++entries;
        if (unique) previous.assign(key);
    }
    if (rc != SQLITE_DONE) return FromSqlite(rc, db);
    return entries == seqs.size() ? kOk : kBadArchive;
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

int CheckOutsideDatabase(sqlite3* db, const ArchiveMeta& meta, RecordVisitor* visitor,
                         const std::string& archive) {
    const int status = SchemaAsMade(db, meta, archive);
    return status == kOk ? CheckStoredRecords(db, meta, visitor) : status;
}

int CheckStoredRecords(sqlite3* db, const ArchiveMeta& meta, RecordVisitor* visitor) {
    int status = kBadArchive;
    if (!Utf8Database(db, status)) return status;
    status = QuickCheck(db);
    std::vector<std::int64_t> seqs;
    std::vector<IndexKeys> keys;
    if (status == kOk) status = CheckRecords(db, meta, visitor, seqs, keys);
    if (status == kOk)
        status = SameEntries(db, "sqlite_autoindex_records_1", "id", seqs, keys[0], true);
    const std::vector<int> indexed = IndexedFields(meta);
    for (std::size_t i = 0; status == kOk && i < indexed.size(); ++i) {
        const std::string key = KeyColumn(indexed[i]);
        status = SameEntries(db, "records_" + key, key, seqs, keys[i + 1], false);
    }
    return status == kOk ? CheckCounter(db, seqs.empty() ? 0 : seqs.back()) : status;
}

}  // namespace isam::detail
