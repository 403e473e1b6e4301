#include "isam/read_snapshot.h"

#include <chrono>
#include <cstring>
#include <optional>

#include "isam/archive_files.h"
#include "isam/busy_archive.h"
#include "isam/busy_wait.h"
#include "isam/connection_settings.h"
#include "isam/database_header.h"
#include "isam/handle_table.h"
#include "isam/isam.h"
#include "isam/stale_journal.h"
#include "isam/status_map.h"
#include "isam/sync_count.h"
#include "isam/wait_budget.h"

namespace isam {

struct ReadSnapshot::Held {
    sqlite3* db = nullptr;
    sqlite3_file* file = nullptr;
    std::uint64_t size = 0;
    ~Held() {
        if (db != nullptr) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db);
        }
    }
};

namespace {

// Starts a read transaction (or a write transaction that writes nothing) and takes its lock at
// once: SQLITE_OK, SQLITE_BUSY while a writer commits (or, as a writer, while another writer
// holds the archive; or a dead writer's journal cannot be rolled back yet), or a failure. A
// database this process may not write (nor, then, hold as a writer) is held for reading.
int BeginRead(sqlite3* db, ReadSnapshot::Hold hold) {
    const bool asWriter = hold == ReadSnapshot::Hold::AsWriter && sqlite3_db_readonly(db, "main") == 0;
    int rc = sqlite3_exec(db, asWriter ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // A read of the header's schema cookie takes the read lock without parsing the schema: the
    // snapshot reads the database's bytes, never its records.
    rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

void EndRead(sqlite3* db) { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }

// A connection that never waits inside SQLite: a lock it cannot have now is tried again with
// every lock let go, so that the snapshot never holds one archive while the writer of a batch
// holds the next and waits for the first. (Read-write, so that a dead writer's journal can be
// rolled back; a link is refused, as every open of the library does.)
int OpenForReading(const std::string& dataPath, sqlite3*& db) {
    const int rc = sqlite3_open_v2(
        dataPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
        detail::CountingVfs());
    if (rc != SQLITE_OK) {
        const int status = db == nullptr ? kOutOfMemory : detail::FromSqlite(rc, db);
        sqlite3_close_v2(db);
        db = nullptr;
        return status;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 0);
    detail::DistrustSchema(db);
    return kOk;
}

}  // namespace

ReadSnapshot::ReadSnapshot() = default;

int ReadSnapshot::LockAll(Hold hold) {
    std::size_t locked = 0;
    int rc = SQLITE_OK;
    for (; locked < held_.size(); ++locked) {
        rc = BeginRead(held_[locked]->db, hold);
        if (rc != SQLITE_OK) break;
    }
    if (rc == SQLITE_OK) return kOk;
    for (std::size_t i = 0; i < locked; ++i) EndRead(held_[i]->db);
    failedName_ = names_[locked];
    busy_ = (rc & 0xff) == SQLITE_BUSY;
    return busy_ ? kBusy : detail::FromSqlite(rc, held_[locked]->db);
}

ReadSnapshot::~ReadSnapshot() { Close(); }

void ReadSnapshot::Close() { held_.clear(); }

int ReadSnapshot::Open(const std::vector<std::string>& names, int waitMs, Hold hold) {
    Close();
    names_ = names;
    failedName_.clear();
    busy_ = false;
    for (const std::string& name : names) {
        failedName_ = name;
        const detail::ArchivePaths paths(name);
        detail::ArchiveMeta meta;
        if (!detail::Exists(paths.data)) {
            Close();
            return detail::Exists(paths.meta) ? kBadArchive : kMissing;
        }
        const int status = detail::ReadMeta(paths.meta, meta);
        auto& held = held_.emplace_back(std::make_unique<Held>());
        const int opened = status == kOk ? OpenForReading(paths.data, held->db) : status;
        if (opened != kOk) {
            Close();
            return opened == kMissing ? kBadArchive : opened;
        }
        // What writers that died left there is settled as an open settles it, with their whole
        // batches, on a connection with the library's settings.
        int settled;
        {
            std::lock_guard lock(detail::LibraryMutex());
            settled = detail::SettleLeftWritesAt(paths.data);
        }
        if (settled != kOk) {
            // A live writer's journal there, waited for past the bound: the writer holds it.
            busy_ = settled == kBusy;
            Close();
            return detail::NotingBusy(settled, name);
        }
    }
    // Every lock at once, or none: tried again, every lock let go between two tries, as the
    // library's waits try again, for at most waitMs.
    const WaitBudget wait{std::chrono::milliseconds(waitMs)};
    const int locked = detail::RetryWhileBusy([this, hold] { return LockAll(hold); });
    if (locked != kOk) {
        Close();
        return detail::NotingBusy(locked, failedName_);
    }
    busy_ = false;
    for (std::size_t i = 0; i < held_.size(); ++i) {
        Held* held = held_[i].get();
        failedName_ = names_[i];
        sqlite3_int64 size = 0;
        if (sqlite3_file_control(held->db, "main", SQLITE_FCNTL_FILE_POINTER, &held->file) !=
                SQLITE_OK ||
            held->file == nullptr || held->file->pMethods == nullptr ||
            held->file->pMethods->xFileSize(held->file, &size) != SQLITE_OK) {
            Close();
            return kDiskError;
        }
        // The database is read at the size SQLite takes it to be (database_header.h): not a
        // byte of what the file may hold beyond.
        DatabaseHeader header;
        const int rc = held->file->pMethods->xRead(held->file, header.data(),
                                                   static_cast<int>(header.size()), 0);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) {
            Close();
            return kDiskError;
        }
        const std::optional<std::uint64_t> bytes =
            rc == SQLITE_OK ? header.Bytes(static_cast<std::uint64_t>(size)) : std::nullopt;
        if (!bytes) {
            Close();
            return kBadArchive;
        }
        held->size = *bytes;
    }
    failedName_.clear();
    return kOk;
}

std::uint64_t ReadSnapshot::DataSize(std::size_t i) const {
    return i < held_.size() ? held_[i]->size : 0;
}

int ReadSnapshot::ReadData(std::size_t i, std::uint64_t offset, void* buffer, std::size_t size,
                           std::size_t& got) {
    got = 0;
    if (i >= held_.size()) return kBadHandle;
    const Held& held = *held_[i];
    if (offset >= held.size) return kOk;
    const std::size_t amount =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, held.size - offset));
    const int rc = held.file->pMethods->xRead(held.file, buffer, static_cast<int>(std::min<std::size_t>(amount, 1 << 30)),
                                              static_cast<sqlite3_int64>(offset));
    if (rc != SQLITE_OK) return kDiskError;
    got = amount;
    return kOk;
}

}  // namespace isam
