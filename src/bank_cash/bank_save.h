// One save of the bank and cash archives: the counter locks, one batch over every archive
// the save writes, one commit, and one message after everything is released.
//
//   BankArchivesOpen open({BankArchive::Accounts, BankArchive::Movements});
//   BankSave save({"mcc"}, {&gCounterFile, &gBankCashMovementFile, &gBankAccountFile});
//   if (!save.started()) return Result::ArchiveInUse;   // the busy text is shown at the end
//   ... writes, each failure reported through CheckIsamStatus with its position ...
//   if (save.Commit(core::kArchiveBankMovements, kCommitPosition) != isam::kOk) return ...;
//
// The scope holds back the status reports (DeferStatusReports), takes the locks in the order
// given with the bounded wait, then opens one batch over the archives of the handles given. Leaving
// it without a successful Commit() rolls every write back; then the locks are released and, last,
// ONE message is shown: the busy text when a lock could not be had, else the first failure as
// CheckIsamStatus reports it. Declare it after the archives are open, so that they close
// after it.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/archive_status.h"
#include "core/counters.h"
#include "isam/isam.h"

namespace bank {

// Puts the status into gIsamStatus and checks it with the operation, archive and position
// (inside a save the report is held back until the save ends). Answers the status.
int ReportFailure(int status, int operation, int archive, int position);

class BankSave {
public:
    BankSave(std::initializer_list<QString> counterKeys,
             std::initializer_list<std::int32_t*> handles);
    ~BankSave();
    BankSave(const BankSave&) = delete;
    BankSave& operator=(const BankSave&) = delete;

    // The locks were granted and the batch is open.
    bool started() const { return started_; }
    // Commits the batch; a failure is reported (operation 4, `archive`, `position`) and
    // everything is rolled back. Answers the status.
    int Commit(int archive, int position);

private:
    // Declared first: it ends last, after the batch and the locks.
    struct Reports {
        ~Reports();
        bool busy = false;
        core::DeferStatusReports deferred;
    } reports_;
    std::optional<core::CounterLock> locks_;
    std::optional<isam::Batch> batch_;
    bool started_ = false;
};

}  // namespace bank
