#include "deadlines/save_scope.h"

#include "core/record_lock_wait.h"

namespace deadlines {

SaveScope::SaveScope(std::initializer_list<QString> counterKeys,
                     std::initializer_list<std::int32_t> handles)
    : locks_(counterKeys) {
    if (!locks_.granted()) {
        busy_ = locks_.status() == isam::kBusy;
        if (!busy_) core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, 0);
        return;
    }
    for (const std::int32_t handle : handles) {
        batches_.push_back(std::make_unique<isam::Batch>(handle));
        if (batches_.back()->status() != isam::kOk) {
            core::gIsamStatus = static_cast<std::int16_t>(batches_.back()->status());
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, 0);
            return;
        }
    }
    started_ = true;
}

SaveScope::~SaveScope() {
    batches_.clear();
    locks_.Release();
    if (busy_) core::ShowArchiveInUse();
}

int SaveScope::Commit(int archive, int position) {
    int status = isam::kOk;
    for (const auto& batch : batches_) {
        status = batch->Commit();
        if (status != isam::kOk) break;
    }
    if (status != isam::kOk) {
        core::gIsamStatus = static_cast<std::int16_t>(status);
        core::CheckIsamStatus(core::kOpWrite, archive, position);
    }
    return status;
}

}  // namespace deadlines
