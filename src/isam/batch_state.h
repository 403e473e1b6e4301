// The process's open batch: one write transaction over the database files of one or more
// archives, held on one connection.
//
// The host is the own connection of an archive whose database file has the lowest identity
// (device, inode) among the batch's files; the other files are attached to it as "b1",
// "b2"... in ascending identity. BEGIN IMMEDIATE then takes the write locks of the files in
// that order in every process, so two batches over the same files never wait for each other
// in a circle. The commit of more than one file goes through SQLite's super-journal (rollback
// journal mode): after a crash at any instant every file of the batch comes back with all of
// its writes or none.
//
// While the batch is open every handle on a covered file routes its statements through the
// host (Archive::JoinBatch), whichever handle the batch was opened with, and a write on a
// file the batch does not cover is refused with kOutsideBatch. The first failure of a call
// inside the batch is kept: later writes answer it without writing and the end rolls back.
//
// Every function here is called with the library mutex held.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "isam/archive_files.h"
// What the archives ask of the open batch, which BeginBatch and EndBatch fill and clear.
#include "isam/open_batch.h"

namespace isam::detail {

class Archive;

// Opens a batch over the archives of `handles`, or joins the open one as a nested scope
// when it covers all of them (kOutsideBatch when it does not; the open batch then fails).
// When one archive made it fail (a handle not open, a database that cannot be attached or
// written), that archive's handle goes into `failedHandle`.
int BeginBatch(const std::int32_t* handles, std::size_t count, std::int32_t& failedHandle);
// Ends a scope: the outermost commits (when `commit` and nothing failed) or rolls back.
// An inner scope ended without commit makes the whole batch fail. Answers the first failure
// of the batch (kOk for a scope ended without commit).
int EndBatch(bool commit);

// Called before an archive is destroyed (close, or open again onto its handle): when its
// connection hosts the open batch, the batch keeps the archive until it ends.
std::unique_ptr<Archive> KeepHostAlive(std::unique_ptr<Archive> archive);

// The largest number of archives one batch can cover on this SQLite: the main database and
// SQLite's limit of attached databases (10 in Debian's build, so 11 archives).
int MaxBatchArchives();

}  // namespace isam::detail
