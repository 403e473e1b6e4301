#include "bank_cash/movement_writer.h"

#include "bank_cash/bank_accounts.h"
#include "bank_cash/bank_save.h"
#include "core/archive_access.h"
#include "core/archives.h"
#include "core/counters.h"

namespace bank {

namespace {

const QString kMovementCounter = QStringLiteral("mcc");
constexpr int kMovementIdLength = 8;
constexpr int kDueDateField = 5;

// The next value of "mcc", written back: status 0 and the value, or the failing status.
int DrawMovementNumber(std::int32_t& value) {
    CounterRecord counter;
    int status = ReadRecord(gCounterFile, 0, kReadFind, kMovementCounter, counter);
    if (status != isam::kOk)
        return ReportFailure(status, kOpRead, kArchiveCounters, kCounterReadPosition);
    counter.counterValue += 1;
    status = WriteRecord(gCounterFile, kMovementCounter, counter, kWriteStore);
    if (status != isam::kOk)
        return ReportFailure(status, kOpWrite, kArchiveCounters, kCounterWritePosition);
    value = counter.counterValue;
    return isam::kOk;
}

// Adds `change` to the account's movementsTotal, read again by id.
int AddToAccountTotal(const QString& accountId, platform::Currency change, int readPosition,
                      int writePosition) {
    BankAccountRecord account;
    int status = ReadAccount(accountId, account);
    if (status != isam::kOk) return ReportFailure(status, kOpRead, kArchiveBankAccounts, readPosition);
    account.movementsTotal =
        (platform::Currency::FromDouble(account.movementsTotal) + change).ToDouble();
    status = WriteRecord(gBankAccountFile, accountId, account, kWriteRewrite);
    if (status != isam::kOk) return ReportFailure(status, kOpWrite, kArchiveBankAccounts, writePosition);
    return isam::kOk;
}

platform::Currency MovementChange(const BankCashMovementRecord& movement) {
    return platform::Currency::FromDouble(movement.debit) -
           platform::Currency::FromDouble(movement.credit);
}

// Empties the payment of every deadline of `handle` paid by the movement `id`.
template <class Deadline>
int ReopenDeadlines(std::int32_t handle, int archive, const QString& id) {
    Deadline deadline;
    QString deadlineId;
    int status = PositionBeforeFirst(handle, kDueDateField);
    if (status != isam::kOk) return ReportFailure(status, kOpRead, archive, kReversalDeadlinePosition);
    while ((status = ReadRecord(handle, kDueDateField, kReadNext, QString(), deadline,
                                &deadlineId)) == isam::kOk) {
        if (deadline.paymentMovementId != id) continue;
        deadline.paymentMovementId.clear();
        deadline.paymentDate.clear();
        status = WriteRecord(handle, deadlineId, deadline, kWriteRewrite);
        if (status != isam::kOk)
            return ReportFailure(status, kOpWrite, archive, kReversalDeadlinePosition);
    }
    if (status != isam::kNotFound)
        return ReportFailure(status, kOpRead, archive, kReversalDeadlinePosition);
    return isam::kOk;
}

}  // namespace

WrittenMovement WriteMovement(BankCashMovementRecord movement) {
    movement.accountDateKey = movement.accountId + movement.dateKey;
    WrittenMovement written;
    for (;;) {
        std::int32_t value = 0;
        written.status = DrawMovementNumber(value);
        if (written.status != isam::kOk) return written;
        written.id = ZeroPaddedKey(value, kMovementIdLength);
        written.status = WriteRecord(gBankCashMovementFile, written.id, movement, kWriteAdd);
        if (written.status == isam::kDuplicate) continue;
        if (written.status != isam::kOk) {
            ReportFailure(written.status, kOpWrite, kArchiveBankMovements, kMovementAddPosition);
            return written;
        }
        break;
    }
    written.status = AddToAccountTotal(movement.accountId, MovementChange(movement),
                                       kAccountReadPosition, kAccountRewritePosition);
    return written;
}

Reversal ReverseMovement(const QString& id) {
    Reversal reversal;
    BankCashMovementRecord movement;
    reversal.status = ReadRecord(gBankCashMovementFile, 0, kReadFind, id, movement);
    if (reversal.status == isam::kNotFound) {
        reversal.outcome = Reversal::Outcome::MovementGone;
        return reversal;
    }
    reversal.outcome = Reversal::Outcome::Failed;
    if (reversal.status != isam::kOk) {
        ReportFailure(reversal.status, kOpRead, kArchiveBankMovements, kReversalReadPosition);
        return reversal;
    }
    reversal.status = DeleteRecord(gBankCashMovementFile, id);
    if (reversal.status != isam::kOk) {
        ReportFailure(reversal.status, kOpDelete, kArchiveBankMovements, kReversalDeletePosition);
        return reversal;
    }
    reversal.status = AddToAccountTotal(movement.accountId, -MovementChange(movement),
                                        kReversalAccountReadPosition,
                                        kReversalAccountWritePosition);
    if (reversal.status != isam::kOk) return reversal;
    if (movement.paymentFlag == 1.0) {
        reversal.status = ReopenDeadlines<CustomerDeadlineRecord>(
            gCustomerDeadlineFile, kArchiveCustomerDeadlines, id);
        if (reversal.status != isam::kOk) return reversal;
        reversal.status = ReopenDeadlines<SupplierDeadlineRecord>(
            gSupplierDeadlineFile, kArchiveSupplierDeadlines, id);
        if (reversal.status != isam::kOk) return reversal;
    }
    reversal.outcome = Reversal::Outcome::Reversed;
    return reversal;
}

}  // namespace bank
