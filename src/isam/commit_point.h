// Whether a commit that answered a failure had already passed its commit point.
//
// A commit over several databases is made durable by removing its super-journal, the removal
// synced in its folder; a commit of one database (synchronous=EXTRA) by removing its journal
// the same way. When that removal happens but reports an error, or the sync of the folder
// after it fails, SQLite answers the error and rolls back - yet a journal whose super-journal
// is gone is not played back, and a database whose journal is gone keeps what it holds: the
// disk holds the whole commit, whatever the answer. So the library watches its commit: the
// VFS (sync_count.h) tells it of every call that failed and of every removal synced in its
// folder, and a commit whose first such removal took its file away before any call had failed
// passed its commit point; otherwise (a failure before, or the file still there) SQLite
// rolled it back, now or at the next read of its databases.
//
// The journals a batch syncs are noted too, from its start to its end (its commit, or a cache
// that SQLite spills before it): from its sync on, a journal is one that SQLite plays back,
// which a copy of the folder taken then may hold (move_on.h).
//
// Every function here is called by the thread that runs the commit, under the library mutex.
#pragma once

#include <string>
#include <vector>

namespace isam::detail {

// Watches the disk calls of this thread for its life: one commit's.
class CommitWatch {
public:
    CommitWatch();
    ~CommitWatch();
    CommitWatch(const CommitWatch&) = delete;
    CommitWatch& operator=(const CommitWatch&) = delete;

    // True when the commit point was passed (see above), whatever the commit answered.
    bool passed() const;
    // The file whose removal was the commit point ("" before it).
    const std::string& removed() const;
};

// Called by the VFS for each call it makes while a commit is watched: `rc` its answer; for a
// removal, `path` and whether it was to be synced in its folder.
void NoteDiskCall(int rc);
void NoteRemoval(const char* path, bool syncFolder, int rc);
// Starts noting the journals this thread syncs; TakeSyncedJournals ends it and answers them
// (as SQLite names them, each once).
void StartNotingJournalSyncs();
std::vector<std::string> TakeSyncedJournals();
// Called by the VFS for each sync of a database's journal that succeeded.
void NoteJournalSynced(const char* path);

}  // namespace isam::detail
