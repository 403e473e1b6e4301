#include "bank_cash/movement_writer.h"

#include "bank_cash/bank_accounts.h"
#include "core/archive_access.h"
#include "core/archives.h"
#include "core/save_scope.h"
#include "core/store/drawn_keys.h"

namespace bank {

namespace {

// "mcc" drawn for each movement's id, eight digits.
const core::store::DrawnKeySpec kMovementKeys{
    .counter = "mcc",
    .form = core::store::KeyForm::EightDigits,
    .at = {kCounterReadPosition, kCounterWritePosition, kMovementAddPosition},
    .endAtFailure = true};
constexpr int kDueDateField = 5;

// Adds `change` to the account's movementsTotal, read again by id.
int AddToAccountTotal(const QString& accountId, platform::Currency change, int readPosition,
                      int writePosition) {
    core::BankAccountRecord account;
    int status = ReadAccount(accountId, account);
    if (status != isam::kOk)
        return core::CheckStatus(status, core::kOpRead, core::kArchiveBankAccounts, readPosition);
    account.movementsTotal =
        (platform::Currency::FromDouble(account.movementsTotal) + change).ToDouble();
    status = core::WriteRecord(core::gBankAccountFile, accountId, account, core::kWriteRewrite);
    if (status != isam::kOk)
        return core::CheckStatus(status, core::kOpWrite, core::kArchiveBankAccounts, writePosition);
    return isam::kOk;
}

platform::Currency MovementChange(const core::BankCashMovementRecord& movement) {
    return platform::Currency::FromDouble(movement.debit) -
           platform::Currency::FromDouble(movement.credit);
}

// Empties the payment of every deadline of `handle` paid by the movement `id`.
template <class Deadline>
int ReopenDeadlines(std::int32_t handle, int archive, const QString& id) {
    Deadline deadline;
    int written = isam::kOk;
    const int read =
        core::ForEachRecord(handle, kDueDateField, deadline, [&](const QString& deadlineId) {
            if (deadline.paymentMovementId != id) return true;
            deadline.paymentMovementId.clear();
            deadline.paymentDate.clear();
            written = core::WriteRecord(handle, deadlineId, deadline, core::kWriteRewrite);
            return written == isam::kOk;
        });
    if (written != isam::kOk)
        return core::CheckStatus(written, core::kOpWrite, archive, kReversalDeadlinePosition);
    if (read != isam::kOk)
        return core::CheckStatus(read, core::kOpRead, archive, kReversalDeadlinePosition);
    return isam::kOk;
}

}  // namespace

WrittenMovement WriteMovement(core::BankCashMovementRecord movement) {
    movement.accountDateKey = movement.accountId + movement.dateKey;
    const core::store::Added added = core::store::AddUnderDrawnKey(kMovementKeys, movement);
    WrittenMovement written{added.status, added.id};
    if (!added.added()) return written;
    written.status = AddToAccountTotal(movement.accountId, MovementChange(movement),
                                       kAccountReadPosition, kAccountRewritePosition);
    return written;
}

Reversal ReverseMovement(const QString& id) {
    Reversal reversal;
    core::BankCashMovementRecord movement;
    reversal.status =
        core::ReadRecord(core::gBankCashMovementFile, 0, core::kReadFind, id, movement);
    if (reversal.status == isam::kNotFound) {
        reversal.outcome = Reversal::Outcome::MovementGone;
        return reversal;
    }
    reversal.outcome = Reversal::Outcome::Failed;
    if (reversal.status != isam::kOk) {
        core::CheckStatus(reversal.status, core::kOpRead, core::kArchiveBankMovements,
                      kReversalReadPosition);
        return reversal;
    }
    reversal.status = core::DeleteRecord(core::gBankCashMovementFile, id);
    if (reversal.status != isam::kOk) {
        core::CheckStatus(reversal.status, core::kOpDelete, core::kArchiveBankMovements,
                      kReversalDeletePosition);
        return reversal;
    }
    reversal.status =
        AddToAccountTotal(movement.accountId, -MovementChange(movement),
                          kReversalAccountReadPosition, kReversalAccountWritePosition);
    if (reversal.status != isam::kOk) return reversal;
    if (movement.paymentFlag == 1.0) {
        reversal.status = ReopenDeadlines<core::CustomerDeadlineRecord>(
            core::gCustomerDeadlineFile, core::kArchiveCustomerDeadlines, id);
        if (reversal.status != isam::kOk) return reversal;
        reversal.status = ReopenDeadlines<core::SupplierDeadlineRecord>(
            core::gSupplierDeadlineFile, core::kArchiveSupplierDeadlines, id);
        if (reversal.status != isam::kOk) return reversal;
    }
    reversal.outcome = Reversal::Outcome::Reversed;
    return reversal;
}

}  // namespace bank
