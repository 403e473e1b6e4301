// Whether another process is writing a database at this moment, found without waiting for it.
//
// SQLite's writer takes the database's write lock (RESERVED) at the start of its write - a
// batch at BEGIN IMMEDIATE, on every archive it covers - and keeps it until its write or its
// commit has ended; a process that dies loses it at once. So a journal or a super-journal
// beside a database that another process holds so is a live writer's (or one that a process
// settling a dead batch is working on), never one a dead writer left: it is waited for as any
// writer is, and never settled. The look takes no lock and never waits: it asks SQLite's own
// file of the database whether another process holds that lock (a descriptor of our own,
// opened and closed on the file, would let go of this process's locks on it).
//
// Called with the library mutex held.
#pragma once

#include <sqlite3.h>

#include <string>

namespace isam::detail {

// True when this process's open batch covers the database `dataPath` (its host, then, is
// alive).
bool InThisProcessBatch(const std::string& dataPath);

// True when a process other than this one holds the write lock of the database `dataPath`.
// The process's own open batch is no other process's; a database that cannot be opened (gone,
// refused) is held by nobody.
bool HeldByAnotherWriter(const std::string& dataPath);

// The same for the main database of the connection `db`, which holds no write of its own.
bool HeldByAnotherWriter(sqlite3* db, const std::string& dataPath);

}  // namespace isam::detail
