// One save of the program: its counter locks, one batch over every archive it writes, and the
// reports held back until both are released. The save names its archives as the store does;
// their handles, and the numbers a failure is reported with, come from the store's table.
//
//   const store::OpenArchives open({store::Archive::Counters, store::Archive::PurchaseVat,
//                                   store::Archive::DocumentLines,
//                                   store::Archive::SupplierDeadlines});
//   if (!open.opened()) return Result::Failed;   // already told
//   core::SaveScope save({"iv", "scafornrd"}, open.Archives());
//   if (!save.started()) return Result::NotSaved;
//   ... each write checked; on a failure: CheckStatus(status, op, archive, position); return ...;
//   if (save.Commit(kArchivePurchaseVat, kCommitPosition) != isam::kOk) return ...;
//
// A save that writes only some of the archives open names them:
//   core::SaveScope save({"iv"}, {store::Archive::SalesVat, store::Archive::CustomerDeadlines});
//
// In order: the locks are taken (core::WaitForRecordLock), then the batch is opened (waiting
// for another workstation's write on one of its archives). Every wait of the save - each lock,
// the batch's start, its writes and reads, its commit - spends from one bound for the whole
// save, core::LockWaitLimit() of waiting in all (an isam::WaitBudget; the save's own work
// spends nothing of it): however many other workstations hold a lock or a write meanwhile, the
// save waits no longer than that. While the scope lives, a status check (CheckStatus) only
// keeps the first failure. When the scope ends, whichever way it is left: the batch is rolled
// back unless committed, the locks are released, and only then is the user told, once, the
// first failure as the check reports it: "Archivio in uso su un'altra postazione: riprovare
// tra qualche istante." when a lock, or an archive's database, was held by another
// workstation past the wait. A save one of whose amounts, computed while the scope lives, left
// the money type (platform/currency.h) is not committed either: it is told "Importo fuori
// limite" once the scope ends, and nothing of it is written. So no message waits for a person while
// other workstations wait for the locks or the batch, and a failed save leaves nothing of itself on
// disk: no line, and no counter value spent.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/store/archive_list.h"
#include "isam/isam.h"
#include "isam/wait_budget.h"
#include "platform/currency.h"

namespace core {

class SaveScope {
public:
    // Status-check position of a batch that could not be opened, unless the save names one.
    static constexpr int kBatchOpenPosition = 9902;

    // The batch covers `archives`, each on the handle the store holds it open on (open them
    // first: store::OpenArchives). A batch that cannot be opened is reported as a write at
    // `openPosition` of the archive that made it fail (not open, a damaged or read-only
    // database), or of `openArchive` when no one archive did. One that another workstation
    // kept busy past the wait is told as in use.
    SaveScope(std::initializer_list<QString> counterLocks, std::vector<store::Archive> archives,
              store::Archive openArchive = store::Archive::Counters,
              int openPosition = kBatchOpenPosition);
    ~SaveScope();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

    // True when the locks are held and the batch is open.
    bool started() const { return started_; }
    // True when the save stopped because another workstation held a lock, or an archive's
    // database, past the wait (at the start or at the commit): nothing was written.
    bool archiveInUse() const { return inUse_; }
    // True once a failure has been checked inside the scope (the save must stop).
    bool failed() const { return reports_.failed(); }

    // Commits the batch; a failure is checked with the archive and position given (and the
    // batch is rolled back). Answers the commit's status; isam::kFailed, the batch rolled back,
    // when an amount left the money type.
    int Commit(int archive, int position);

private:
    platform::AmountRangeWatch amounts_;  // from the scope's start
    bool amountsOutOfRange_ = false;
    KeepFirstStatusReport reports_;
    isam::WaitBudget waits_;
    std::optional<CounterLock> locks_;
    std::optional<isam::Batch> batch_;
    bool started_ = false;
    bool inUse_ = false;
    bool committed_ = false;
};

}  // namespace core
