/*
 * Runs a bank save as one scope. The constructor takes the counter locks and then opens the batch,
 * Commit writes it, and the destructor undoes what was not committed. Failures go through
 * ReportFailure, whose messages wait until reports_ ends.
 */
#include "bank_cash/bank_save.h"

#include "core/record_lock_wait.h"

namespace bank {

namespace {

// Failures of the lock or of the batch's start have no call site of their own.
constexpr int kNoPosition = 0;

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
            // The batch is not opened after a refused lock, so started_ stays false and Commit
            // answers kFailed.
            return;
        }
    }
    std::vector<std::int32_t> archives;
    // The handles are read here, once, so the archives must be open before the save is
    // constructed.
    for (std::int32_t* handle : handles) archives.push_back(*handle);
    batch_.emplace(archives);
    if (batch_->status() != isam::kOk) {
        ReportFailure(batch_->status(), core::kOpWrite, core::kArchiveCounters, kNoPosition);
        return;
    }
    started_ = true;
}

BankSave::~BankSave() {
    // Rolled back unless committed, then the locks go.
    batch_.reset();
    locks_.reset();
}

int BankSave::Commit(int archive, int position) {
    if (!started_) return isam::kFailed;
    // A write that reported a failure blocks the commit; the batch stays open until the destructor
    // rolls it back.
    if (reports_.deferred.failed()) return isam::kFailed;
    const int status = batch_->Commit();
    batch_.reset();
    started_ = false;
    if (status != isam::kOk) ReportFailure(status, core::kOpWrite, archive, position);
    return status;
}

}  // namespace bank
