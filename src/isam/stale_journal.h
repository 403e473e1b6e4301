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

namespace isam::detail {

// Called on opening the database `dataPath` (on connection `db`) when its journal exists, or
// when SQLite played one back at the connection's first read (played_back.h).
//  - A journal that holds the old pages is rolled back by SQLite on the first read; one that
//    does not (the writer died before writing it, or after its commit point) is ignored by
//    SQLite but stays on disk: a write that changes nothing visible (user_version is not
//    used) removes it. A second such write moves the database past the commit of the
//    journal's batch, so that the journal, brought back later from an older copy of the
//    folder, never matches it (journal_state.h); every database the super-journals list, and
//    their host, is moved on the same way. A journal of an older state stops the open here,
//    named with its super-journal (kFileInTheWay), with nothing rolled back or removed.
//  - Then the super-journals of dead batches - the one this journal names and those in the
//    same folder - are finished: every database they list is rolled back the same way, and
//    the super-journal is removed once none of those journals is left.
// When another process is writing one of these databases, that database and its batch are
// left alone (its next open or read settles them).
// kOk, or kFileInTheWay for a journal that is not a regular file with one name or that names
// a file that is not named as a super-journal (super_journal_name.h), or a super-journal that
// is not one within kSuperJournalLimit (LastFileInTheWay names it): the open stops there.
int ClearStaleJournal(sqlite3* db, const std::string& dataPath);

// On opening the database `dataPath` when it has no journal: the super-journals beside it
// (LeftSuperJournals) are finished as above (FinishLeftSuperJournals) - above all one that no
// journal names any more (its clean-up died after removing the last of them), which nothing
// else would remove. A super-journal whose host another process holds (a live batch's, or one
// being finished) is left to a later open. The folder is listed only when it changed since a
// listing of it that found none, so that an open mostly costs one stat of the folder more.
// kOk, or kFileInTheWay as ClearStaleJournal.
std::set<std::string> LeftSuperJournals(const std::string& dataPath);
int FinishLeftSuperJournals(const std::set<std::string>& superJournals);

}  // namespace isam::detail
