#include "isam/stale_journal.h"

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
#include "isam/batch_judge.h"
#include "isam/batch_state.h"
#include "isam/beside_open.h"
#include "isam/busy_wait.h"
#include "isam/file_in_the_way.h"
#include "isam/folder_state.h"
#include "isam/held_folder.h"
#include "isam/live_writer.h"
#include "isam/move_on.h"
#include "isam/played_back.h"
#include "isam/scan_keeper.h"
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

// Settles the journal of the database `dataPath` on `db`: SQLite, at the first lock, plays a
// hot one back (the database synced; the journal's removal synced in its folder only where the
// setting of the connection that plays it back was made, move_on.h); the first write after
// removes one that it does not play back (of a batch that committed, or never synced). The
// writes then move the database past the commit its batch would have written (move_on.h), the
// journal's removal made durable first, so that no journal of that batch, brought back later or
// by a power cut, is ever played back into it - also not at the next open of this process,
// which would move it on again for a playback made here. Without `wait` it gives up at once
// when another process holds the database. False when the journal was not settled.
bool SettleOn(sqlite3* db, const std::string& dataPath, bool wait) {
    WaitWhenBusy(db, wait);
    bool done =
        sqlite3_exec(db, "BEGIN IMMEDIATE; COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    done = done && MoveOn(db, "main", 2, LeftJournal::MayComeBack) == kOk;
    WaitWhenBusy(db, true);
    if (done) TakePlayedBackAt(dataPath);
    return done;
}

void Settle(const std::string& dataPath, bool wait) {
    // A database that another process writes is its writer's, not left: without `wait` it is
    // not even opened (its settings would wait for the writer's commit).
    if (!wait && HeldByAnotherWriter(dataPath)) return;
    sqlite3* db = nullptr;
    if (OpenDatabase(dataPath, db) == kOk) SettleOn(db, dataPath, wait);
    sqlite3_close_v2(db);
}

std::string WithoutSuffix(const std::string& path, std::size_t suffixStart) {
    return path.substr(0, suffixStart);
}

// The path without symbolic links or relative parts, as SQLite names journals; "" when the
// file does not exist. A file of a held folder keeps its name, as SQLite keeps it
// (held_folder.h).
std::string Canonical(const std::string& path) {
    struct stat info;
    if (InHeldFolder(path)) return stat(path.c_str(), &info) == 0 ? path : std::string();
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

// Removes a file through the library's VFS, synced in its folder.
void RemoveSynced(const std::string& path) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(CountingVfs());
    if (vfs != nullptr) vfs->xDelete(vfs, path.c_str(), 1);
}

// A listing that left nothing to do (it found no super-journal, or only ones left alone for
// good) is trusted to hold until the folder's next change only once the folder has not changed
// for a while, as a file system may keep its times coarser than the changes.
constexpr time_t kSettledSeconds = 2;

std::mutex gListingsMutex;
std::map<std::string, FolderState> gListedWithout;  // folders whose listing left nothing to do

FolderState ListedWithout(const std::string& dir) {
    std::lock_guard lock(gListingsMutex);
    const auto found = gListedWithout.find(dir);
    return found != gListedWithout.end() ? found->second : FolderState{};
}

void NoteListing(const std::string& dir, const FolderState& state, bool nothingToDo) {
    std::lock_guard lock(gListingsMutex);
    if (nothingToDo && state.inode != 0 && state.changed.tv_sec + kSettledSeconds < time(nullptr)) {
        gListedWithout[dir] = state;
    } else {
        gListedWithout.erase(dir);
    }
}

// What finishing a super-journal came to.
enum class Finish {
    Done,   // its batch settled, and it removed once no journal names it
    Later,  // left for a later open: its host, or a database, held by another process
    Alone,  // left as it stands for good: no batch's, or not one of the program over the
            // archives as they are (batch_judge.h)
};

// Finishes the super-journal of a dead batch. Its host is held meanwhile (BEGIN IMMEDIATE,
// waiting as every call waits, so that two processes finishing the same batch take turns
// instead of leaving it to each other): a batch of a live process holds its host from its
// start to after its commit, so a super-journal found while the host is held belongs to a dead
// batch. Its batch is judged whole then; every journal it lists that still names it is rolled
// back, by opening its database - waiting for a process that is rolling it back already; the
// other journals it lists are settled when their database is free. It is removed once no
// journal names it (a journal that does not name it needs it for nothing).
// Whatever stands at its name that is no list of archives' journals (a pipe, a link, a folder,
// a file too large, a list naming other files), one named after an archive the folder does not
// hold, and a batch that no batch of the program can have left over the archives as they are,
// are left as they stand, and stop no open: only a journal that SQLite plays back and names it
// has it judged with a refusal (settling_names.h), and only that archive's open stops.
// Without `wait` a host that another process holds is left alone. With `leaveHeld` too, seen so
// without waiting and without opening it (live_writer.h): a live batch, or another process
// finishing this one - only the batch of the caller's own journal is waited for.
Finish FinishSuperJournal(const std::string& superPath, bool wait, bool leaveHeld) {
    const std::size_t mark = superPath.rfind(kSuperJournalMark);
    SuperJournalList list;
    if (mark == std::string::npos || !ListedAt(superPath, list)) return Finish::Alone;
    const std::string hostPath = WithoutSuffix(superPath, mark);
    if (InThisProcessBatch(hostPath) || (leaveHeld && HeldByAnotherWriter(hostPath)))
        return Finish::Later;
    sqlite3* host = nullptr;
    if (const int opened = OpenDatabase(hostPath, host); opened != kOk) {
        sqlite3_close_v2(host);
        return opened == kBusy ? Finish::Later : Finish::Alone;
    }
    WaitWhenBusy(host, wait);
    Finish finish = Finish::Later;
    // Opening the host rolled back its own journal, when that one was hot and its batch judged
    // fit. Read again under the host's lock: what another process left of it meanwhile.
    if (sqlite3_exec(host, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (TakeRefusedOpen()) finish = Finish::Alone;
    } else if (!ListedAt(superPath, list) || !JudgeBatch(superPath, list).fits) {
        finish = Finish::Alone;
    } else {
        const std::string super = Canonical(superPath);
        const std::string hostData = Canonical(hostPath);
        bool named = false;
        for (const std::string& journal : list.journals) {
            const std::string dataPath =
                WithoutSuffix(journal, journal.size() - (sizeof kJournalEnding - 1));
            if (!Exists(journal) || Canonical(dataPath) == hostData) continue;
            const bool names = Names(journal, super);
            Settle(dataPath, names);
            named = named || (names && Names(journal, super));
        }
        if (!named) RemoveSynced(superPath);
        finish = named ? Finish::Later : Finish::Done;
        // The host, when it had a journal of the batch (played back on its open, or cold and
        // still there), is settled as every database of the batch (SettleOn).
        if (sqlite3_exec(host, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK &&
            (TakePlayedBackAt(hostPath) || Exists(hostPath + kJournalEnding)))
            SettleOn(host, hostPath, wait);
    }
    if (!sqlite3_get_autocommit(host)) sqlite3_exec(host, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(host);
    // A refusal met on the way stops nothing here.
    ForgetRefusedOpen();
    return finish;
}

// Finishes each of `supers` in turn, leaving those whose host another process holds: true when
// each was left alone for good.
bool FinishSuperJournals(const std::set<std::string>& supers, bool wait) {
    bool alone = true;
    for (const std::string& super : supers)
        alone = FinishSuperJournal(super, wait, true) == Finish::Alone && alone;
    return alone;
}

// The super-journals in the folder of `path` (named after an archive's database: any other file
// is left as it stands, super_journal_name.h); with `changedSince`, none unless the folder
// changed since the last listing of it (by this process) that left nothing to do.
SuperJournalsFound SuperJournalsBeside(const std::string& path, bool changedSince = false) {
    SuperJournalsFound found;
    const std::size_t slash = path.rfind('/');
    found.folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    if (!StateOf(found.folder, found.listed)) found.listed = {};
    if (changedSince && found.listed.inode != 0 && found.listed == ListedWithout(found.folder))
        return found;
    if (!SuperJournalsInFolderOf(path, found.paths)) return found;
    if (changedSince && found.paths.empty()) NoteListing(found.folder, found.listed, true);
    return found;
}

}  // namespace

int ClearStaleJournal(sqlite3* db, const std::string& dataPath) {
    const std::string journal = dataPath + kJournalEnding;
    const std::string named = SuperJournalNamedBy(journal);
    // A journal naming a file that is not named as a super-journal stops the open here, named,
    // before SQLite or the clean-up below opens that file.
    if (!named.empty() && RefusedSuperJournal(journal, named)) return kFileInTheWay;
    // So does a journal that no batch of the program can have left over the archives as they
    // are, judged with its batch (also one that SQLite would not play back, which the settling
    // would remove): every file of the batch named, and left as it stands.
    if (RefusedAsOlderState(journal)) return kFileInTheWay;
    // And a journal that is no regular file of its own.
    if (!SettleOn(db, dataPath, false) && TakeRefusedOpen()) return kFileInTheWay;
    // The super-journal of this journal's batch is finished, waiting for a process that
    // finishes it already (within the thread's bound); the others beside it are left while
    // another process holds their host: this archive needs none of them.
    std::set<std::string> supers = SuperJournalsBeside(dataPath).paths;
    if (!named.empty()) {
        const std::string own = InFolderOf(journal, named);
        supers.erase(own);
        FinishSuperJournal(own, true, false);
    }
    FinishSuperJournals(supers, true);
    return kOk;
}

SuperJournalsFound LeftSuperJournals(const std::string& dataPath) {
    return SuperJournalsBeside(dataPath, true);
}

namespace {

// The super-journals that writers that died left beside the database `dataPath`, finished.
int SettleLeftSuperJournals(const std::string& dataPath) {
    if (const SuperJournalsFound left = LeftSuperJournals(dataPath); !left.empty()) {
        SettleScans(nullptr);
        return FinishLeftSuperJournals(left);
    }
    return kOk;
}

}  // namespace

int SettleLeftWrites(sqlite3* db, const std::string& dataPath, bool playedBack) {
    if (playedBack || Exists(dataPath + kJournalEnding)) {
        // The journal of this process's open batch is its own; that of another process that
        // holds the database is that process's - a live writer's, or one it is settling:
        // neither judged nor settled, it is waited for as any writer is (kBusy), and looked at
        // again.
        if (!playedBack && InThisProcessBatch(dataPath)) return kOk;
        if (!playedBack && HeldByAnotherWriter(db, dataPath)) return kBusy;
        SettleScans(nullptr);
        return ClearStaleJournal(db, dataPath);
    }
    return SettleLeftSuperJournals(dataPath);
}

int SettleLeftWritesAt(const std::string& dataPath) {
    bool playedBack = TakePlayedBackAt(dataPath);
    // Without a journal only super-journals can be left beside it. A journal that stands at a
    // second look was made since by a writer that is now at work: never settled here (nor on a
    // connection that this call has not opened).
    if (!playedBack && !Exists(dataPath + kJournalEnding)) return SettleLeftSuperJournals(dataPath);
    // A journal of another process that holds the database is left to it, the database not even
    // opened (its settings would wait for the commit): read as that writer lets it be read (a
    // hot journal is played back before any process takes the database to write it).
    if (!playedBack && HeldByAnotherWriter(dataPath)) return kOk;
    sqlite3* db = nullptr;
    int status = OpenDatabase(dataPath, db);
    // A journal that SQLite played back meanwhile is settled all the same.
    if (status == kOk)
        status = SettleLeftWrites(db, dataPath, TakePlayedBackAt(dataPath) || playedBack);
    sqlite3_close_v2(db);
    return status;
}

int FinishLeftSuperJournals(const SuperJournalsFound& found) {
    // A folder whose super-journals are all left alone for good is not listed again until it
    // changes.
    if (FinishSuperJournals(found.paths, false)) NoteListing(found.folder, found.listed, true);
    return kOk;
}

}  // namespace isam::detail
