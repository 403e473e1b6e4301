#include "file_removals.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "call_plan.h"

namespace isam::test {
namespace {

CallPlan gPlan;

// One removal as planned; a failing one answers an I/O error.
int Step(int folder, const char* name, int flags) {
    return gPlan.Step(
        0, [&] { return static_cast<int>(syscall(SYS_unlinkat, folder, name, flags)); },
        [] {
            errno = EIO;
            return -1;
        });
}

}  // namespace

void PlanRemoval(int n, AtCall what) { gPlan.Start(n, what); }

void StopRemovals() { gPlan.on = false; }

bool RemovalHit() { return gPlan.hit; }

}  // namespace isam::test

// The program's removals, and those of the libraries it uses, come here instead of the C
// library's.
extern "C" int unlink(const char* name) noexcept { return isam::test::Step(AT_FDCWD, name, 0); }

extern "C" int unlinkat(int folder, const char* name, int flags) noexcept {
    return isam::test::Step(folder, name, flags);
}
