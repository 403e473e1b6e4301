#include "core/save_scope.h"

#include "core/record_lock_wait.h"

namespace core {
namespace {

// Status-check position of a counter lock that failed for a reason other than another
// workstation holding it.
constexpr int kCounterLockPosition = 9901;

}  // namespace

SaveScope::SaveScope(std::initializer_list<QString> counterLocks,
                     std::vector<std::int32_t> handles, int openArchive, int openPosition) {
    locks_.emplace(counterLocks);
    if (!locks_->granted()) {
        inUse_ = locks_->status() == isam::kBusy;
        if (!inUse_) CheckIsamStatus(kOpWrite, kArchiveCounters, kCounterLockPosition);
        return;
    }
    batch_.emplace(handles);
    if (batch_->status() != isam::kOk) {
        gIsamStatus = static_cast<std::int16_t>(batch_->status());
        CheckIsamStatus(kOpWrite, openArchive, openPosition);
        return;
    }
    started_ = true;
}

SaveScope::~SaveScope() {
    batch_.reset();  // rolls back unless committed
    locks_.reset();
    if (inUse_) ShowArchiveInUse();
    // reports_ ends last and shows the first failure held back.
}

int SaveScope::Commit(int archive, int position) {
    if (!started_ || committed_) return isam::kFailed;
    const int status = reports_.failed() ? isam::kFailed : batch_->Commit();
    committed_ = status == isam::kOk;
    if (status != isam::kOk && !reports_.failed()) {
        gIsamStatus = static_cast<std::int16_t>(status);
        CheckIsamStatus(kOpWrite, archive, position);
    }
    return status;
}

}  // namespace core
