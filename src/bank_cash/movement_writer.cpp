/*
 * Registers or cancels one movement and keeps the account's stored total in step with it. Writing
 * adds the record under a drawn key and then applies its change to the account; reversing deletes
 * the record, applies the negated change and, for a payment, reopens the deadlines it paid. Both
 * go through MovementChange and AddToAccountTotal, so that a reversal takes back exactly the
 * amount the writing puts in. Each step runs only when the one before it succeeded, and steps
 * already made are not undone here: that is left to the caller's batch.
 */
#include "bank_cash/movement_writer.h"

#include "bank_cash/bank_accounts.h"
#include "core/records/deadline_records.h"
#include "core/reporter.h"
#include "core/store/drawn_keys.h"
#include "core/store/range_scan.h"
#include "core/value_domains.h"
#include "platform/amounts.h"

namespace bank_cash {

namespace store = core::store;
using core::BankAccountRecord;
using core::BankCashMovementRecord;

namespace {

// "mcc" drawn for each movement's id, eight digits.
const store::DrawnKeySpec kMovementKeys{
    .counter = "mcc",
    .form = store::KeyForm::EightDigits,
    .at = {kCounterReadPosition, kCounterWritePosition, kMovementAddPosition},
    .endAtFailure = true};

// Adds `change` to the account's movementsTotal, read again by id.
int AddToAccountTotal(const QString& accountId, platform::Currency change, int readPosition,
                      int writePosition) {
    const auto read = ReadAccount(accountId);
    if (!read)
        return core::CheckStatus(read.status, core::kOpRead, core::kArchiveBankAccounts,
                                 readPosition);
    BankAccountRecord account = *read;
    const platform::Currency total =
        platform::Currency::FromStored(account.movementsTotal) + change;
    // Tested before the account is changed, so the account is not rewritten. By now the movement
    // has already been added or deleted in the batch, which is why the caller must still roll
    // back. Unlike the other failures this one skips CheckStatus.
    if (!core::InDomain(core::Domain::Total, total)) return kTotalBeyondDomain;
    account.movementsTotal = total.ToDouble();
    if (const int status = store::Rewrite(accountId, account); status != isam::kOk)
        return core::CheckStatus(status, core::kOpWrite, core::kArchiveBankAccounts, writePosition);
    return isam::kOk;
}

// The signed effect on the account: debit 100 and credit 30 give +70 when written, and
// ReverseMovement negates it to -70. Both amounts become Currency before the subtraction, so no
// difference of doubles enters the total.
platform::Currency MovementChange(const BankCashMovementRecord& movement) {
    return platform::Currency::FromStored(movement.debit) -
           platform::Currency::FromStored(movement.credit);
}

// Empties the payment of every deadline paid by the movement `id`.
template <class Deadline>
int ReopenDeadlines(const QString& id) {
    const int archive = store::Number(store::ArchiveOf<Deadline>::kArchive);
    // Kept apart from the scan's own status: the callback can only answer "go on" or "stop", so
    // the reason for a stop caused by a failed rewrite has to be carried out here.
    int written = isam::kOk;
    const int read = store::ForEachInOrder<Deadline>(
        Deadline::kDueDateIndex, [&](const Deadline& paid, const QString& deadlineId) {
            // True means go on. The scan also continues after a successful rewrite, since one
            // movement may have paid several deadlines.
            if (paid.paymentMovementId != id) return true;
            Deadline deadline = paid;
            deadline.paymentMovementId.clear();
            deadline.paymentDate.clear();
            written = store::Rewrite(deadlineId, deadline);
            return written == isam::kOk;
        });
    // Looked at before the scan's status, so that a failed rewrite is reported as a write and not
    // as a read.
    if (written != isam::kOk)
        return core::CheckStatus(written, core::kOpWrite, archive, kReversalDeadlinePosition);
    if (read != isam::kOk)
        return core::CheckStatus(read, core::kOpRead, archive, kReversalDeadlinePosition);
    return isam::kOk;
}

}  // namespace

// The limit shown comes from the same domain that AddToAccountTotal tests, so message and check
// cannot drift apart.
void RefuseTotalBeyondDomain() {
    core::Refuse(QStringLiteral("Il totale dei movimenti del conto supererebbe il limite di "
                                "%1: movimento non registrato.")
                     .arg(platform::FormatAmount(core::LargestValue(core::Domain::Total))));
}

WrittenMovement WriteMovement(BankCashMovementRecord movement) {
    // Must be set before the add, which stores the record with it. `movement` is a copy, so the
    // caller's record does not receive the key.
    movement.accountDateKey = movement.accountId + movement.dateKey;
    const store::Added added = store::AddUnderDrawnKey(kMovementKeys, movement);
    WrittenMovement written{added.status, added.id};
    if (!added.added()) return written;
    // Replaces the status of the add; the id stays filled in even when this step fails, so callers
    // must judge by `status` and not by an id being present.
    written.status = AddToAccountTotal(movement.accountId, MovementChange(movement),
                                       kAccountReadPosition, kAccountRewritePosition);
    return written;
}

Reversal ReverseMovement(const QString& id) {
    Reversal reversal;
    const auto movement = store::FindId<BankCashMovementRecord>(id);
    reversal.status = movement.status;
    if (reversal.status == isam::kNotFound) {
        reversal.outcome = Reversal::Outcome::MovementGone;
        return reversal;
    }
    // Set ahead of the remaining steps because a new Reversal starts as Reversed: each early
    // return below then carries Failed, and only the last lines turn it back.
    reversal.outcome = Reversal::Outcome::Failed;
    if (reversal.status != isam::kOk) {
        core::CheckStatus(reversal.status, core::kOpRead, core::kArchiveBankMovements,
                          kReversalReadPosition);
        return reversal;
    }
    // The record read above stays in `movement` after the delete; its account, amounts and payment
    // flag are still needed below.
    reversal.status = store::Remove<BankCashMovementRecord>(id);
    if (reversal.status != isam::kOk) {
        core::CheckStatus(reversal.status, core::kOpDelete, core::kArchiveBankMovements,
                          kReversalDeletePosition);
        return reversal;
    }
    reversal.status =
        AddToAccountTotal(movement->accountId, -MovementChange(*movement),
                          kReversalAccountReadPosition, kReversalAccountWritePosition);
    if (reversal.status != isam::kOk) return reversal;
    // Other movements skip both scans of the deadlines. Customers come first, and a failure there
    // leaves the suppliers unvisited.
    if (movement->paymentFlag == 1.0) {
        reversal.status = ReopenDeadlines<core::CustomerDeadlineRecord>(id);
        if (reversal.status != isam::kOk) return reversal;
        reversal.status = ReopenDeadlines<core::SupplierDeadlineRecord>(id);
        if (reversal.status != isam::kOk) return reversal;
    }
    reversal.outcome = Reversal::Outcome::Reversed;
    return reversal;
}

}  // namespace bank_cash
