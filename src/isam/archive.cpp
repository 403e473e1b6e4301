// An open archive: its routes, writes and record locks. Reads are in archive_read.cpp, the open
// in archive_open.cpp.
#include "isam/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "isam/fault_hook.h"
#include "isam/key_fold.h"
#include "isam/open_batch.h"
#include "isam/record_lock.h"
#include "isam/schema_as_made.h"
#include "isam/scan_keeper.h"
#include "isam/status_map.h"
#include "isam/value_codec.h"

namespace isam::detail {

// dataPath_ is built from the member name_, since the parameter has been moved from by then. This
// needs name_ to stay declared before dataPath_.
Archive::Archive(std::string name, FileId file, ArchiveMeta meta, sqlite3* db, int lockFd)
    : name_(std::move(name)),
      dataPath_(ArchivePaths(name_).data),
      file_(file),
      meta_(std::move(meta)),
      lockFd_(lockFd) {
    SetRoute(own_, db, "main");
}

Archive::~Archive() {
    EndHeldRead();
    SettleScan();
    // The statements are finalized by their destructors after this; close_v2 waits for them.
    sqlite3_close_v2(own_.db);
    // Park leaves -1 behind, so a parked archive does not close its lock file twice.
    if (lockFd_ >= 0) close(lockFd_);
}

bool Archive::Park() {
    EndHeldRead();
    SettleScan();
    // A connection still used through a batch's route, or inside a transaction, cannot be kept for
    // a later handle.
    if (route_ != &own_ || !sqlite3_get_autocommit(own_.db)) return false;
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(own_.db, nullptr); stmt != nullptr;
         stmt = sqlite3_next_stmt(own_.db, stmt)) {
        if (sqlite3_stmt_busy(stmt)) return false;
    }
    // The lock file is let go only after every test has passed; after a false answer it is still
    // open and the destructor closes it.
    close(lockFd_);
    lockFd_ = -1;
    return true;
}

std::int64_t Archive::CacheBytes() const {
    int used = 0;
    int highest = 0;
    if (sqlite3_db_status(own_.db, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) != SQLITE_OK)
        return 0;
    return used;
}

void Archive::ReleaseCache() { sqlite3_db_release_memory(own_.db); }

// Only the state of one handle starts over. The prepared statements stay, and so do the schema
// cookie and its mark, which let CheckSchema skip the full comparison. Dropping scan_ without a
// reset relies on Park having settled it.
void Archive::Resume(int lockFd) {
    lockFd_ = lockFd;
    cursor_ = Cursor{};
    scan_ = Scan{};
    readHolds_ = 0;
    holdingRead_ = false;
    wrote_ = false;
}

void Archive::CatchUpBeforeMove() {
    // An ahead cursor names statements of the route in use: it steps on before they move.
    // Without the record it is short of, the next read starts at the first (or last) record.
    if (cursor_.ahead.statements != nullptr && CatchUp() != kOk) cursor_.place = Place::Unset;
}

void Archive::SetRoute(Route& route, sqlite3* db, const std::string& schema) {
    route.db = db;
    route.table = schema + ".records";
    route.fields.clear();
    // Slot 0 is for reads in the order of the id, so an archive of 3 fields has 4 slots. The clear
    // before it destroys the statements of the former connection, which a resize alone would keep.
    route.fields.resize(meta_.fields.size() + 1);
    route.someFields.clear();
    route.counts.clear();
    lastFieldsStatements_ = nullptr;
    // The statements that lastFieldsStatements_ and any Resolved point to are gone; the new count
    // is how an old Resolved is told from a valid one.
    ++routeMoves_;
}

void Archive::JoinBatch(sqlite3* host, const std::string& schema) {
    SettleScan();
    // The archive that hosts the batch already reaches its file on this connection, so its route
    // and statements stay.
    if (host == own_.db) return;
    CatchUpBeforeMove();
    batchRoute_ = std::make_unique<Route>();
    SetRoute(*batchRoute_, host, schema);
    route_ = batchRoute_.get();
}

void Archive::LeaveBatch() {
    SettleScan();
    CatchUpBeforeMove();
    // route_ turns back before batchRoute_ is destroyed, so it never points to a freed route. When
    // JoinBatch returned early, it already pointed to own_.
    route_ = &own_;
    batchRoute_.reset();
    lastFieldsStatements_ = nullptr;
    ++routeMoves_;
}

int Archive::CheckSchema() {
    // The cookie on disk: a change of the schema while the connection was open or kept - by
    // another program of this machine or of another one - is found at the next open.
    std::uint32_t now = 0;
    // The full comparison runs unless an earlier one succeeded and the cookie on disk can be read
    // and is unchanged.
    if (schemaAsMade_ && SchemaCookieOnDisk(own_.db, now) && now == schemaCookie_) return kOk;
    schemaAsMade_ = false;
    const int status = SchemaAsMade(own_.db, meta_, name_, &schemaCookie_);
    schemaAsMade_ = status == kOk;
    return status;
}

int Archive::WriteStatements(Route& route) {
    // The delete is prepared last, so when it is ready the other three are too.
    if (route.remove.ready()) return kOk;
    // The statements share one numbering, so Write binds the same way for each. With written
    // columns a and b, the insert takes id, a and b as ?1, ?2 and ?3, and the update sets a=?2 and
    // b=?3 where id=?1.
    std::string names = "id", values = "?1", updates, upserts;
    int parameter = 2;
    auto add = [&](const std::string& column) {
        const std::string p = "?" + std::to_string(parameter++);
        names += "," + column;
        values += "," + p;
        updates += (updates.empty() ? "" : ",") + column + "=" + p;
        upserts += (upserts.empty() ? "" : ",") + column + "=excluded." + column;
    };
    // The order of WrittenColumns has to be the order in which Write binds: first the fields, then
    // the index keys.
    for (const std::string& column : WrittenColumns(meta_)) add(column);
    const std::string insert = "INSERT INTO " + route.table + "(" + names + ") VALUES(" + values + ")";
    int rc = route.insert.Prepare(route.db, insert);
    if (rc == SQLITE_OK) {
        rc = route.upsert.Prepare(route.db, insert + " ON CONFLICT(id) DO UPDATE SET " + upserts);
    }
    if (rc == SQLITE_OK) {
        rc = route.update.Prepare(route.db, "UPDATE " + route.table + " SET " + updates + " WHERE id=?1");
    }
    if (rc == SQLITE_OK) rc = route.remove.Prepare(route.db, "DELETE FROM " + route.table + " WHERE id=?1");
    if (rc == SQLITE_OK) return kOk;
    const int status = FromSqlite(rc, route.db);
    route.remove.Prepare(nullptr, {});
    return status;
}

int Archive::CheckId(const std::string& recordId) const {
    return recordId.empty() || !WithinLength(recordId, meta_.idLength) ? kBadId : kOk;
}

int Archive::BeforeWrite() {
    // Set before the tests below, so a write refused by the batch counts as well, while one that
    // Write refuses for its id or record does not get here.
    wrote_ = true;
    if (BatchOpen()) {
        if (BatchSchema(file_) == nullptr) return AnswerWrite(kOutsideBatch);
        // Once the batch has failed, each further write gets that same failure and reaches no
        // statement.
        if (const int failure = BatchFailure(); failure != kOk) return failure;
    }
    // A scan of the database in this process would keep the write from committing.
    SettleScans(&file_);
    return AnswerWrite(WriteStatements(*route_));
}

int Archive::AfterWrite(int rc) {
    if (rc == SQLITE_DONE) return kOk;
    // These are extended result codes. A clash of ids is returned directly, without AnswerWrite;
    // another kind of constraint goes through FromSqlite.
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return kDuplicate;
    return AnswerWrite(FromSqlite(rc, route_->db));
}

// The member pointer picks the statement, and route_ picks the connection, so the same code writes
// inside and outside a batch.
int Archive::Write(Statement Route::*statement, const std::string& recordId, const Record& record) {
    int status = CheckId(recordId);
    if (status == kOk && record.size() != meta_.fields.size()) status = kBadRecord;
    for (std::size_t i = 0; status == kOk && i < record.size(); ++i) {
        if (!Matches(meta_.fields[i], record[i])) status = kBadRecord;
    }
    // An indexed text beyond its index, which the check of an archive refuses, is not written.
    if (status == kOk && FieldBeyondIndex(meta_.fields, record) != 0 &&
        !TextsBeyondIndexesTaken())
        status = kTextTooLong;
    // The checks end here, before BeforeWrite, so a record that is refused disturbs no scan.
    if (status != kOk) return AnswerWrite(status);
    status = BeforeWrite();
    if (status != kOk) return status;
    // Fetched only now, because BeforeWrite may just have prepared it.
    sqlite3_stmt* stmt = (route_->*statement).get();
    ResetGuard reset(stmt);
    std::vector<std::string> scratch(record.size());
    std::vector<std::string> keys;
    // The texts are bound without a copy (SQLITE_STATIC), so they must not move before the step.
    // Without the reserve, a growing vector would move short strings away from the addresses
    // already bound; `scratch` has its full size from the start for the same reason.
    keys.reserve(record.size());
    int parameter = 1;
    sqlite3_bind_text64(stmt, parameter++, recordId.data(), recordId.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
    for (std::size_t i = 0; i < record.size(); ++i) {
        BindValue(stmt, parameter++, record[i], scratch[i]);
    }
    // The keys follow all the values: with 3 fields of which only the second is indexed, the id is
    // ?1, the values are ?2 to ?4 and the key is ?5. std::get relies on the Matches test above.
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (meta_.fields[i].indexLength == 0) continue;
        const std::string& key =
            keys.emplace_back(IndexKey(std::get<std::string>(record[i]), meta_.fields[i].indexLength));
        sqlite3_bind_text64(stmt, parameter++, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return AfterWrite(sqlite3_step(stmt));
}

int Archive::Put(const std::string& recordId, const Record& record, int mode) {
    switch (mode) {
        // Mode 0 adds or replaces, mode 1 answers kDuplicate when the id exists, and mode 2
        // changes only an existing record.
        case 0: return Write(&Route::upsert, recordId, record);
        case 1: return Write(&Route::insert, recordId, record);
        case 2: {
            const int status = Write(&Route::update, recordId, record);
            // An UPDATE that matches no row still ends in SQLITE_DONE; only the count of changes
            // shows that the record was missing.
            if (status == kOk && sqlite3_changes(route_->db) == 0) return kNoCurrent;
            return status;
        }
        default: return AnswerWrite(kBadOperation);
    }
}

int Archive::Delete(const std::string& recordId) {
    // Only an empty id is refused here: the length is not checked, as it is in Write, and an id
    // that matches no row gives kNotFound.
    if (recordId.empty()) return AnswerWrite(kBadId);
    int status = BeforeWrite();
    if (status != kOk) return status;
    sqlite3_stmt* stmt = route_->remove.get();
    ResetGuard reset(stmt);
    sqlite3_bind_text64(stmt, 1, recordId.data(), recordId.size(), SQLITE_STATIC, SQLITE_UTF8);
    status = AfterWrite(sqlite3_step(stmt));
    if (status != kOk) return status;
    return sqlite3_changes(route_->db) == 0 ? kNotFound : kOk;
}

// Locks are how processes tell each other that data changed; a process that waits for a lock
// holds no database either.
int Archive::Lock(const std::string& recordId) {
    // Comes before the id is looked at, so a call with an empty id settles the scans too.
    SettleScans(nullptr);
    return recordId.empty() ? kBadId : LockRecord(lockFd_, recordId);
}

int Archive::Unlock(const std::string& recordId) {
    // Settled before the release, so a read after it starts afresh instead of going on from a row
    // read under the lock.
    SettleScans(nullptr);
    return recordId.empty() ? kBadId : UnlockRecord(lockFd_, recordId);
}

}  // namespace isam::detail
