// The syncs (fsync, fdatasync) that a piece of work asks of the disk, counted for tests and
// benchmarks:
//
//     isam::testing::StartSyncCount();
//     ... the work ...
//     const std::uint64_t syncs = isam::testing::SyncCount();
//
// Every connection of the library opens its database through an SQLite VFS that wraps the
// default one ("unix") and, while counting is on, counts
//  - each sync of a file (xSync);
//  - the sync of its folder that the default VFS adds to the first sync of a journal or
//    super-journal it has just created;
//  - each removal of a file that syncs its folder (xDelete with dirSync);
// and the library counts its own syncs (new archive files and their folder).
//
// The same VFS counts the transactions a piece of work opens, for the benchmarks of the
// reports: each shared lock taken on a database, which SQLite takes from no lock at the start
// of every transaction (a read, or a write's first step). A find outside a batch is one; a
// scan is one until the library settles it (scan_keeper.h), then one more as it goes on; on a
// shared folder each is a round trip. A connection that a benchmark opens on the VFS by its
// name (detail::CountingVfs()) is counted too.
//
//     isam::testing::StartReadTransactionCount();
//     ... the work ...
//     const std::uint64_t transactions = isam::testing::ReadTransactionCount();
#pragma once

#include <cstdint>

namespace isam::testing {

// Starts the count from zero and switches counting on.
void StartSyncCount();
// Switches counting off (the count stays readable).
void StopSyncCount();
// Syncs counted since StartSyncCount.
std::uint64_t SyncCount();

// Starts the count of transactions from zero and switches it on; switches it off; the count.
void StartReadTransactionCount();
void StopReadTransactionCount();
std::uint64_t ReadTransactionCount();

}  // namespace isam::testing

namespace isam::detail {

// The name of the counting VFS (registered with SQLite on the first call).
const char* CountingVfs();
// Counts one sync made by the library itself.
void CountSync();

}  // namespace isam::detail
