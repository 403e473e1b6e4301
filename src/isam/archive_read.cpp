// Reads of an archive: find, next and previous in an index's order, and the read position.
#include <algorithm>

#include "isam/archive.h"
#include "isam/archive_files.h"
#include "isam/key_fold.h"
#include "isam/scan_keeper.h"
#include "isam/statement.h"
#include "isam/status_map.h"
#include "isam/value_codec.h"

namespace isam::detail {

bool Archive::ValidField(int field) const {
    if (field == 0) return true;
    return field > 0 && static_cast<std::size_t>(field) <= meta_.fields.size() &&
           meta_.fields[static_cast<std::size_t>(field) - 1].indexLength > 0;
}

int Archive::Prepare(int field, std::vector<int> columns, bool whole, int filterField, bool ids,
                     std::unique_ptr<FieldStatements>& prepared) {
    prepared = std::make_unique<FieldStatements>();
    // The records are passed over in the index's order on one use of the table, `r`, that
    // reads its index alone, and each record's columns are read from a second use, `t`, found
    // by its seq. SQLite then reads a record's seq from the index once, to find the record;
    // read from one use of the table it reads it twice, to find the record and again for the
    // seq column. CROSS JOIN keeps `r` the outer loop.
    const std::string k = "r." + KeyColumn(field);
    // The field stored last comes first after the id: SQLite reads a record's header only as
    // far as the column it is asked for, so asked for the last one first it reads the header
    // once, and every column after it is found at once (the other fields keep their order).
    if (!columns.empty()) {
        const auto last = std::max_element(columns.begin(), columns.end());
        std::rotate(columns.begin(), last, last + 1);
    }
    // A read that leaves the id out keeps its column, NULL, so that every column stays where
    // the rows look for it.
    std::string names = ids || field == 0 ? "t.seq,t.id" : "t.seq,NULL";
    for (int column : columns) names += ",t." + FieldColumn(column);
    const std::string select = "SELECT " + names + " FROM " + route_->table + " AS r CROSS JOIN " +
                               route_->table + " AS t ON t.seq=r.seq";
    // A filter's bounds, either of them null when open: the keys from the lower bound up to
    // those before the upper bound's end (Bounds::highEnd). Written so that the planner cannot
    // take the filter's index for it (the unary +): the read keeps to the order of `field`'s.
    std::string filter;
    if (filterField >= 0) {
        const std::string f = "+t." + KeyColumn(filterField);
        filter = " AND (?3 IS NULL OR " + f + ">=?3) AND (?4 IS NULL OR " + f + "<?4)";
    }
    // Kept to a filter, the forward reads stop at the end of the scan's own range (?5,
    // BindEnd): SQLite hands on only the records within the filter, and without an end of
    // the index's range it would test every record after the range's last until one passes.
    const std::string end = filter.empty() ? std::string() : " AND " + k + "<?5";
    // Records after (or before) a place (key, seq): first those of the same key beyond
    // seq, then those of the following keys.
    auto sameKey = [&](const char* cmp, const char* desc, const std::string& bound) {
        return select + " WHERE " + k + "=?1" + bound + " AND r.seq" + cmp + "?2" + filter +
               " ORDER BY r.seq" + desc;
    };
    auto otherKeys = [&](const char* cmp, const char* desc, const std::string& bound) {
        return select + " WHERE " + k + cmp + "?1" + bound + filter + " ORDER BY " + k + desc +
               ",r.seq" + desc;
    };
    const std::string all = filter.empty() ? std::string() : " WHERE 1" + filter;
    prepared->find.Set(select + " WHERE " + k + "=?1" + filter + " ORDER BY r.seq LIMIT 1");
    prepared->first.Set(select + (filter.empty() ? std::string() : " WHERE 1" + end + filter) +
                        " ORDER BY " + k + ",r.seq");
    prepared->nextSame.Set(sameKey(">", "", end));
    prepared->nextOther.Set(otherKeys(">", "", end));
    prepared->prevSame.Set(sameKey("<", " DESC", {}));
    prepared->prevOther.Set(otherKeys("<", " DESC", {}));
    prepared->last.Set(select + all + " ORDER BY " + k + " DESC,r.seq DESC");
    prepared->keyOfSeq.Set("SELECT " + KeyColumn(field) + " FROM " + route_->table +
                           " WHERE seq=?1");
    RowColumns& row = prepared->row;
    row.columnOf.assign(meta_.fields.size() + 1, -1);
    for (std::size_t i = 0; i < columns.size(); ++i)
        row.columnOf[static_cast<std::size_t>(columns[i])] = static_cast<int>(i) + 2;
    row.fields = std::move(columns);
    row.whole = whole;
    prepared->filterField = filterField;
    return kOk;
}

int Archive::Ready(LazyStatement& statement) {
    const int rc = statement.Ready(route_->db);
    return rc == SQLITE_OK ? kOk : FromSqlite(rc, route_->db);
}

namespace {

// The least text after every text that begins with `prefix`, in the byte order SQLite compares
// texts in: the prefix up to its last byte below 0xFF, that byte one higher. Empty when there
// is none (an empty prefix, or bytes of 0xFF alone, which UTF-8 never holds).
std::string PrefixEnd(std::string prefix) {
    while (!prefix.empty() && static_cast<unsigned char>(prefix.back()) == 0xFF) prefix.pop_back();
    if (!prefix.empty())
        prefix.back() = static_cast<char>(static_cast<unsigned char>(prefix.back()) + 1);
    return prefix;
}

}  // namespace

std::string Archive::KeyOf(int field, const std::string& text) const {
    return field == 0
               ? text
               : IndexKey(text, meta_.fields[static_cast<std::size_t>(field) - 1].indexLength);
}

const Archive::Bounds& Archive::BoundsOf(const KeyFilter& filter) {
    if (filter == lastFilter_) return lastBounds_;
    Bounds bounds;
    bounds.hasLow = !filter.low.empty();
    bounds.hasHigh = !filter.high.empty();
    if (bounds.hasLow) bounds.low = KeyOf(filter.field, filter.low);
    if (bounds.hasHigh) {
        bounds.high = KeyOf(filter.field, filter.high);
        bounds.highEnd = PrefixEnd(bounds.high);
    }
    lastFilter_ = filter;
    lastBounds_ = std::move(bounds);
    return lastBounds_;
}

void Archive::BindBounds(sqlite3_stmt* stmt, const FieldStatements& statements,
                         const Bounds& bounds) const {
    if (statements.filterField < 0) return;
    if (bounds.hasLow)
        sqlite3_bind_text64(stmt, 3, bounds.low.data(), bounds.low.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    else
        sqlite3_bind_null(stmt, 3);
    // An upper bound without an end (none but bytes of 0xFF, which UTF-8 never holds) keeps
    // every key, as no bound does.
    if (bounds.hasHigh && !bounds.highEnd.empty())
        sqlite3_bind_text64(stmt, 4, bounds.highEnd.data(), bounds.highEnd.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    else
        sqlite3_bind_null(stmt, 4);
}

void Archive::BindEnd(sqlite3_stmt* stmt, const FieldStatements& statements, const Bounds& bounds) {
    if (statements.filterField < 0) return;
    // Without an end: a blob, which sorts after every text.
    if (bounds.end.empty())
        sqlite3_bind_zeroblob(stmt, 5, 0);
    else
        sqlite3_bind_text64(stmt, 5, bounds.end.data(), bounds.end.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
}

namespace {

// The counts of an index's keys: every record, counted whole (SQLite counts the table's pages);
// the keys of a range counted whole (the index's keys from the lower bound up to the first
// after the upper one, which SQLite counts without reading a record); the keys of a range up
// to a limit (a query of its own, stopped at the limit); and whether the range holds a key
// past an offset (1 or 0: SQLite passes over the keys before the offset without handing them
// on, cheaper than a count).
enum CountKind { kUpToLimit, kRange, kAll, kPastOffset };

}  // namespace

int Archive::Count(const KeyFilter& range, std::int64_t limit, std::int64_t& count) {
    if (!ValidField(range.field)) return kBadField;
    const Bounds& bounds = BoundsOf(range);
    const CountKind kind = limit >= 0                        ? kUpToLimit
                           : bounds.hasLow || bounds.hasHigh ? kRange
                                                             : kAll;
    return CountKeys(range.field, bounds, kind, limit, count);
}

int Archive::CountReaches(const KeyFilter& range, std::int64_t count, bool& reaches) {
    if (!ValidField(range.field)) return kBadField;
    if (count <= 0) {
        reaches = true;
        return kOk;
    }
    std::int64_t past = 0;
    const int status = CountKeys(range.field, BoundsOf(range), kPastOffset, count - 1, past);
    if (status == kOk) reaches = past > 0;
    return status;
}

int Archive::CountKeys(int field, const Bounds& bounds, int kind, std::int64_t limit,
                       std::int64_t& count) {
    Statement& statement = route_->counts[{field, kind}];
    if (!statement.ready()) {
        const std::string k = KeyColumn(field);
        const std::string keys = " FROM " + route_->table + " WHERE " + k + ">=?1 AND " + k + "<?2";
        const std::string sql =
            kind == kAll         ? "SELECT count(*) FROM " + route_->table
            : kind == kRange     ? "SELECT count(*)" + keys
            : kind == kUpToLimit ? "SELECT count(*) FROM (SELECT 1" + keys + " LIMIT ?3)"
                                 : "SELECT count(*) FROM (SELECT 1" + keys + " LIMIT 1 OFFSET ?3)";
        const int rc = statement.Prepare(route_->db, sql);
        if (rc != SQLITE_OK) {
            route_->counts.erase({field, kind});
            return FromSqlite(rc, route_->db);
        }
    }
    BeginHeldRead();
    // The keys within the upper bound are those before the first key after every key that
    // begins with it, as the reads test it.
    const std::string& end = bounds.highEnd;
    sqlite3_stmt* stmt = statement.get();
    ResetGuard reset(stmt);
    if (kind != kAll) {
        sqlite3_bind_text64(stmt, 1, bounds.low.data(), bounds.low.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        // Without an upper bound: a blob, which sorts after every text.
        if (end.empty())
            sqlite3_bind_zeroblob(stmt, 2, 0);
        else
            sqlite3_bind_text64(stmt, 2, end.data(), end.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (kind == kUpToLimit || kind == kPastOffset) sqlite3_bind_int64(stmt, 3, limit);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) return FromSqlite(rc, route_->db);
    count = sqlite3_column_int64(stmt, 0);
    return kOk;
}

int Archive::Statements(int field, FieldStatements*& statements) {
    auto& slot = route_->fields[static_cast<std::size_t>(field)];
    if (!slot) {
        std::vector<int> every(meta_.fields.size());
        for (std::size_t i = 0; i < every.size(); ++i) every[i] = static_cast<int>(i) + 1;
        if (const int status = Prepare(field, std::move(every), true, -1, true, slot);
            status != kOk)
            return status;
    }
    statements = slot.get();
    return kOk;
}

int Archive::Statements(int field, const std::vector<int>& fields, int filterField, bool ids,
                        FieldStatements*& statements) {
    // A scan asks with the same list at every step: the statements it resolved to last time.
    if (lastFieldsStatements_ != nullptr && lastFieldsField_ == field &&
        lastFieldsFilter_ == filterField && lastFieldsIds_ == ids && lastFields_ == fields) {
        statements = lastFieldsStatements_;
        return kOk;
    }
    std::vector<int> columns = fields;
    if (field > 0) columns.push_back(field);  // the found value is the field's own
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    auto& slot = route_->someFields[{field, columns, filterField, ids}];
    if (!slot) {
        if (const int status = Prepare(field, columns, false, filterField, ids, slot);
            status != kOk) {
            route_->someFields.erase({field, columns, filterField, ids});
            return status;
        }
    }
    statements = slot.get();
    lastFields_ = fields;
    lastFieldsField_ = field;
    lastFieldsFilter_ = filterField;
    lastFieldsIds_ = ids;
    lastFieldsStatements_ = statements;
    return kOk;
}

namespace {

// The reader of VmxGet and VmxGetFields: the id, the fields read into the record (a record of
// another size first made the archive's, each field empty when not every field is read) and
// the found key.
class RecordFill final : public RowReader {
public:
    RecordFill(std::string& secondKey, std::string& recordId, Record& record)
        : secondKey_(secondKey), recordId_(recordId), record_(record) {}

    int Take(const Row& row) override {
        Assign(recordId_, row.Id());
        const RowColumns& columns = row.columns();
        const std::size_t count = row.FieldCount();
        if (record_.size() != count) {
            if (columns.whole) {
                record_.resize(count);
            } else {
                record_.clear();
                record_.reserve(count);
                for (std::size_t field = 1; field <= count; ++field)
                    record_.push_back(EmptyValue(row.Spec(static_cast<int>(field))));
            }
        }
        for (const int field : columns.fields) {
            if (!row.ValueOf(field, record_[static_cast<std::size_t>(field) - 1]))
                return kBadArchive;
        }
        Assign(secondKey_, row.FoundKey());
        return kOk;
    }

private:
    // A scan reads many texts that hold what the record before held (a month, a code).
    static void Assign(std::string& text, std::string_view value) {
        if (text != value) text.assign(value);
    }

    std::string& secondKey_;
    std::string& recordId_;
    Record& record_;
};

}  // namespace

int Archive::Get(int field, int op, const std::string& key, std::string& secondKey,
                 std::string& recordId, Record& record, const std::vector<int>* fields,
                 const KeyFilter* filter) {
    RecordFill fill(secondKey, recordId, record);
    return Read(field, op, key, fields, filter, fill);
}

int Archive::CheckRead(int field, const std::vector<int>* fields, const KeyFilter* filter) const {
    if (!ValidField(field)) return kBadField;
    if (fields != nullptr) {
        for (const int n : *fields) {
            if (n < 1 || static_cast<std::size_t>(n) > meta_.fields.size()) return kBadField;
        }
    }
    if (filter != nullptr && !ValidField(filter->field)) return kBadField;
    return kOk;
}

int Archive::StatementsOf(int field, const std::vector<int>* fields, const KeyFilter* filter,
                          bool ids, FieldStatements*& statements) {
    return fields == nullptr
               ? Statements(field, statements)
               : Statements(field, *fields, filter ? filter->field : -1, ids, statements);
}

int Archive::Resolve(int field, const std::vector<int>* fields, const KeyFilter* filter, bool ids,
                     const std::string* last, Resolved& resolved) {
    if (const int status = CheckRead(field, fields, filter); status != kOk) return status;
    FieldStatements* statements = nullptr;
    if (const int status = StatementsOf(field, fields, filter, ids, statements); status != kOk)
        return status;
    resolved.statements = statements;
    resolved.bounds = filter ? BoundsOf(*filter) : Bounds{};
    // The end of the range's last key, as a filter's upper bound ends (none for a last key
    // of bytes of 0xFF alone).
    if (last != nullptr && !last->empty() && statements->filterField >= 0) {
        resolved.bounds.end = PrefixEnd(KeyOf(field, *last));
    }
    resolved.field = field;
    resolved.routeMoves = routeMoves_;
    resolved.serial = ++resolves_;
    return kOk;
}

bool Archive::StillResolved(const Resolved& resolved) const {
    // The statements of a route live as long as the route: they move only with it.
    return resolved.statements != nullptr && resolved.routeMoves == routeMoves_;
}

int Archive::StepResolved(const Resolved& resolved, RowReader& reader) {
    return Step(*resolved.statements, resolved.bounds, resolved.field, 1, reader, resolved.serial);
}

int Archive::Read(int field, int op, const std::string& key, const std::vector<int>* fields,
                  const KeyFilter* filter, RowReader& reader, bool ids) {
    if (const int status = CheckRead(field, fields, filter); status != kOk) return status;
    if (op != 0 && op != 1 && op != 2 && op != 4) return kBadOperation;
    FieldStatements* statements = nullptr;
    if (const int status = StatementsOf(field, fields, filter, ids, statements); status != kOk)
        return status;
    static const Bounds kNone;
    const Bounds& bounds = filter ? BoundsOf(*filter) : kNone;
    switch (op) {
        case 0:
        case 1:
            return Find(*statements, bounds, field, key, reader);
        case 2:
            return Step(*statements, bounds, field, 1, reader);
        default:
            return Step(*statements, bounds, field, -1, reader);
    }
}

int Archive::Find(FieldStatements& statements, const Bounds& bounds, int field,
                  const std::string& key, RowReader& reader) {
    SettleScan();
    BeginHeldRead();
    std::string folded = KeyOf(field, key);
    if (const int status = Ready(statements.find); status != kOk) return status;
    sqlite3_stmt* stmt = statements.find.get();
    ResetGuard reset(stmt);
    sqlite3_bind_text64(stmt, 1, folded.data(), folded.size(), SQLITE_STATIC, SQLITE_UTF8);
    BindBounds(stmt, statements, bounds);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        cursor_ = {field, Place::Key, std::move(folded), 0};
        return kNotFound;
    }
    if (rc != SQLITE_ROW) return FromSqlite(rc, route_->db);
    const int status = reader.Take(Row(stmt, meta_.fields, statements.row, field));
    if (status != kOk) return status;
    cursor_ = {field, Place::Key, std::move(folded), sqlite3_column_int64(stmt, 0)};
    return kOk;
}

void Archive::MoveCursorTo(int field, int direction) {
    // A read in another field's order goes on from the record last read, when there is one.
    if (cursor_.place == Place::Key && cursor_.seq > 0 && cursor_.field != field) {
        FieldStatements* statements = nullptr;
        if (Statements(field, statements) == kOk && Ready(statements->keyOfSeq) == kOk) {
            sqlite3_stmt* stmt = statements->keyOfSeq.get();
            ResetGuard reset(stmt);
            sqlite3_bind_int64(stmt, 1, cursor_.seq);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                cursor_ = {field, Place::Key, std::string(ColumnText(stmt, 0)), cursor_.seq};
                return;
            }
        }
    }
    if (cursor_.place == Place::Unset || cursor_.field != field) {
        // Without a record to go on from, next starts at the first record, previous at the last.
        const Place place = direction < 0 ? Place::End : Place::Start;
        cursor_ = {field, place, {}, 0};
    }
}

int Archive::StartScan(FieldStatements& statements, const Bounds& bounds, int field, int direction,
                       std::uint64_t serial) {
    BeginHeldRead();
    MoveCursorTo(field, direction);
    if ((direction > 0 && cursor_.place == Place::End) ||
        (direction < 0 && cursor_.place == Place::Start)) {
        return kNotFound;
    }
    LazyStatement& start = cursor_.place == Place::Start ? statements.first
                           : cursor_.place == Place::End ? statements.last
                           : direction > 0               ? statements.nextSame
                                                         : statements.prevSame;
    if (const int status = Ready(start); status != kOk) return status;
    scan_.sameKey = cursor_.place == Place::Key;
    scan_.stmt = start.get();
    if (scan_.sameKey) {
        sqlite3_bind_text64(scan_.stmt, 1, cursor_.key.data(), cursor_.key.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        sqlite3_bind_int64(scan_.stmt, 2, cursor_.seq);
    }
    BindBounds(scan_.stmt, statements, bounds);
    if (direction > 0) BindEnd(scan_.stmt, statements, bounds);
    scan_.bounds = bounds;
    scan_.boundsSerial = serial;
    scan_.statements = &statements;
    scan_.field = field;
    scan_.direction = direction;
    scan_.steps = scan_.stepsSeen = 0;
    scan_.started = std::chrono::steady_clock::now();
    // A scan inside a held read keeps its lock until the hold ends, whose end settles it: the
    // keeper has nothing to look at, and is not woken for it.
    if (!holdingRead_) ScanStarted(*this);
    return kOk;
}

void Archive::SettleScan() {
    if (scan_.stmt == nullptr) return;
    // While the statement steps nothing can change the record it stands on: its key now is
    // the key it was read with.
    if (cursor_.keyPending) ReadCursorKey();
    sqlite3_reset(scan_.stmt);
    scan_.stmt = nullptr;
    ScanEnded(*this);
}

void Archive::ReadCursorKey() {
    cursor_.keyPending = false;
    FieldStatements* statements = nullptr;
    if (Statements(cursor_.field, statements) == kOk && Ready(statements->keyOfSeq) == kOk) {
        sqlite3_stmt* stmt = statements->keyOfSeq.get();
        ResetGuard reset(stmt);
        sqlite3_bind_int64(stmt, 1, cursor_.seq);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            AssignColumnText(stmt, 0, cursor_.key);
            return;
        }
    }
    // Without it the next read starts at the first (or last) record.
    cursor_.place = Place::Unset;
}

bool Archive::ScanIdle() {
    // A held read keeps its lock whatever the scan does: the scan may wait for its next read.
    if (holdingRead_) return false;
    const bool idle = scan_.steps == scan_.stepsSeen;
    scan_.stepsSeen = scan_.steps;
    return idle;
}

void Archive::EndScan(int status) {
    // The statement is past its last row, or failed. Past the end of its range it stands on
    // the last record it read, or where it started: its key is read now, as a write that
    // follows may change it.
    const bool atEnd = status == kNotFound && scan_.direction > 0 && !scan_.bounds.end.empty();
    if ((status != kNotFound || atEnd) && cursor_.keyPending) ReadCursorKey();
    sqlite3_reset(scan_.stmt);
    scan_.stmt = nullptr;
    ScanEnded(*this);
    if (atEnd) {
        cursor_.ahead.statements = scan_.statements;
        cursor_.ahead.bounds = scan_.bounds;
        cursor_.ahead.bounds.end.clear();
    } else if (status == kNotFound) {
        cursor_ = {scan_.field, scan_.direction > 0 ? Place::End : Place::Start, {}, 0};
    }
}

int Archive::CatchUp() {
    Ahead ahead = std::move(cursor_.ahead);
    cursor_.ahead = {};
    // The scan without the end, from the place the scan with it stopped at: its first record
    // is the one beyond the end within the filter, and without one the place is the end.
    struct Skip final : RowReader {
        int Take(const Row&) override { return kOk; }
    } skip;
    const int status = Step(*ahead.statements, ahead.bounds, cursor_.field, 1, skip);
    SettleScan();
    return status == kNotFound ? kOk : status;
}

int Archive::Step(FieldStatements& statements, const Bounds& bounds, int field, int direction,
                  RowReader& reader, std::uint64_t serial) {
    if (cursor_.ahead.statements != nullptr) {
        if (const int status = CatchUp(); status != kOk) return status;
    }
    // The bounds a scan started with are those of the same resolve (its serial) without a
    // comparison of their texts at every step.
    if (scan_.stmt != nullptr &&
        (scan_.field != field || scan_.direction != direction || scan_.statements != &statements ||
         (statements.filterField >= 0 && (serial == 0 || serial != scan_.boundsSerial) &&
          !(scan_.bounds == bounds)) ||
         (!holdingRead_ && scan_.steps % kStepsPerClockLook == 0 &&
          std::chrono::steady_clock::now() - scan_.started >= kLongestHold))) {
        SettleScan();
    }
    if (scan_.stmt == nullptr) {
        const int status = StartScan(statements, bounds, field, direction, serial);
        if (status != kOk) return status;
    }
    for (;;) {
        const int rc = sqlite3_step(scan_.stmt);
        if (rc == SQLITE_ROW) {
            ++scan_.steps;
            const int status = reader.Take(Row(scan_.stmt, meta_.fields, statements.row, field));
            cursor_.field = field;
            cursor_.place = Place::Key;
            cursor_.seq = sqlite3_column_int64(scan_.stmt, 0);
            cursor_.keyPending = !scan_.sameKey;
            if (status != kOk) SettleScan();
            return status;
        }
        if (rc == SQLITE_DONE && scan_.sameKey) {
            // The records of the place's key are done: on with the keys beyond it.
            LazyStatement& other = direction > 0 ? statements.nextOther : statements.prevOther;
            if (const int status = Ready(other); status != kOk) {
                EndScan(status);
                return status;
            }
            sqlite3_reset(scan_.stmt);
            scan_.stmt = other.get();
            sqlite3_bind_text64(scan_.stmt, 1, cursor_.key.data(), cursor_.key.size(),
                                SQLITE_TRANSIENT, SQLITE_UTF8);
            BindBounds(scan_.stmt, statements, scan_.bounds);
            if (direction > 0) BindEnd(scan_.stmt, statements, scan_.bounds);
            scan_.sameKey = false;
            continue;
        }
        const int status = rc == SQLITE_DONE ? kNotFound : FromSqlite(rc, route_->db);
        EndScan(status);
        return status;
    }
}

int Archive::Bof(int field) {
    if (!ValidField(field)) return kBadField;
    SettleScan();
    cursor_ = {field, Place::Start, {}, 0};
    return kOk;
}

namespace {

// Runs `sql` (a transaction's BEGIN or COMMIT) on `db` through `kept`, prepared on its first
// use and reset at once so that it holds nothing between runs; the SQLite result code.
int RunKept(Statement& kept, sqlite3* db, const char* sql) {
    if (!kept.ready()) {
        const int rc = kept.Prepare(db, sql);
        if (rc != SQLITE_OK) return rc;
    }
    const int rc = sqlite3_step(kept.get());
    sqlite3_reset(kept.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

void Archive::HoldReads() { ++readHolds_; }

void Archive::ReleaseReads() {
    if (readHolds_ > 0 && --readHolds_ == 0) EndHeldRead();
}

void Archive::BeginHeldRead() {
    if (readHolds_ == 0 || holdingRead_ || route_ != &own_ || !sqlite3_get_autocommit(own_.db)) return;
    // Deferred: the shared lock is taken by the read that follows, and kept until the end.
    if (RunKept(beginRead_, own_.db, "BEGIN") == SQLITE_OK) {
        holdingRead_ = true;
        ReadHeld(*this);
    }
}

void Archive::EndHeldRead() {
    if (!holdingRead_) return;
    SettleScan();
    holdingRead_ = false;
    ReadEnded(*this);
    // A read transaction has nothing to commit: its end releases the shared lock.
    if (RunKept(endRead_, own_.db, "COMMIT") != SQLITE_OK)
        sqlite3_exec(own_.db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace isam::detail
