/*
 * Hands each call on to core's record locks and returns their status as is.
 */
#include "core/store/record_locks.h"

#include "core/store/archive_access.h"

namespace core::store {

int TryLock(std::int32_t handle, const QString& id) { return core::LockRecord(handle, id); }

int Unlock(std::int32_t handle, const QString& id) { return core::UnlockRecord(handle, id); }

}  // namespace core::store
