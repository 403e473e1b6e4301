// What a writer that died leaves beside a database, and how an open clears it.
//
// A single-archive writer leaves NAME.ISD-journal. A batch over several archives (see
// batch_state.h) leaves a journal beside each database it wrote and, when it died during its
// commit, a super-journal HOST.ISD-mjNNNNNN9NN beside the database of its host that lists
// those journals. The super-journal is the batch's commit point: while it exists the batch
// did not commit, and every journal of the batch is rolled back; once it is gone, the journals
// that named it are left-overs of a committed batch and SQLite ignores them. The names a
// journal and a super-journal hold are full paths as their writer reached the folder: each is
// taken by its file name in the folder of the file that holds it (super_journal_name.h).
#pragma once

#include <sqlite3.h>

#include <set>
#include <string>

#include "isam/folder_state.h"

namespace isam::detail {

// Called on opening the database `dataPath` (on connection `db`) when its journal exists, or
// when SQLite played one back at the connection's first read (played_back.h).
//  - A journal is judged first, with its batch (batch_judge.h): one that no batch of the
//    program can have left over the archives as they are (an older copy of the folder's files
//    brought back, or a file made up) stops the open here, every file of its batch named
//    (kFileInTheWay, FileInTheWay::What::OlderState), with nothing rolled back, written or
//    removed; so does a journal naming a file that is not named as a super-journal
//    (super_journal_name.h), or one that is no regular file with one name.
//  - A journal that holds the old pages is rolled back by SQLite on the first lock; one that
//    does not (the writer died before syncing it, or after its commit point) is ignored by
//    SQLite but stays on disk: a write that changes nothing visible removes it. The database
//    is then moved on past the commit of the journal's batch (move_on.h), so that the
//    journal, brought back later from an older copy of the folder, never fits it.
//  - Then the super-journals of dead batches - the one this journal names and those in the
//    same folder - are finished: every database they list is settled the same way, and the
//    super-journal is removed once none of those journals is left. What stands at a
//    super-journal's name and is no batch's, or is a batch that no batch of the program can
//    have left, is left as it stands and stops nothing.
// When another process is writing one of these databases, that database and its batch are
// left alone (its next open or read settles them), found so without waiting for it
// (live_writer.h); only the super-journal this journal names is waited for, within the
// thread's bound, while another process finishes it. kOk, or kFileInTheWay (LastFileInTheWay
// names it) as above: the open stops there.
int ClearStaleJournal(sqlite3* db, const std::string& dataPath);

// The super-journals beside a database as a listing of its folder found them.
struct SuperJournalsFound {
    std::set<std::string> paths;
    std::string folder;
    FolderState listed;  // the folder as it was before the listing
    bool empty() const { return paths.empty(); }
};

// On opening the database `dataPath` when it has no journal: the super-journals beside it
// (LeftSuperJournals) are finished as above (FinishLeftSuperJournals) - above all one that no
// journal names any more (its clean-up died after removing the last of them), which nothing
// else would remove. A super-journal whose host another process holds (a live batch's, or one
// being finished) is left to a later open, seen so without waiting or opening the host
// (live_writer.h). The folder is listed only when it changed since a
// listing of it that left nothing to do (none found, or only files left alone for good), so
// that an open mostly costs one stat of the folder more. Always kOk: nothing found there stops
// the open.
SuperJournalsFound LeftSuperJournals(const std::string& dataPath);
int FinishLeftSuperJournals(const SuperJournalsFound& found);

// The one settling of what writers that died left at the database `dataPath`, done by whatever
// touches the archive first - its open, the backup's snapshot, the rebuild, the copy, the
// checks - before it reads, copies or replaces the database: its journal (or one that SQLite
// played back at the connection's first read: `playedBack`, played_back.h) cleared with its
// whole batch (ClearStaleJournal), else the super-journals beside it finished
// (FinishLeftSuperJournals). So a batch cut at any point is settled whole - played back into
// every archive it wrote, or seen committed - or, refused, left as it stands for the next open;
// never one archive of it alone, and never a database replaced under a journal of its batch.
// On `db`, the database's own connection. Called with the library mutex held: this process's
// scans are settled first (scan_keeper.h), as they would keep the journals from being cleared.
// kOk, or kFileInTheWay (LastFileInTheWay names it) when the batch is refused: nothing of the
// archive may be read then. A journal beside a database that another process holds
// (live_writer.h) is that process's - a live writer's, or one it is settling: neither judged nor
// settled, it answers kBusy at once, for the open to wait for it as for any writer and look
// again.
int SettleLeftWrites(sqlite3* db, const std::string& dataPath, bool playedBack);
// The same for a caller without a connection of the database, which only reads or copies it:
// one is opened (with the library's settings, OpenDatabase) only when something is left there
// that no other process holds. A journal another process holds is left to it, and kOk: the
// database is read as that writer lets it be read (a hot journal is played back by SQLite
// before any process takes the database to write it).
int SettleLeftWritesAt(const std::string& dataPath);

}  // namespace isam::detail
