// The status of the last archive call (0 success), which the store keeps: each of its calls
// sets it, and the status check (core::CheckIsamStatus, core/archive_status.h) reports it.
// It is reached only through these calls; a caller that only reads it uses
// core::LastArchiveStatus().
#pragma once

namespace core::store {

int LastStatus();
// Sets it: the store's own calls, the check of a status that its caller holds
// (core::CheckStatus), and a caller that keeps a failure's status over the calls that clean
// up after it (core::CounterLock).
void KeepLastStatus(int status);

}  // namespace core::store
