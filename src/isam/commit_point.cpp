#include "isam/commit_point.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace isam::detail {
namespace {

struct Watch {
    bool on = false;
    bool failedBefore = false;  // a call failed before the first synced removal
    bool removalSeen = false;
    bool gone = false;
    std::string removed;
};

thread_local Watch tWatch;

struct JournalSyncs {
    bool on = false;
    std::vector<std::string> journals;
};
thread_local JournalSyncs tJournalSyncs;

// Answers that are part of SQLite's normal work: a read past the end of a file, a lock that
// another process holds (waited for by the busy handler), a file control it does not know.
bool Fails(int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_NOTFOUND || rc == SQLITE_IOERR_SHORT_READ) return false;
    const int primary = rc & 0xFF;
    return primary != SQLITE_BUSY && primary != SQLITE_LOCKED;
}

}  // namespace

CommitWatch::CommitWatch() {
    tWatch = Watch{};
    tWatch.on = true;
}

CommitWatch::~CommitWatch() { tWatch = Watch{}; }

bool CommitWatch::passed() const {
    return tWatch.removalSeen && tWatch.gone && !tWatch.failedBefore;
}

const std::string& CommitWatch::removed() const { return tWatch.removed; }

void NoteDiskCall(int rc) {
    if (tWatch.on && !tWatch.removalSeen && Fails(rc)) tWatch.failedBefore = true;
}

void NoteRemoval(const char* path, bool syncFolder, int rc) {
    if (!tWatch.on || tWatch.removalSeen) return;
    if (!syncFolder) {
        NoteDiskCall(rc);
        return;
    }
    tWatch.removalSeen = true;
    tWatch.removed = path != nullptr ? path : "";
    tWatch.gone = path != nullptr && access(path, F_OK) != 0 && errno == ENOENT;
}

void StartNotingJournalSyncs() { tJournalSyncs = JournalSyncs{true, {}}; }

std::vector<std::string> TakeSyncedJournals() {
    std::vector<std::string> journals = std::move(tJournalSyncs.journals);
    tJournalSyncs = JournalSyncs{};
    return journals;
}

void NoteJournalSynced(const char* path) {
    std::vector<std::string>& journals = tJournalSyncs.journals;
    if (!tJournalSyncs.on || path == nullptr) return;
    if (std::find(journals.begin(), journals.end(), path) == journals.end())
        journals.emplace_back(path);
}

}  // namespace isam::detail
