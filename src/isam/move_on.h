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
// without a sync of its own (synchronous=OFF): it changes only the change counter (and the
// counter the version is valid for, beside it in the first sector), so that whatever of it a
// crash keeps on disk, the database is whole. A journal that stands beside the database (one
// SQLite did not play back) goes with the first write, made with it as every write is.
//
// The file is synced once after the last write, before anything goes on: the next batch's
// journal records page 1 as moved on and is synced before the database is, so a move-on lost to
// a power cut would leave the database behind that journal, which the judge then refuses as an
// older state. And the journal of the batch moved past must not come back beside the database
// moved on, where it would be refused the same way: where its removal may not be durable yet
// (SQLite removed it without syncing its folder, or the first write removed it), the folder is
// synced before the file.
#pragma once

#include <sqlite3.h>

#include <string>

namespace isam::detail {

// Whether the journal of the batch moved past may still come back beside the database after a
// power cut: not after a commit (its removal, or its super-journal's, is the commit point,
// synced in its folder) nor after a creation's commit; possibly after a playback or a rollback,
// as SQLite removes the journal without syncing its folder at a batch's synchronous setting,
// and where it plays a hot journal back while a connection's settings are made (the setting of
// synchronous itself reads the database first).
enum class LeftJournal { Gone, MayComeBack };

// Makes `writes` writes to the database `schema` of `db` ("main", or an attached one's name),
// each its own transaction, then syncs its folder (when the journal may come back, or one stood
// beside it) and its file, as above; `db`'s settings and its waiting for other processes
// are kept. kOk when every one was made and synced, else the status of the first that failed.
int MoveOn(sqlite3* db, const std::string& schema, int writes, LeftJournal left);

}  // namespace isam::detail
