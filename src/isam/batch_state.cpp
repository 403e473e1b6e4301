#include "isam/batch_state.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "isam/archive.h"
#include "isam/busy_archive.h"
#include "isam/commit_point.h"
#include "isam/handle_table.h"
#include "isam/isam.h"
#include "isam/live_writer.h"
#include "isam/move_on.h"
#include "isam/scan_keeper.h"
#include "isam/statement.h"
#include "isam/status_map.h"

namespace isam::detail {
namespace {

// The host's archive, closed while the batch is open: kept until the batch ends.
std::unique_ptr<Archive> gClosedHost;

// The synchronous setting of the databases of a batch over more than one archive. Its commit
// point is the removal of the super-journal, which SQLite always syncs in its folder, and
// every database is synced before it: a journal of the batch that comes back after a power
// cut names a super-journal that is gone and is ignored. So the sync of the folder after each
// journal's removal, which EXTRA adds, buys nothing there (a batch over one archive keeps
// EXTRA: its journal's removal is its commit point).
constexpr const char* kBatchSynchronous = "FULL";

int Exec(sqlite3* db, const std::string& sql) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? kOk : FromSqlite(rc, db);
}

int Attach(sqlite3* host, const std::string& path, const std::string& schema) {
    Statement attach;
    int rc = attach.Prepare(host, "ATTACH DATABASE ?1 AS " + schema);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(attach.get(), 1, path.c_str(), static_cast<int>(path.size()), SQLITE_STATIC);
        rc = sqlite3_step(attach.get());
    }
    if (rc != SQLITE_DONE) return FromSqlite(rc, host);
    return Exec(host, "PRAGMA " + schema + ".journal_mode=DELETE; PRAGMA " + schema +
                          ".synchronous=" + kBatchSynchronous + ";");
}

void DetachAll(sqlite3* host, const std::vector<std::pair<FileId, std::string>>& members) {
    for (const auto& [file, schema] : members) {
        if (schema != "main") sqlite3_exec(host, ("DETACH DATABASE " + schema).c_str(), nullptr, nullptr, nullptr);
    }
    Exec(host, std::string("PRAGMA main.synchronous=") + kSynchronous);
}

// COMMIT, answered as the disk holds it: a commit that failed once past its commit point (its
// super-journal, or its only journal, removed) is whole on disk, and is answered kOk; the sync
// of the folder that may have failed after the removal is tried once more.
int Commit(sqlite3* host) {
    const CommitWatch watch;
    const int status = Exec(host, "COMMIT");
    if (status == kOk || !watch.passed()) return status;
    SyncDirectoryOf(watch.removed());
    return kOk;
}

// Moves each archive of the open batch whose journal was synced (`journals`) past what that
// journal fits (move_on.h), synced before the batch is answered: a copy of the folder taken
// meanwhile may hold it, where SQLite plays it back. Past a commit once, so that the copy's
// journals, brought back, find no archive they fit - and none of a batch whose journals name
// its super-journal, which is then refused whole (batch_judge.h); after a rollback twice, as
// the rollback left the archive where the journal began. An archive whose journal was never
// synced is left as it is: nothing of it that a copy holds is played back.
// A failure of the write or of its sync is not the batch's: what it committed is on disk, and
// the batch is answered as committed; only that archive's guard against a copy is missing.
void MoveOnPast(sqlite3* host, const std::vector<std::string>& journals, bool committed) {
    constexpr std::string_view kJournal = kJournalEnding;
    for (const std::string& journal : journals) {
        struct stat info;
        if (!std::string_view(journal).ends_with(kJournal) ||
            stat(journal.substr(0, journal.size() - kJournal.size()).c_str(), &info) != 0)
            continue;
        const std::string* schema = BatchSchema(FileId{info.st_dev, info.st_ino});
        // A rollback at the batch's setting removed the journals without syncing the folder:
        // one coming back beside an archive moved on would be refused.
        if (schema != nullptr)
            MoveOn(host, *schema, committed ? 1 : 2,
                   committed ? LeftJournal::Gone : LeftJournal::MayComeBack);
    }
}

// An archive of a batch and the handle it was named by.
struct Member {
    Archive* archive;
    std::int32_t handle;
};

// After a start that failed otherwise than busy: the handle of the member that the host
// cannot write (opened read-only) or read (damaged since it was opened), or 0.
std::int32_t FailingMember(sqlite3* host, const std::vector<Member>& members,
                           const std::vector<std::pair<FileId, std::string>>& schemas) {
    for (std::size_t i = 0; i < schemas.size(); ++i) {
        const std::string& schema = schemas[i].second;
        if (sqlite3_db_readonly(host, schema.c_str()) == 1) return members[i].handle;
        Statement probe;
        int rc = probe.Prepare(host, "SELECT 1 FROM " + schema + ".sqlite_schema LIMIT 1");
        if (rc == SQLITE_OK) rc = sqlite3_step(probe.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && FromSqlite(rc, host) != kBusy) {
            return members[i].handle;
        }
    }
    return 0;
}

// After a start answered kBusy: the archive that another process writes - the one that could
// not be attached, else one whose write lock another process holds (live_writer.h), else the
// host's - noted for LastBusyArchive.
void NoteBusyMember(const std::vector<Member>& members, std::int32_t failedHandle) {
    const Member* held = &members.front();
    for (const Member& member : members) {
        if (failedHandle != 0 ? member.handle == failedHandle
                              : HeldByAnotherWriter(member.archive->dataPath())) {
            held = &member;
            break;
        }
    }
    NotingBusy(kBusy, held->archive->name());
}

// A new outermost batch over `members` (at least one).
int Open(std::vector<Member> members, std::int32_t& failedHandle) {
    std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
        return a.archive->file() < b.archive->file();
    });
    members.erase(std::unique(members.begin(), members.end(),
                              [](const Member& a, const Member& b) {
                                  return a.archive->file() == b.archive->file();
                              }),
                  members.end());
    if (static_cast<int>(members.size()) > MaxBatchArchives()) return kTooManyArchives;
    // The scans of this process would keep the batch from starting or committing.
    SettleScans(nullptr);
    auto batch = std::make_unique<OpenBatch>();
    batch->host = members.front().archive->ownConnection();
    batch->members.emplace_back(members.front().archive->file(), "main");
    int status = kOk;
    for (std::size_t i = 1; i < members.size() && status == kOk; ++i) {
        const std::string schema = "b" + std::to_string(i);
        status = Attach(batch->host, members[i].archive->dataPath(), schema);
        if (status == kOk) {
            batch->members.emplace_back(members[i].archive->file(), schema);
        } else {
            failedHandle = members[i].handle;
        }
    }
    if (status == kOk && members.size() > 1) {
        status = Exec(batch->host, std::string("PRAGMA main.synchronous=") + kBatchSynchronous);
    }
    if (status == kOk) {
        status = Exec(batch->host, "BEGIN IMMEDIATE");
        if (status != kOk && status != kBusy) {
            failedHandle = FailingMember(batch->host, members, batch->members);
        }
    }
    if (status == kOk) StartNotingJournalSyncs();
    if (status != kOk) {
        if (!sqlite3_get_autocommit(batch->host)) Exec(batch->host, "ROLLBACK");
        DetachAll(batch->host, batch->members);
        if (status == kBusy) NoteBusyMember(members, failedHandle);
        return status;
    }
    batch->depth = 1;
    batch->startChanges = sqlite3_total_changes(batch->host);
    sqlite3* host = batch->host;
    SetOpenBatch(std::move(batch));
    ForEachArchive([host](Archive& archive) {
        if (const std::string* schema = BatchSchema(archive.file())) {
            archive.JoinBatch(host, *schema);
        }
    });
    return kOk;
}

}  // namespace

int MaxBatchArchives() {
    static const int limit = [] {
        sqlite3* db = nullptr;
        int attached = 0;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            attached = sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, -1);
        }
        sqlite3_close(db);
        return 1 + attached;
    }();
    return limit;
}

int BeginBatch(const std::int32_t* handles, std::size_t count, std::int32_t& failedHandle) {
    failedHandle = 0;
    std::vector<Member> members;
    for (std::size_t i = 0; i < count; ++i) {
        Archive* archive = FindArchive(handles[i]);
        if (archive == nullptr) {
            failedHandle = handles[i];
            return FailBatch(kBadHandle);
        }
        members.push_back({archive, handles[i]});
    }
    if (members.empty()) return FailBatch(kBadHandle);
    OpenBatch* batch = TheOpenBatch();
    if (batch == nullptr) return Open(std::move(members), failedHandle);
    for (const Member& member : members) {
        if (BatchSchema(member.archive->file()) == nullptr) {
            failedHandle = member.handle;
            return FailBatch(kOutsideBatch);
        }
    }
    ++batch->depth;
    return kOk;
}

int EndBatch(bool commit) {
    OpenBatch* batch = TheOpenBatch();
    if (batch == nullptr) return kFailed;
    if (!commit) FailBatch(kFailed);
    if (--batch->depth > 0) return commit ? batch->status : kOk;
    sqlite3* host = batch->host;
    int status = batch->status;
    SettleScans(nullptr);
    // A batch that changed nothing ends without a commit, which would cost its syncs.
    const bool commits = status == kOk && sqlite3_total_changes(host) != batch->startChanges;
    if (commits) status = Commit(host);
    // Readers of another process kept the commit from its databases past the bound: the host's
    // archive is named for them.
    if (commits && status == kBusy) {
        NotingBusy(kBusy, {});
        ForEachArchive([host](Archive& archive) {
            if (archive.ownConnection() == host) NotingBusy(kBusy, archive.name());
        });
    }
    if (!sqlite3_get_autocommit(host)) Exec(host, "ROLLBACK");
    MoveOnPast(host, TakeSyncedJournals(), commits && status == kOk);
    ForEachArchive([](Archive& archive) { archive.LeaveBatch(); });
    DetachAll(host, batch->members);
    SetOpenBatch(nullptr);
    gClosedHost.reset();
    return commit ? status : kOk;
}

std::unique_ptr<Archive> KeepHostAlive(std::unique_ptr<Archive> archive) {
    if (archive && archive->ownConnection() == BatchHost()) gClosedHost = std::move(archive);
    return archive;
}

}  // namespace isam::detail
