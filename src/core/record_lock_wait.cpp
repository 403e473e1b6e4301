/*
 * Tries a record lock once and, while it is held, retries between short pauses until it is
 * granted, another status comes back, the deadline passes or waiting is stopped.
 */
#include "core/record_lock_wait.h"

#include "core/store/last_status.h"
#include "core/store/record_locks.h"
#include "core/wait_cursor.h"
#include "isam/busy_archive.h"
#include "isam/isam.h"
#include "isam/wait_budget.h"

namespace core {
namespace {

constexpr std::chrono::milliseconds kPause{5};

// Both statuses mean "try again"; any other ends the wait.
bool HeldElsewhere(int status) { return status == isam::kNotFound || status == isam::kBusy; }

}  // namespace

std::chrono::milliseconds LockWaitLimit() { return isam::BusyWait(); }
void SetLockWaitLimit(std::chrono::milliseconds limit) { isam::SetBusyWait(limit); }

int WaitForRecordLock(std::int32_t handle, const QString& recordId) {
    int status = store::TryLock(handle, recordId);
    if (!HeldElsewhere(status)) return status;
    const WaitCursor hourglass;
    // Within a save, what is left of the save's one bound (isam::WaitBudget).
    const auto start = std::chrono::steady_clock::now();
    // Fixed before the loop: with nothing left the deadline is already reached, so the first
    // attempt stays the only one.
    const auto deadline = start + isam::WaitLeft();
    while (HeldElsewhere(status) && std::chrono::steady_clock::now() < deadline &&
           !isam::WaitingStopped()) {
        isam::PauseWaiting(kPause);
        status = store::TryLock(handle, recordId);
    }
    // Charged whether or not the lock was granted.
    isam::SpendWaiting(std::chrono::steady_clock::now() - start);
    if (HeldElsewhere(status)) {
        // Turns a last kNotFound into kBusy, so callers test one status.
        status = isam::kBusy;
        isam::NoteBusyHandle(handle);
    }
    store::KeepLastStatus(status);
    return status;
}

}  // namespace core
