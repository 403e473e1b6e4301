// The one wait for another workstation: for a record lock it holds, and - through the same
// limit - for an archive's database it holds (its write or its save).
//
// A record lock (VmxLock) answers at once; the program's waits try again with a short pause,
// showing the hourglass, for at most LockWaitLimit() (about ten seconds), then give up, so
// that a workstation that keeps a lock never freezes the others. The limit is the library's
// own wait for a database another process holds (isam::BusyWait()), so every wait for
// another workstation ends after it alike: the call answers isam::kBusy, nothing was
// written, and the user is told ArchiveInUseText() (core/archive_status.h; CheckIsamStatus
// tells it for kBusy). A process that dies loses its locks at once (they are
// open-file-description locks), so a crashed workstation never makes the others wait.
//
//   const std::int32_t counters = store::Handle(store::Archive::Counters);
//   if (WaitForRecordLock(counters, "iv") == isam::kBusy) ShowArchiveInUse();  // archive_status.h
#pragma once

#include <QString>
#include <chrono>
#include <cstdint>

namespace core {

// The limit, ten seconds unless set; setting it sets the library's wait too.
std::chrono::milliseconds LockWaitLimit();
// Tests shorten the limit; a zero or negative limit means one attempt.
void SetLockWaitLimit(std::chrono::milliseconds limit);

// Takes the record lock, trying again while another process holds it (or its database is
// busy) until the limit has passed - or, inside an isam::WaitBudget (a save's, see
// core/save_scope.h), until that budget is spent when that comes first (the wait is spent
// from it). Answers isam::kOk when granted,
// isam::kBusy when the limit passed, or the status of any other failure (which ends the wait at
// once). The status is also kept as the last archive status.
int WaitForRecordLock(std::int32_t handle, const QString& recordId);

}  // namespace core
