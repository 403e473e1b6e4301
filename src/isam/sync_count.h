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
#pragma once

#include <cstdint>

namespace isam::testing {

// Starts the count from zero and switches counting on.
void StartSyncCount();
// Switches counting off (the count stays readable).
void StopSyncCount();
// Syncs counted since StartSyncCount.
std::uint64_t SyncCount();

}  // namespace isam::testing

namespace isam::detail {

// The name of the counting VFS (registered with SQLite on the first call).
const char* CountingVfs();
// Counts one sync made by the library itself.
void CountSync();

}  // namespace isam::detail
