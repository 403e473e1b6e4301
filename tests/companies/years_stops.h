// An operation of the company and year tests run as another workstation - a forked child on
// connections of its own - stopped at one of the library's disk calls (tests/isam/disk_calls.h):
// killed there, or the call failing after it was done.
//
//   bool hit = false;
//   const std::int32_t result = years_test::RunStopped(n, AtCall::KillAfterDoing, &hit, [] {
//       return static_cast<std::int32_t>(OpenNextYear());
//   });
//   // ChildProcess::kGone when the child was killed; hit: whether call n came
#pragma once

#include <cstdint>

#include "core/store/archive_list.h"
#include "core/store/session_archives.h"
#include "isam/disk_calls.h"
#include "support/child_process.h"

namespace years_test {

// In a child, as another workstation: opens the session's archives on connections of its own
// (the parent's are left alone).
inline void OpenOwnSession() {
    namespace store = core::store;
    for (const store::Archive archive : {store::Archive::Companies, store::Archive::CompanyYear,
                                         store::Archive::Chart, store::Archive::Counters}) {
        store::Handle(archive) = 0;
        store::OpenForSession(archive, 0);
    }
}

// Runs `operation` (answering its result) in a child that opens the session's archives on its
// own, counted, connections and stops at disk call `n` as `what` says. Answers the result, or
// ChildProcess::kGone when the child was killed; *hit whether call n came.
template <class Operation>
std::int32_t RunStopped(int n, isam::test::AtCall what, bool* hit, Operation operation) {
    ChildProcess child([&](ChildProcess& self) {
        const isam::test::DiskCallShim shim;
        OpenOwnSession();
        isam::test::PlanDiskCall(n, what);
        const std::int32_t result = operation();
        const bool met = isam::test::DiskCallHit();
        isam::test::StopDiskCalls();
        self.Send(result);
        self.Send(met ? 1 : 0);
    });
    const std::int32_t result = child.Receive();
    *hit = result == ChildProcess::kGone || child.Receive() == 1;
    child.Wait();
    return result;
}

}  // namespace years_test
