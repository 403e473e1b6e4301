// isam::Batch: the scope object over the process's open batch (batch_state.h).
#include <mutex>

#include "isam/batch_state.h"
#include "isam/fault_hook.h"
#include "isam/handle_table.h"
#include "isam/isam.h"

namespace isam {

Batch::Batch(std::int32_t handle) { Begin(&handle, 1); }

Batch::Batch(std::initializer_list<std::int32_t> handles) { Begin(handles.begin(), handles.size()); }

Batch::Batch(const std::vector<std::int32_t>& handles) { Begin(handles.data(), handles.size()); }

// A failed begin leaves open_ false, so neither Commit nor the destructor ends a batch that this
// object did not open.
void Batch::Begin(const std::int32_t* handles, std::size_t count) {
    std::lock_guard lock(detail::LibraryMutex());
    status_ = detail::BeginBatch(handles, count, failedHandle_);
    open_ = status_ == kOk;
}

Batch::~Batch() {
    if (!open_) return;
    std::lock_guard lock(detail::LibraryMutex());
    detail::EndBatch(false);
}

int Batch::Commit() {
    std::lock_guard lock(detail::LibraryMutex());
    const int fault = detail::NextWriteCall();
    // A second Commit after a successful one finds status_ kOk and answers kFailed; after a failed
    // begin or commit it repeats that failure.
    if (!open_) return status_ == kOk ? kFailed : status_;
    // Cleared whatever EndBatch answers, so the destructor never ends the batch a second time.
    open_ = false;
    if (fault != kOk) detail::FailBatch(fault);
    status_ = detail::EndBatch(true);
    return status_;
}

int MaxArchivesPerBatch() { return detail::MaxBatchArchives(); }

}  // namespace isam
