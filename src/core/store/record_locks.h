// A record's lock on an archive's handle, taken in one attempt: the hold of another
// workstation on a counter, or a lock kept around a piece of work. The waits that try again
// with the hourglass are core/record_lock_wait.h.
//
//   const store::ArchiveByName counters(name, kArchiveCounters, {});
//   if (store::TryLock(counters.handle(), "iv") != isam::kOk) ...   // held elsewhere
#pragma once

#include <QString>
#include <cstdint>

namespace core::store {

// Locks the record of `id` on `handle` at once: isam::kOk, or isam::kNotFound while another
// handle holds it. The lock goes with the handle's close.
int TryLock(std::int32_t handle, const QString& id);
// Releases the lock of `id` that `handle` holds.
int Unlock(std::int32_t handle, const QString& id);

}  // namespace core::store
