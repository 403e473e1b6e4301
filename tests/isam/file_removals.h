// The removals of files that the program makes itself - an archive's kill, a plain file's
// removal - counted, and one of them made to fail or to end the process, as the library's VFS
// calls are (disk_calls.h, which does not see them):
//
//     PlanRemoval(n, AtCall::KillAfterDoing);  // in a forked child, for a kill
//     ... the operation ...
//     const bool hit = RemovalHit();
//     StopRemovals();
//
// Every unlink and unlinkat of the process is counted while a plan is on, SQLite's removal of
// a journal among them; without a plan they are made as the system makes them. They come
// through the power cut's layer of the system's calls (power_cut.cpp), which keeps what a
// removal removed while a power cut is planned.
#pragma once

#include "disk_calls.h"

namespace isam::test {

// The n-th removal from now (1 = the next) does `what`; starts the count.
void PlanRemoval(int n, AtCall what);
// Ends the plan and the count.
void StopRemovals();
// True once the planned removal came.
bool RemovalHit();

}  // namespace isam::test

namespace isam::test::detail {

// The removal of `name` in `folder` (unlinkat's arguments) as the plan says, made by `remove`
// when it is made.
using Unlinker = int (*)(int folder, const char* name, int flags);
int PlannedRemoval(int folder, const char* name, int flags, Unlinker remove);

}  // namespace isam::test::detail
