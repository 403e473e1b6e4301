// An operation of another workstation, run in a forked child on connections of its own and
// stopped at one of its disk calls - the program killed before or after the call, or the call
// failing - for the tests of what such a stop leaves:
//
//     bool hit = false;
//     const std::int32_t result = RunStopped(Calls::Removals, n, AtCall::KillAfterDoing, &hit,
//         [] { return static_cast<std::int32_t>(DeleteCompanyYear("AC", "2024")); });
//     if (result == ChildProcess::kGone) ... killed
//
// The calls counted are the library's VFS calls (isam/disk_calls.h) or the removals of files
// (isam/file_removals.h): two sweeps, one over each, stop the operation at every one of its
// disk calls. With AtCall::CutPower the calls counted are the syncs of the process, and the
// stop is a power cut (isam/power_cut.h): the child ends with what the disk kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/store/archive_list.h"
#include "core/store/session_archives.h"
#include "isam/disk_calls.h"
#include "isam/file_removals.h"
#include "support/child_process.h"
#include "support/fixtures/message_recorder.h"

namespace years_test {

// In a child, as another workstation: opens the session's archives on connections of its
// own (the parent's are left alone).
inline void OpenOwnSession() {
    namespace store = core::store;
    for (const store::Archive archive : {store::Archive::Companies, store::Archive::CompanyYear,
                                         store::Archive::Chart, store::Archive::Counters}) {
        store::Handle(archive) = 0;
        store::OpenForSession(archive, 0);
    }
}

enum class Calls { Library, Removals };

// How a sweep's stop is named in its traces and its companies' names.
inline const char* StopName(isam::test::AtCall what) {
    using isam::test::AtCall;
    switch (what) {
        case AtCall::Do: return "the call done";
        case AtCall::Refuse: return "the call refused";
        case AtCall::FailAfterDoing: return "the call failing after it was done";
        case AtCall::KillAfterDoing: return "killed after the call";
        case AtCall::KillBeforeDoing: return "killed before the call";
        case AtCall::CutPower: return "the power cut at the sync";
    }
    return "";
}

// No message shown took the program's own files for those of an older copy of the data folder:
// a stop of the program, a power cut included, never leaves the books refused so.
inline void ExpectNoOlderState(const MessageRecorder& messages) {
    for (const MessageRecorder::Shown& shown : messages.shown)
        EXPECT_FALSE(shown.text.contains(QStringLiteral("stato precedente")))
            << qPrintable(shown.text);
}

// Runs `operation` (answering a 32-bit value) in a child on its own connections, whose
// disk call `n` of the kind `calls` (counted from the operation's start) does `what`. Answers
// the operation's answer, or ChildProcess::kGone when the child was killed; *hit whether call
// n came.
template <class Operation>
std::int32_t RunStopped(Calls calls, int n, isam::test::AtCall what, bool* hit,
                        Operation operation) {
    ChildProcess child([&](ChildProcess& self) {
        const isam::test::DiskCallShim shim;  // before the archives are opened
        OpenOwnSession();
        if (calls == Calls::Library)
            isam::test::PlanDiskCall(n, what);
        else
            isam::test::PlanRemoval(n, what);
        const std::int32_t result = operation();
        const bool met = calls == Calls::Library ? isam::test::DiskCallHit()
                                                 : isam::test::RemovalHit();
        isam::test::StopDiskCalls();
        isam::test::StopRemovals();
        self.Send(result);
        self.Send(met ? 1 : 0);
    });
    const std::int32_t result = child.Receive();
    *hit = result == ChildProcess::kGone || child.Receive() == 1;
    child.Wait();
    return result;
}

}  // namespace years_test
