/*
 * Passes each removal through a plan separate from the disk calls' one, so that a chosen one can
 * fail.
 */
#include "file_removals.h"

#include <cerrno>

#include "call_plan.h"

namespace isam::test {
namespace {

CallPlan gPlan;

}  // namespace

void PlanRemoval(int n, AtCall what) { gPlan.Start(n, what); }

void StopRemovals() { gPlan.on = false; }

bool RemovalHit() { return gPlan.hit; }

namespace detail {

int PlannedRemoval(int folder, const char* name, int flags, Unlinker remove) {
    return gPlan.Step(
        0, [&] { return remove(folder, name, flags); },
        [] {
            // Set together with -1, as a failing system call reports its error.
            errno = EIO;
            return -1;
        });
}

}  // namespace detail
}  // namespace isam::test
