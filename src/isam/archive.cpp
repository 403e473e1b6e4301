#include "isam/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "isam/key_fold.h"
#include "isam/record_lock.h"
#include "isam/status_map.h"
#include "isam/value_codec.h"

namespace isam::detail {
namespace {

constexpr std::size_t kFirstReadAhead = 8;
constexpr std::size_t kMaxReadAhead = 256;
constexpr auto kReadAheadLifetime = std::chrono::milliseconds(100);
constexpr auto kCounterCheckInterval = std::chrono::milliseconds(1);

// Raised by every write, lock and unlock of this process: records read ahead before it
// are not used after it.
std::uint64_t gGeneration = 0;

// A writer that died leaves its journal behind. A journal that still holds the old pages
// was rolled back when the database was opened; one that does not (the writer died before
// writing it, or after its commit point) is ignored by SQLite but stays on disk until the
// next write. A write that changes nothing visible (user_version is not used) removes it.
// When another process is writing, the journal is its own: nothing is done then.
void ClearStaleJournal(sqlite3* db) {
    sqlite3_busy_timeout(db, 0);
    sqlite3_exec(db, "BEGIN IMMEDIATE; PRAGMA user_version=0; COMMIT;", nullptr, nullptr, nullptr);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

}  // namespace

int Archive::Open(const std::string& name, std::unique_ptr<Archive>& archive) {
    const ArchivePaths paths(name);
    struct stat info;
    // A missing archive is answered from one or two stat calls, without touching SQLite.
    if (name.empty()) return kMissing;
    if (stat(paths.data.c_str(), &info) != 0) {
        if (errno != ENOENT) return FromErrno(errno);
        return Exists(paths.meta) ? kBadArchive : kMissing;
    }
    ArchiveMeta meta;
    int status = ReadMeta(paths.meta, meta);
    if (status != kOk) return status == kMissing ? kBadArchive : status;
    const int lockFd = open(paths.locks.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lockFd < 0) return FromErrno(errno);
    status = HoldOpenMarker(lockFd);
    if (status != kOk) {
        close(lockFd);
        return status;
    }
    sqlite3* db = nullptr;
    status = OpenDatabase(paths.data, db);
    if (status != kOk) {
        close(lockFd);
        return status;
    }
    if (Exists(paths.data + "-journal")) ClearStaleJournal(db);
    std::unique_ptr<Archive> opened(new Archive(name, std::move(meta), db, lockFd));
    status = opened->PrepareWrites();
    if (status != kOk) return status;
    archive = std::move(opened);
    return kOk;
}

Archive::Archive(std::string name, ArchiveMeta meta, sqlite3* db, int lockFd)
    : name_(std::move(name)), meta_(std::move(meta)), db_(db), lockFd_(lockFd) {
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file_);
    columns_ = RecordColumns(meta_);
    fieldStatements_.resize(meta_.fields.size() + 1);
}

Archive::~Archive() {
    // The statements are finalized by their destructors after this; close_v2 waits for them.
    sqlite3_close_v2(db_);
    close(lockFd_);
}

int Archive::PrepareWrites() {
    std::string names = "id", values = "?1", updates, upserts;
    int parameter = 2;
    auto add = [&](const std::string& column) {
        const std::string p = "?" + std::to_string(parameter++);
        names += "," + column;
        values += "," + p;
        updates += (updates.empty() ? "" : ",") + column + "=" + p;
        upserts += (upserts.empty() ? "" : ",") + column + "=excluded." + column;
    };
    for (std::size_t i = 1; i <= meta_.fields.size(); ++i) add(FieldColumn(static_cast<int>(i)));
    for (int field : IndexedFields(meta_)) add(KeyColumn(field));
    const std::string insert = "INSERT INTO records(" + names + ") VALUES(" + values + ")";
    int rc = insert_.Prepare(db_, insert);
    if (rc == SQLITE_OK) rc = upsert_.Prepare(db_, insert + " ON CONFLICT(id) DO UPDATE SET " + upserts);
    if (rc == SQLITE_OK) rc = update_.Prepare(db_, "UPDATE records SET " + updates + " WHERE id=?1");
    if (rc == SQLITE_OK) rc = delete_.Prepare(db_, "DELETE FROM records WHERE id=?1");
    return rc == SQLITE_OK ? kOk : FromSqlite(rc, db_);
}

bool Archive::ValidField(int field) const {
    if (field == 0) return true;
    return field > 0 && static_cast<std::size_t>(field) <= meta_.fields.size() &&
           meta_.fields[static_cast<std::size_t>(field) - 1].indexLength > 0;
}

int Archive::Statements(int field, FieldStatements*& statements) {
    auto& slot = fieldStatements_[static_cast<std::size_t>(field)];
    if (!slot) {
        auto prepared = std::make_unique<FieldStatements>();
        const std::string k = KeyColumn(field);
        const std::string select = "SELECT " + columns_ + "," + k + " FROM records WHERE ";
        // Records after (or before) a place (key, seq): first those of the same key beyond
        // seq, then those of the following keys.
        auto sameKey = [&](const char* cmp, const char* desc) {
            return select + k + "=?1 AND seq" + cmp + "?2 ORDER BY seq" + desc + " LIMIT ?3";
        };
        auto otherKeys = [&](const char* cmp, const char* desc) {
            return select + k + cmp + "?1 ORDER BY " + k + desc + ",seq" + desc + " LIMIT ?2";
        };
        int rc = prepared->find.Prepare(
            db_, "SELECT " + columns_ + " FROM records WHERE " + k + "=?1 ORDER BY seq LIMIT 1");
        if (rc == SQLITE_OK) rc = prepared->nextSame.Prepare(db_, sameKey(">", ""));
        if (rc == SQLITE_OK) rc = prepared->nextOther.Prepare(db_, otherKeys(">", ""));
        if (rc == SQLITE_OK) rc = prepared->prevSame.Prepare(db_, sameKey("<", " DESC"));
        if (rc == SQLITE_OK) rc = prepared->prevOther.Prepare(db_, otherKeys("<", " DESC"));
        if (rc == SQLITE_OK) {
            rc = prepared->last.Prepare(db_, "SELECT " + columns_ + "," + k + " FROM records ORDER BY " +
                                                 k + " DESC,seq DESC LIMIT ?1");
        }
        if (rc == SQLITE_OK) {
            rc = prepared->keyOfSeq.Prepare(db_, "SELECT " + k + " FROM records WHERE seq=?1");
        }
        if (rc != SQLITE_OK) return FromSqlite(rc, db_);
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
    if (rc != SQLITE_ROW) return FromSqlite(rc, db_);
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
    if (file_ == nullptr || file_->pMethods == nullptr ||
        file_->pMethods->xRead(file_, bytes, 4, 24) != SQLITE_OK) {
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
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? kOk : FromSqlite(rc, db_);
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

int Archive::CheckId(const std::string& recordId) const {
    if (recordId.empty() || CharCount(recordId) > static_cast<std::size_t>(meta_.idLength)) {
        return kBadId;
    }
    return kOk;
}

int Archive::AfterWriteFailure(int status) {
    // Some failures (disk full, I/O) roll a whole transaction back: the batch is lost and
    // every later write of the batch must fail rather than commit on its own.
    if (batchDepth_ > 0 && batchStatus_ == kOk && sqlite3_get_autocommit(db_)) {
        batchStatus_ = status;
    }
    return status;
}

int Archive::Write(Statement& statement, const std::string& recordId, const Record& record) {
    int status = CheckId(recordId);
    if (status != kOk) return status;
    if (record.size() != meta_.fields.size()) return kBadRecord;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (!Matches(meta_.fields[i], record[i])) return kBadRecord;
    }
    if (batchStatus_ != kOk) return batchStatus_;
    Forget();
    ++gGeneration;
    sqlite3_stmt* stmt = statement.get();
    ResetGuard reset(stmt);
    std::vector<std::string> scratch(record.size());
    std::vector<std::string> keys;
    keys.reserve(record.size());
    int parameter = 1;
    sqlite3_bind_text64(stmt, parameter++, recordId.data(), recordId.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
    for (std::size_t i = 0; i < record.size(); ++i) {
        BindValue(stmt, parameter++, record[i], scratch[i]);
    }
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (meta_.fields[i].indexLength == 0) continue;
        const std::string& key =
            keys.emplace_back(IndexKey(std::get<std::string>(record[i]), meta_.fields[i].indexLength));
        sqlite3_bind_text64(stmt, parameter++, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return kOk;
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return kDuplicate;
    return AfterWriteFailure(FromSqlite(rc, db_));
}

int Archive::Put(const std::string& recordId, const Record& record, int mode) {
    switch (mode) {
        case 0: return Write(upsert_, recordId, record);
        case 1: return Write(insert_, recordId, record);
        case 2: {
            const int status = Write(update_, recordId, record);
            if (status == kOk && sqlite3_changes(db_) == 0) return kNoCurrent;
            return status;
        }
        default: return kBadOperation;
    }
}

int Archive::Delete(const std::string& recordId) {
    if (recordId.empty()) return kBadId;
    if (batchStatus_ != kOk) return batchStatus_;
    Forget();
    ++gGeneration;
    sqlite3_stmt* stmt = delete_.get();
    ResetGuard reset(stmt);
    sqlite3_bind_text64(stmt, 1, recordId.data(), recordId.size(), SQLITE_STATIC, SQLITE_UTF8);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) return AfterWriteFailure(FromSqlite(rc, db_));
    return sqlite3_changes(db_) == 0 ? kNotFound : kOk;
}

// Locks are how processes tell each other that data changed: what was read ahead before a
// lock or unlock is read again.
int Archive::Lock(const std::string& recordId) {
    ++gGeneration;
    return recordId.empty() ? kBadId : LockRecord(lockFd_, recordId);
}

int Archive::Unlock(const std::string& recordId) {
    ++gGeneration;
    return recordId.empty() ? kBadId : UnlockRecord(lockFd_, recordId);
}

int Archive::BeginBatch() {
    if (batchDepth_ == 0) {
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FromSqlite(rc, db_);
        batchStatus_ = kOk;
    }
    ++batchDepth_;
    Forget();
    return kOk;
}

int Archive::EndBatch(bool commit) {
    if (batchDepth_ == 0) return kFailed;
    Forget();
    ++gGeneration;
    if (!commit && batchStatus_ == kOk) batchStatus_ = kFailed;
    if (--batchDepth_ > 0) return batchStatus_;
    int status = batchStatus_;
    if (status == kOk) {
        const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        status = FromSqlite(rc, db_);
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    batchStatus_ = kOk;
    return commit ? status : kOk;
}

}  // namespace isam::detail
