#include "bank_cash/bank_save.h"

#include "core/record_lock_wait.h"

namespace bank {

int ReportFailure(int status, int operation, int archive, int position) {
    core::gIsamStatus = static_cast<std::int16_t>(status);
    core::CheckIsamStatus(operation, archive, position);
    return status;
}

BankSave::Reports::~Reports() {
    if (busy) core::ShowArchiveInUse();
}

BankSave::BankSave(std::initializer_list<QString> counterKeys,
                   std::initializer_list<std::int32_t*> handles) {
    if (counterKeys.size() > 0) {
        locks_.emplace(counterKeys);
        if (!locks_->granted()) {
            if (locks_->status() == isam::kBusy) {
                reports_.busy = true;
            } else {
                core::gIsamStatus = static_cast<std::int16_t>(locks_->status());
                core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, 0);
            }
            return;
        }
    }
    for (std::int32_t* handle : handles) {
        auto batch = std::make_unique<isam::Batch>(*handle);
        if (batch->status() != isam::kOk) {
            core::gIsamStatus = static_cast<std::int16_t>(batch->status());
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, 0);
            return;
        }
        batches_.push_back(std::move(batch));
    }
    started_ = true;
}

BankSave::~BankSave() {
    // Roll back what is still open, in the reverse order of opening.
    while (!batches_.empty()) batches_.pop_back();
    locks_.reset();
}

int BankSave::Commit(int archive, int position) {
    if (!started_) return isam::kFailed;
    if (reports_.deferred.failed()) return isam::kFailed;
    int status = isam::kOk;
    // Every batch commits; the first failure is the answer and the rest roll back.
    while (!batches_.empty()) {
        if (status == isam::kOk) status = batches_.back()->Commit();
        batches_.pop_back();
    }
    started_ = false;
    if (status != isam::kOk) {
        core::gIsamStatus = static_cast<std::int16_t>(status);
        core::CheckIsamStatus(core::kOpWrite, archive, position);
    }
    return status;
}

}  // namespace bank
