// The plan of the counted disk calls (disk_calls.h) and of the removals of files
// (file_removals.h): the calls are counted from the plan's start, and the n-th does what the
// plan says instead of what it would.
#pragma once

#include <signal.h>

#include <functional>
#include <utility>

#include "disk_calls.h"

namespace isam::test {

struct CallPlan {
    bool on = false;
    int at = 0;
    int seen = 0;
    AtCall what = AtCall::Refuse;
    bool hit = false;
    std::function<void()> first;  // run at the planned call, before it

    void Start(int n, AtCall planned, std::function<void()> before = {}) {
        *this = CallPlan{true, n, 0, planned, false, std::move(before)};
    }

    // Runs one counted call (`call`, answering `ok` when it succeeded) as planned; a call that
    // fails answers `failed()`.
    template <class Call, class Failed>
    int Step(int ok, Call call, Failed failed) {
        if (!on || ++seen != at) return call();
        hit = true;
        if (first) first();
        if (what == AtCall::Do) return call();
        if (what == AtCall::Refuse) return failed();
        if (what == AtCall::KillBeforeDoing) raise(SIGKILL);
        const int done = call();
        if (what == AtCall::KillAfterDoing) raise(SIGKILL);
        return done == ok ? failed() : done;
    }
};

}  // namespace isam::test
