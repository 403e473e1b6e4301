#include "core/save_scope.h"

#include "core/record_lock_wait.h"
#include "core/reporter.h"
#include "core/wait_cursor.h"

namespace core {
namespace {

// Status-check position of a counter lock that could not be taken (one held elsewhere past
// the wait is told as the archive in use, without a position).
constexpr int kCounterLockPosition = 9901;

}  // namespace

SaveScope::SaveScope(std::initializer_list<QString> counterLocks,
                     std::vector<store::Archive> archives, store::Archive openArchive,
                     int openPosition)
    : waits_(LockWaitLimit()) {
    locks_.emplace(counterLocks);
    if (!locks_->granted()) {
        // kBusy (held past the wait) is reported as the archive in use.
        inUse_ = locks_->status() == isam::kBusy;
        CheckIsamStatus(kOpWrite, kArchiveCounters, kCounterLockPosition);
        return;
    }
    std::vector<std::int32_t> handles;
    handles.reserve(archives.size());
    for (const store::Archive archive : archives) handles.push_back(store::Handle(archive));
    {
        // The start waits, within what is left of the bound, while another workstation writes.
        const WaitCursor hourglass;
        batch_.emplace(handles);
    }
    if (const int status = batch_->status(); status != isam::kOk) {
        inUse_ = status == isam::kBusy;
        store::Archive failed = openArchive;
        // The archive that made the start fail: its handle, or one not open (handle 0) when the
        // batch met a handle that is none; kBusy with no one archive named names the save's.
        const std::int32_t failedHandle = batch_->failedHandle();
        const bool named = failedHandle != 0 || status == isam::kBadHandle;
        for (std::size_t i = 0; named && i < archives.size(); ++i) {
            if (handles[i] != failedHandle) continue;
            failed = archives[i];
            break;
        }
        CheckStatus(status, kOpWrite, store::Number(failed), openPosition);
        return;
    }
    started_ = true;
}

SaveScope::~SaveScope() {
    batch_.reset();  // rolls back unless committed
    locks_.reset();
    if (amountsOutOfRange_) {
        Refuse(
            QStringLiteral("Importo fuori limite: un totale supera l'importo che il programma "
                           "può calcolare. L'operazione non è stata registrata."));
    }
    // reports_ ends last and shows the first failure held back.
}

int SaveScope::Commit(int archive, int position) {
    if (!started_ || committed_) return isam::kFailed;
    if (amounts_.Exceeded()) {
        amountsOutOfRange_ = true;
        return isam::kFailed;
    }
    const int status = reports_.failed() ? isam::kFailed : batch_->Commit();
    committed_ = status == isam::kOk;
    if (status != isam::kOk && !reports_.failed()) {
        inUse_ = status == isam::kBusy;
        CheckStatus(status, kOpWrite, archive, position);
    }
    return status;
}

}  // namespace core
