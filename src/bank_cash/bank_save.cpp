#include "bank_cash/bank_save.h"

#include <type_traits>

#include "core/record_lock_wait.h"

namespace bank {

namespace {

// Failures of the lock or of the batch's start have no call site of their own.
constexpr int kNoPosition = 0;

// One batch over every archive of the save. Where the library's batch takes a single archive,
// one batch per archive, nested in the order given (a failure anywhere rolls all back).
template <class B>
void OpenBatches(std::vector<std::unique_ptr<B>>& batches,
                 const std::vector<std::int32_t>& archives) {
    if constexpr (std::is_constructible_v<B, const std::vector<std::int32_t>&>) {
        batches.push_back(std::make_unique<B>(archives));
    } else {
        for (std::int32_t handle : archives) batches.push_back(std::make_unique<B>(handle));
    }
}

}  // namespace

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
                ReportFailure(locks_->status(), core::kOpWrite, core::kArchiveCounters,
                              kNoPosition);
            }
            return;
        }
    }
    std::vector<std::int32_t> archives;
    for (std::int32_t* handle : handles) archives.push_back(*handle);
    OpenBatches(batches_, archives);
    for (const auto& batch : batches_) {
        if (batch->status() != isam::kOk) {
            ReportFailure(batch->status(), core::kOpWrite, core::kArchiveCounters, kNoPosition);
            return;
        }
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
