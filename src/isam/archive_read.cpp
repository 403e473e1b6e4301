// Reads of an archive: find, next and previous in an index's order, and the read position.
#include <algorithm>

#include "isam/archive.h"
#include "isam/key_fold.h"
#include "isam/status_map.h"
#include "isam/value_codec.h"

namespace isam::detail {
namespace {

constexpr std::size_t kFirstReadAhead = 8;
constexpr std::size_t kMaxReadAhead = 256;
constexpr auto kReadAheadLifetime = std::chrono::milliseconds(100);
constexpr auto kCounterCheckInterval = std::chrono::milliseconds(1);

}  // namespace

bool Archive::ValidField(int field) const {
    if (field == 0) return true;
    return field > 0 && static_cast<std::size_t>(field) <= meta_.fields.size() &&
           meta_.fields[static_cast<std::size_t>(field) - 1].indexLength > 0;
}

int Archive::Statements(int field, FieldStatements*& statements) {
    auto& slot = route_->fields[static_cast<std::size_t>(field)];
    if (!slot) {
        auto prepared = std::make_unique<FieldStatements>();
        const std::string k = KeyColumn(field);
        const std::string select = "SELECT " + columns_ + "," + k + " FROM " + route_->table + " WHERE ";
        // Records after (or before) a place (key, seq): first those of the same key beyond
        // seq, then those of the following keys.
        auto sameKey = [&](const char* cmp, const char* desc) {
            return select + k + "=?1 AND seq" + cmp + "?2 ORDER BY seq" + desc + " LIMIT ?3";
        };
        auto otherKeys = [&](const char* cmp, const char* desc) {
            return select + k + cmp + "?1 ORDER BY " + k + desc + ",seq" + desc + " LIMIT ?2";
        };
        int rc = prepared->find.Prepare(
            route_->db, "SELECT " + columns_ + " FROM " + route_->table + " WHERE " + k + "=?1 ORDER BY seq LIMIT 1");
        if (rc == SQLITE_OK) rc = prepared->nextSame.Prepare(route_->db, sameKey(">", ""));
        if (rc == SQLITE_OK) rc = prepared->nextOther.Prepare(route_->db, otherKeys(">", ""));
        if (rc == SQLITE_OK) rc = prepared->prevSame.Prepare(route_->db, sameKey("<", " DESC"));
        if (rc == SQLITE_OK) rc = prepared->prevOther.Prepare(route_->db, otherKeys("<", " DESC"));
        if (rc == SQLITE_OK) {
            rc = prepared->last.Prepare(route_->db, "SELECT " + columns_ + "," + k + " FROM " + route_->table + " ORDER BY " +
                                                 k + " DESC,seq DESC LIMIT ?1");
        }
        if (rc == SQLITE_OK) {
            rc = prepared->keyOfSeq.Prepare(route_->db, "SELECT " + k + " FROM " + route_->table + " WHERE seq=?1");
        }
        if (rc != SQLITE_OK) return FromSqlite(rc, route_->db);
        slot = std::move(prepared);
    }
    statements = slot.get();
    return kOk;
}

int Archive::ReadRow(sqlite3_stmt* stmt, bool withKey, Row& row) const {
    row.seq = sqlite3_column_int64(stmt, 0);
    AssignColumnText(stmt, 1, row.id);
    row.record.resize(meta_.fields.size());
    for (std::size_t i = 0; i < meta_.fields.size(); ++i) {
        if (!ReadValue(stmt, static_cast<int>(i) + 2, meta_.fields[i], row.record[i])) {
            return kBadArchive;
        }
    }
    if (withKey) AssignColumnText(stmt, static_cast<int>(meta_.fields.size()) + 2, row.key);
    return kOk;
}

int Archive::Get(int field, int op, const std::string& key, std::string& secondKey,
                 std::string& recordId, Record& record) {
    if (!ValidField(field)) return kBadField;
    switch (op) {
        case 0:
        case 1: return Find(field, key, secondKey, recordId, record);
        case 2: return Step(field, 1, secondKey, recordId, record);
        case 4: return Step(field, -1, secondKey, recordId, record);
        default: return kBadOperation;
    }
}

int Archive::Find(int field, const std::string& key, std::string& secondKey,
                  std::string& recordId, Record& record) {
    FieldStatements* statements = nullptr;
    int status = Statements(field, statements);
    if (status != kOk) return status;
    Forget();
    std::string folded =
        field == 0 ? key
                   : IndexKey(key, meta_.fields[static_cast<std::size_t>(field) - 1].indexLength);
    sqlite3_stmt* stmt = statements->find.get();
    int rc;
    {
        ResetGuard reset(stmt);
        sqlite3_bind_text64(stmt, 1, folded.data(), folded.size(), SQLITE_STATIC, SQLITE_UTF8);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) status = ReadRow(stmt, false, found_);
    }
    if (rc == SQLITE_DONE) {
        cursor_ = {field, Place::Key, std::move(folded), 0};
        return kNotFound;
    }
    if (rc != SQLITE_ROW) return FromSqlite(rc, route_->db);
    if (status != kOk) return status;
    cursor_ = {field, Place::Key, std::move(folded), found_.seq};
    // Swapped out rather than copied: the caller's previous strings are reused next time.
    recordId.swap(found_.id);
    record.swap(found_.record);
    SetSecondKey(field, recordId, record, secondKey);
    return kOk;
}

void Archive::MoveCursorTo(int field, int direction) {
    // A read in another field's order goes on from the record last read, when there is one.
    if (cursor_.place == Place::Key && cursor_.seq > 0 && cursor_.field != field) {
        FieldStatements* statements = nullptr;
        if (Statements(field, statements) == kOk) {
            sqlite3_stmt* stmt = statements->keyOfSeq.get();
            ResetGuard reset(stmt);
            sqlite3_bind_int64(stmt, 1, cursor_.seq);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                cursor_ = {field, Place::Key, ColumnText(stmt, 0), cursor_.seq};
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

bool Archive::ReadChangeCounter(std::uint32_t& counter) const {
    unsigned char bytes[4];
    if (dataFile_ == nullptr || dataFile_->pMethods == nullptr ||
        dataFile_->pMethods->xRead(dataFile_, bytes, 4, 24) != SQLITE_OK) {
        return false;
    }
    counter = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
              (std::uint32_t{bytes[2]} << 8) | bytes[3];
    return true;
}

bool Archive::ReadAheadUsable(int field, int direction) {
    if (readAhead_.head >= readAhead_.count || readAhead_.field != field ||
        readAhead_.direction != direction || readAhead_.generation != gGeneration) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - readAhead_.filled >= kReadAheadLifetime) return false;
    if (now - readAhead_.checked < kCounterCheckInterval) return true;
    std::uint32_t counter = 0;
    if (!ReadChangeCounter(counter) || counter != readAhead_.changeCounter) return false;
    readAhead_.checked = now;
    return true;
}

int Archive::Fill(int field, int direction) {
    readAhead_.count = 0;
    readAhead_.head = 0;
    readAhead_.field = field;
    readAhead_.direction = direction;
    const std::size_t size = readAhead_.nextSize == 0 ? kFirstReadAhead : readAhead_.nextSize;
    readAhead_.nextSize = std::min(size * 2, kMaxReadAhead);
    if ((direction > 0 && cursor_.place == Place::End) ||
        (direction < 0 && cursor_.place == Place::Start)) {
        return kOk;
    }
    FieldStatements* statements = nullptr;
    int status = Statements(field, statements);
    if (status != kOk) return status;
    const bool counted = ReadChangeCounter(readAhead_.changeCounter);
    readAhead_.filled = readAhead_.checked = std::chrono::steady_clock::now();
    readAhead_.generation = gGeneration;
    sqlite3_stmt* stmt = nullptr;
    if (cursor_.place == Place::End) {
        stmt = statements->last.get();
        sqlite3_bind_int64(stmt, 1, static_cast<sqlite3_int64>(size));
    } else {
        stmt = direction > 0 ? statements->nextSame.get() : statements->prevSame.get();
        sqlite3_bind_text64(stmt, 1, cursor_.key.data(), cursor_.key.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
        sqlite3_bind_int64(stmt, 2, cursor_.seq);
        sqlite3_bind_int64(stmt, 3, static_cast<sqlite3_int64>(size));
    }
    status = FillFrom(stmt, size);
    if (status == kOk && cursor_.place != Place::End && readAhead_.count < size) {
        stmt = direction > 0 ? statements->nextOther.get() : statements->prevOther.get();
        sqlite3_bind_text64(stmt, 1, cursor_.key.data(), cursor_.key.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
        sqlite3_bind_int64(stmt, 2, static_cast<sqlite3_int64>(size - readAhead_.count));
        status = FillFrom(stmt, size);
    }
    if (status != kOk || !counted) {
        // Rows that cannot be checked against later writes serve this one read only.
        if (status != kOk) readAhead_.count = 0;
        readAhead_.changeCounter = ~readAhead_.changeCounter;
    }
    return status;
}

int Archive::FillFrom(sqlite3_stmt* stmt, std::size_t size) {
    ResetGuard reset(stmt);
    int rc = SQLITE_DONE;
    // Rows are kept between fills and overwritten, so their strings keep their memory.
    while (readAhead_.count < size && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (readAhead_.rows.size() <= readAhead_.count) readAhead_.rows.emplace_back();
        const int status = ReadRow(stmt, true, readAhead_.rows[readAhead_.count]);
        if (status != kOk) return status;
        ++readAhead_.count;
    }
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? kOk : FromSqlite(rc, route_->db);
}

int Archive::Step(int field, int direction, std::string& secondKey, std::string& recordId,
                  Record& record) {
    MoveCursorTo(field, direction);
    if (!ReadAheadUsable(field, direction)) {
        const int status = Fill(field, direction);
        if (status != kOk) {
            Forget();
            return status;
        }
    }
    if (readAhead_.head >= readAhead_.count) {
        Forget();
        cursor_ = {field, direction > 0 ? Place::End : Place::Start, {}, 0};
        return kNotFound;
    }
    // Swapped out rather than copied: the caller's previous strings go back to the row.
    Row& row = readAhead_.rows[readAhead_.head++];
    cursor_.field = field;
    cursor_.place = Place::Key;
    cursor_.key.swap(row.key);
    cursor_.seq = row.seq;
    recordId.swap(row.id);
    record.swap(row.record);
    SetSecondKey(field, recordId, record, secondKey);
    return kOk;
}

void Archive::SetSecondKey(int field, const std::string& recordId, const Record& record,
                           std::string& secondKey) const {
    secondKey = field == 0 ? recordId : std::get<std::string>(record[static_cast<std::size_t>(field) - 1]);
}

int Archive::Bof(int field) {
    if (!ValidField(field)) return kBadField;
    Forget();
    cursor_ = {field, Place::Start, {}, 0};
    return kOk;
}

}  // namespace isam::detail
