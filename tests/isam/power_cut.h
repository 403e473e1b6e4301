// A power cut, for the tests of what the disk holds after one: from the plan's start every
// change the process makes to a file or to a folder's entries is kept in memory with what it
// changed, until a sync makes it durable; at the planned sync every change not yet durable is
// undone and the process ends, so that the files hold what a disk holds after the power went
// at that moment. A sweep cuts the power at each sync of an operation in turn, in a forked
// child (the cut ends the process, as the kill sweeps do):
//
//     for (int n = 1;; ++n) {
//         ChildProcess op([&](ChildProcess& self) {
//             isam::test::PlanPowerCut(n);  // or PlanDiskCall(n, AtCall::CutPower)
//             ... the operation ...
//             self.Send(1);  // not cut: the operation syncs fewer than n times
//         });
//         const bool cut = op.Receive() == ChildProcess::kGone;
//         op.Wait();
//         ... the next open, and the operation asked again ...
//         if (!cut) break;
//     }
//
// The syncs counted are every fsync, fdatasync, syncfs and sync the process asks, from any
// thread, of a file or a folder (SQLite's of a database, a journal and their folder, the
// library's of a layout file, a marker and a folder); the n-th is not made: the power goes
// instead.
//
// What the disk keeps, in this model:
//  - A file's bytes: each write and truncation (write, pwrite, ftruncate, an open with O_TRUNC)
//    is kept once the file is synced (fsync or fdatasync on any of its descriptors, syncfs of
//    its file system, sync); the cut puts back the bytes and the size the file had before each
//    one not yet kept, newest first. No write is kept in part: SQLite's journals are written to
//    be read whatever part of an unsynced write a disk kept; this model tries the case in
//    which the disk kept none of them.
//  - A folder's entries: each file made in it (an open with O_CREAT that made the file, a
//    link), removed from it (unlink) or renamed into or out of it is kept once the folder is
//    synced (fsync or fdatasync of the folder; a rename between two folders by the sync of
//    either, which one journal transaction of ext4 holds; syncfs; sync); the cut undoes each
//    one not yet kept, newest first, after the files' bytes: a file removed comes back with the
//    bytes it had kept, a rename goes back (the file it replaced back too), a file made goes.
//    That is what POSIX promises, and what SQLite assumes: it syncs a folder where it needs an
//    entry kept (a journal's creation, a super-journal's removal, and at synchronous=EXTRA a
//    journal's removal), and a batch at FULL leaves the removals of its journals unsynced,
//    the super-journal's synced removal being its commit point. A file system may keep more:
//    ext4 commits a folder's earlier changes with any later sync that commits its journal
//    (not a page's fdatasync), and a network share (NFS, SMB) makes them on the server as
//    they are made. The states in which some of a folder's unsynced changes are kept and
//    others lost are not tried here.
//  - Not modelled, kept as made: folders made or removed (mkdir, rmdir), entries other than
//    regular files (links, pipes), renames that exchange two names, writes through C streams
//    (fopen, fwrite) or memory maps, and what other processes change.
//
// The files whose bytes changed stay open in the process until it ends (closing a descriptor
// drops the process's locks on its file, SQLite's among them); a file removed is read whole
// then, as the disk kept it, and closed. Plan a power cut in a forked child.
#pragma once

#include <functional>

namespace isam::test {

// From now on every change to a file or a folder is kept with what it changed, and the
// `n`-th sync from now (1 = the next) cuts the power; starts the count of syncs.
void PlanPowerCut(int n);
// Ends the plan: what was changed stays as it is, nothing is undone.
void StopPowerCut();
// The syncs counted since the plan's start.
int SyncsCounted();

// A stop instead of a cut, for the tests of what other workstations meet while a writer is
// stopped in the middle of its work (a machine that froze, a share that stalled), its locks
// held: the `n`-th sync from now (1 = the next), counted as a cut counts them, first runs
// `stop` - a child tells its test and waits there until it is let go on - and is then made as
// any; nothing is kept or undone. Starts the count; n <= 0 plans nothing.
void PlanStopAtSync(int n, std::function<void()> stop);

}  // namespace isam::test
