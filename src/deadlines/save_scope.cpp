/*
 * Takes the counter locks and then begins the batch; started_ turns true only when both have
 * succeeded. The destructor ends them in the reverse order.
 */
#include "deadlines/save_scope.h"

#include "core/record_lock_wait.h"

namespace deadlines {

namespace {
// Where a batch that cannot begin is reported: no write of the save has been made.
constexpr int kBatchStartPosition = 0;
}  // namespace

SaveScope::SaveScope(std::initializer_list<QString> counterKeys,
                     std::initializer_list<std::int32_t> handles)
    : locks_(counterKeys) {
    if (!locks_.granted()) {
        busy_ = locks_.status() == isam::kBusy;
        if (!busy_) core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, kBatchStartPosition);
        return;
    }
    batch_.emplace(handles);
    if (batch_->status() != isam::kOk) {
        core::gIsamStatus = static_cast<std::int16_t>(batch_->status());
        core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, kBatchStartPosition);
        return;
    }
    started_ = true;
}

SaveScope::~SaveScope() {
    // An uncommitted batch is ended while the locks are still held, so no other holder of the
    // locks can come in between.
    batch_.reset();
    locks_.Release();
    if (busy_) core::ShowArchiveInUse();
}

int SaveScope::Commit(int archive, int position) {
    // Without a batch, as after a refused lock, the answer is kFailed and is checked like any
    // failed commit.
    const int status = batch_ ? batch_->Commit() : isam::kFailed;
    if (status != isam::kOk) {
        core::gIsamStatus = static_cast<std::int16_t>(status);
        core::CheckIsamStatus(core::kOpWrite, archive, position);
    }
    return status;
}

}  // namespace deadlines
