// The library's disk calls, counted, and one of them made to fail or to end the process, for
// tests of what a commit or a clean-up leaves at each of its steps:
//
//     DiskCallShim shim;  // before the archives are opened: their files are counted
//     for (int n = 1;; ++n) {
//         ... open fresh archives, write in a batch ...
//         PlanDiskCall(n, AtCall::FailAfterDoing);
//         const int status = batch.Commit();
//         const bool hit = DiskCallHit();
//         StopDiskCalls();
//         ... compare `status` with what is on disk ...
//         if (!hit) break;
//     }
//
// A planned call may first run something of the test's, as if the process were held there while
// another does it (a copier reading the folder):
//
//     PlanDiskCall(n, AtCall::Do, [&] { copied = CopyOfTheFolder(); });
//
// The calls counted are those that change the disk, made by the library's VFS through the
// system's default one (under it, so that the library sees what a failing disk would show): a
// file's write, sync and truncation, the creation of a file and the removal of one.
//
// A power cut at each sync of an operation is planned the same way, in a forked child (the
// child runners of the tests of other folders take it as one more way to stop):
//
//     PlanDiskCall(n, AtCall::CutPower);  // the n-th sync from now cuts the power
//
// There the syncs counted are every one the process asks of a file or a folder, the library's
// own and SQLite's, and the disk keeps what power_cut.h says.
//
// Every moment between two calls of the default VFS is reached the same way, the calls that
// only look counted too - a name made full, a look at a file, an open, a removal, and every
// call on an open file (its reads, locks, size, controls): the n-th, from any thread, first
// runs what the test does there, as another user of the folder would at that moment:
//
//     PlanAnyCall(n, [&] { SwapTheFolderForALink(); });
//     ... the work ...
//     const bool hit = AnyCallHit();
//     PlanAnyCall(0, {});
#pragma once

#include <functional>

namespace isam::test {

enum class AtCall {
    Do,               // does it, as an unplanned call
    Refuse,           // answers an I/O error without doing it
    FailAfterDoing,   // does it, then answers an I/O error (a removal made, its folder's sync
                      // failed)
    KillAfterDoing,   // does it, then the process is killed
    KillBeforeDoing,  // the process is killed before it does it
    CutPower,         // counts syncs instead of disk calls: at the n-th, the power is cut
                      // (power_cut.h), in a forked child
};

// Wraps the default VFS while it lives: files opened meanwhile are counted (for their life).
class DiskCallShim {
public:
    DiskCallShim();
    ~DiskCallShim();
    DiskCallShim(const DiskCallShim&) = delete;
    DiskCallShim& operator=(const DiskCallShim&) = delete;
};
// The n-th disk call from now (1 = the next) runs `first` (when given), then does `what`; starts
// the count.
void PlanDiskCall(int n, AtCall what, std::function<void()> first = {});
// Ends the plan and the count.
void StopDiskCalls();
// True once the planned call came.
bool DiskCallHit();

// The n-th call of the default VFS from now, of any kind (1 = the next; 0 ends the plan),
// runs `first` before it is made; starts the count.
void PlanAnyCall(int n, std::function<void()> first);
// True once the call planned by PlanAnyCall came.
bool AnyCallHit();

}  // namespace isam::test
