// Moving a database past what a journal of a batch over it could fit (journal_state.h).
//
// A journal leads to its database as the batch found it and as the batch's commit left it
// (the change counter one up). Wherever the library leaves a database in one of those states -
// a batch rolled back (by the settling of a dead batch, or by a commit that failed once its
// journals were synced), a dead batch found committed, a commit just made, a database just
// created - a copy of the batch's files taken meanwhile and brought back later would be played
// back into it: into what was saved since, or over the commit itself. So the library writes it
// once more, or twice from the state the batch began on, with writes that change nothing but
// SQLite's change counter (user_version, which the library does not use, set as it is).
//
// Each of those writes is one write of page 1, made without a journal (journal_mode=OFF) and
// without syncs (synchronous=OFF): it changes only the change counter (and the counter the
// version is valid for, beside it in the first sector), so that whatever of it a crash keeps
// on disk, the database is whole. A journal that stands beside the database (one SQLite did
// not play back) goes with the first write, made with it as every write is. Where
// the database holds what its batch's journal would put back (rolled back, or created), a
// write lost to a power cut leaves a journal that leads there only to put back what is there;
// any later commit to the database syncs the file, and with it this write. Where it holds a
// commit the program answered (SyncDatabaseFile), the write is synced before the answer.
#pragma once

#include <sqlite3.h>

#include <string>

namespace isam::detail {

// Makes `writes` writes to the database `schema` of `db` ("main", or an attached one's name),
// each its own transaction, as above; `db`'s settings and its waiting for other processes are
// kept. kOk when every one was made, else the status of the first that failed.
int MoveOn(sqlite3* db, const std::string& schema, int writes);

// Syncs the database file of `schema` on `db`: what was written to it is on disk. False when
// the sync failed.
bool SyncDatabaseFile(sqlite3* db, const std::string& schema);

}  // namespace isam::detail
