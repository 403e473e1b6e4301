#include "isam/stale_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include "isam/archive_files.h"
#include "isam/batch_state.h"
#include "isam/beside_open.h"
#include "isam/busy_wait.h"
#include "isam/file_in_the_way.h"
#include "isam/folder_state.h"
#include "isam/super_journal_list.h"
#include "isam/super_journal_name.h"
#include "isam/sync_count.h"

namespace isam::detail {
namespace {

// The super-journal that a journal names as its writer reached the folder, or "" (none, or not
// readable).
std::string SuperJournalNamedBy(const std::string& journalPath) {
    // Through the one open of files beside an archive: what it refuses names nothing here, and
    // SQLite's own open of it refuses it next, named.
    int fd = -1;
    if (OpenBesideStatus(journalPath, O_RDONLY, fd) != kOk) return {};
    std::string name = SuperJournalNamed(
        lseek(fd, 0, SEEK_END), [fd](char* buffer, std::size_t amount, long long offset) {
            return pread(fd, buffer, amount, offset) == static_cast<ssize_t>(amount);
        });
    close(fd);
    return name;
}

// A write transaction on `db` that changes nothing visible (user_version is not used) but
// moves SQLite's change counter one up. False when it did not happen.
bool EmptyWrite(sqlite3* db) {
    const bool done = sqlite3_exec(db, "BEGIN IMMEDIATE; PRAGMA user_version=0; COMMIT;", nullptr,
                                   nullptr, nullptr) == SQLITE_OK;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return done;
}

// Writes that change nothing on `db`: the first rolls back a hot journal and removes a cold
// one; the second moves the database past the commit its batch would have written, so that
// no journal of that batch, brought back later, is ever played back into it
// (journal_state.h). Without `wait` it gives up at once when another process holds the
// database. False when the journal was not settled.
bool SettleOn(sqlite3* db, bool wait) {
    WaitWhenBusy(db, wait);
    const bool done = EmptyWrite(db);
    if (done) EmptyWrite(db);
    WaitWhenBusy(db, true);
    return done;
}

void Settle(const std::string& dataPath, bool wait) {
    sqlite3* db = nullptr;
    if (OpenDatabase(dataPath, db) == kOk) SettleOn(db, wait);
    sqlite3_close_v2(db);
}

constexpr std::string_view kJournalSuffix = "-journal";

std::string WithoutSuffix(const std::string& path, std::size_t suffixStart) {
    return path.substr(0, suffixStart);
}

// The path without symbolic links or relative parts, as SQLite names journals; "" when the
// file does not exist.
std::string Canonical(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return {};
    std::string canonical(resolved);
    free(resolved);
    return canonical;
}

// The super-journal that a journal names, in the journal's folder; "" for none.
std::string SuperJournalOf(const std::string& journalPath) {
    const std::string named = SuperJournalNamedBy(journalPath);
    return named.empty() ? named : InFolderOf(journalPath, named);
}

// True when the journal exists and names the super-journal `super` (a canonical path).
bool Names(const std::string& journal, const std::string& super) {
    return !super.empty() && Canonical(SuperJournalOf(journal)) == super;
}

// True when this process's open batch holds the database (its host, then, is alive).
bool InThisProcessBatch(const std::string& dataPath) {
    struct stat info;
    return stat(dataPath.c_str(), &info) == 0 &&
           BatchSchema(FileId{info.st_dev, info.st_ino}) != nullptr;
}

// Removes a file through the library's VFS, synced in its folder.
void RemoveSynced(const std::string& path) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(CountingVfs());
    if (vfs != nullptr) vfs->xDelete(vfs, path.c_str(), 1);
}

// A listing that found none is trusted to hold until the folder's next change only once the
// folder has not changed for a while, as a file system may keep its times coarser than the
// changes.
constexpr time_t kSettledSeconds = 2;

std::mutex gListingsMutex;
std::map<std::string, FolderState> gListedWithout;  // folders whose listing found none

FolderState ListedWithout(const std::string& dir) {
    std::lock_guard lock(gListingsMutex);
    const auto found = gListedWithout.find(dir);
    return found != gListedWithout.end() ? found->second : FolderState{};
}

void NoteListing(const std::string& dir, const FolderState& state, bool none) {
    std::lock_guard lock(gListingsMutex);
    if (none && state.inode != 0 && state.changed.tv_sec + kSettledSeconds < time(nullptr)) {
        gListedWithout[dir] = state;
    } else {
        gListedWithout.erase(dir);
    }
}

// Finishes the super-journal of a dead batch. Its host is held meanwhile (BEGIN IMMEDIATE,
// waiting as every call waits, so that two processes finishing the same batch take turns
// instead of leaving it to each other): a batch of a live process holds its host from its
// start to after its commit, so a super-journal found while the host is held belongs to a dead
// batch. Every journal it lists that still names it is rolled back, by opening its database -
// waiting for a process that is rolling it back already; the other journals it lists are
// settled when their database is free. It is removed once no journal names it (a journal that
// does not name it needs it for nothing).
// What stands at its name is judged first, before the host's open may roll back a journal of
// its own (super_journal_list.h): a file that lists no journal is no super-journal and is left
// alone; one refused stops here with nothing opened, rolled back or removed.
// Without `wait` a host that another process holds is left alone: a live batch, or another
// process finishing this one.
// kOk, or kFileInTheWay (nothing done) for a super-journal that ReadSuperJournal refuses.
int FinishSuperJournal(const std::string& superPath, bool wait) {
    const std::size_t mark = superPath.rfind("-mj");
    if (mark == std::string::npos) return kOk;
    SuperJournalList list;
    if (const int judged = ReadSuperJournal(superPath, list); judged != kOk)
        return judged == kFileInTheWay ? judged : kOk;
    if (list.kind != SuperJournalList::Kind::Journals) return kOk;
    const std::string hostPath = WithoutSuffix(superPath, mark);
    if (InThisProcessBatch(hostPath)) return kOk;
    sqlite3* host = nullptr;
    if (OpenDatabase(hostPath, host) != kOk) {
        sqlite3_close_v2(host);
        return kOk;
    }
    WaitWhenBusy(host, wait);
    int status = kOk;
    // Opening the host rolled back its own journal, when that one was hot. Read again under
    // the host's lock: what another process left of it meanwhile. Not read (gone, or the disk
    // failed): left as it is.
    if (sqlite3_exec(host, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
        (status = ReadSuperJournal(superPath, list)) == kOk &&
        list.kind == SuperJournalList::Kind::Journals) {
        const std::string super = Canonical(superPath);
        const std::string hostData = Canonical(hostPath);
        bool named = false;
        for (const std::string& journal : list.journals) {
            const std::string dataPath = WithoutSuffix(journal, journal.size() - kJournalSuffix.size());
            if (!Exists(journal) || Canonical(dataPath) == hostData) continue;
            const bool names = Names(journal, super);
            Settle(dataPath, names);
            named = named || (names && Names(journal, super));
        }
        if (!named) RemoveSynced(superPath);
        // The host's own journal, when it was cold, goes with this commit; the host then
        // moves on past the batch as every settled database does (SettleOn).
        if (sqlite3_exec(host, "PRAGMA user_version=0; COMMIT;", nullptr, nullptr, nullptr) ==
            SQLITE_OK)
            EmptyWrite(host);
    }
    if (!sqlite3_get_autocommit(host)) sqlite3_exec(host, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(host);
    return status == kFileInTheWay ? status : kOk;
}

// Finishes each of `supers` in turn: kOk, or the first refusal (the rest left for later).
int FinishSuperJournals(const std::set<std::string>& supers, bool wait) {
    for (const std::string& super : supers) {
        if (const int status = FinishSuperJournal(super, wait); status != kOk) return status;
    }
    return kOk;
}

// The super-journals in the folder of `path` (named after an archive's database: any other file
// is left as it stands, super_journal_name.h); with `changedSince`, none unless the folder
// changed since the last listing of it (by this process) that found none.
std::set<std::string> SuperJournalsBeside(const std::string& path, bool changedSince = false) {
    std::set<std::string> found;
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    FolderState state;
    if (changedSince && StateOf(dir, state) && state == ListedWithout(dir)) return found;
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return found;
    while (const dirent* entry = readdir(listing)) {
        if (IsSuperJournal(entry->d_name)) {
            found.insert(slash == std::string::npos ? entry->d_name : dir + entry->d_name);
        }
    }
    closedir(listing);
    if (changedSince) NoteListing(dir, state, found.empty());
    return found;
}

}  // namespace

int ClearStaleJournal(sqlite3* db, const std::string& dataPath) {
    std::set<std::string> supers = SuperJournalsBeside(dataPath);
    const std::string journal = dataPath + "-journal";
    if (const std::string named = SuperJournalNamedBy(journal); !named.empty()) {
        // A journal naming a file that is not named as a super-journal stops the open here,
        // named, before SQLite or the clean-up below opens that file.
        if (RefusedSuperJournal(journal, named)) return kFileInTheWay;
        supers.insert(InFolderOf(journal, named));
    }
    // A journal that is no regular file of its own stops the open here, named.
    if (!SettleOn(db, false) && TakeRefusedOpen()) return kFileInTheWay;
    return FinishSuperJournals(supers, true);
}

std::set<std::string> LeftSuperJournals(const std::string& dataPath) {
    return SuperJournalsBeside(dataPath, true);
}

int FinishLeftSuperJournals(const std::set<std::string>& superJournals) {
    return FinishSuperJournals(superJournals, false);
}

}  // namespace isam::detail
