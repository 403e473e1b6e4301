/*
 * Records a payment as one bank or cash movement and marks the chosen deadlines as paid by it. The
 * movement is written first because its id is stored in each deadline. Both steps run inside one
 * save scope that is committed only after the last deadline is marked, so a failure on the way
 * leaves the payment unregistered.
 */
#include "receipts_payments/payment_operations.h"

#include "bank_cash/bank_accounts.h"
#include "bank_cash/movement_writer.h"
#include "core/archive_status.h"
#include "core/dates.h"
#include "core/reporter.h"
#include "core/save_scope.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"

namespace receipts_payments {

namespace {

using deadlines::DeadlineSide;

const QString kMovementCounter = QStringLiteral("mcc");
constexpr int kCommitPosition = 1803;

struct DeadlinePositions {
    int read;
    int rewrite;
};

// Marks one deadline paid; AlreadyPaid when it is gone or no longer open.
template <class Record>
PaymentResult MarkPaid(int archive, const DeadlinePositions& at, const QString& id,
                       const QString& dateKey, const QString& movementId) {
    const auto deadline = core::store::FindId<Record>(id);
    // Tested before CheckStatus so that a deadline deleted meanwhile counts as AlreadyPaid and is
    // not reported as a read error; the fields are looked at only when a record was found.
    if (deadline.status == isam::kNotFound || (deadline && !deadline->paymentDate.isEmpty()))
        return PaymentResult::AlreadyPaid;
    if (core::CheckStatus(deadline.status, core::kOpRead, archive, at.read) != 0) return PaymentResult::Failed;
    // Starts from an empty record, so only what is copied below survives the rewrite. A field
    // added to the deadline records is blanked by a payment unless it is copied here too.
    Record paid;
    paid.documentNumber = deadline->documentNumber;
    paid.documentDate = deadline->documentDate;
    paid.partyCode = deadline->partyCode;
    paid.amount = deadline->amount;
    paid.dueDate = deadline->dueDate;
    paid.paymentDate = dateKey;
    paid.partyDueKey = deadline->partyDueKey;
    paid.kind = deadline->kind;
    paid.paymentMovementId = movementId;
    if (core::CheckStatus(core::store::Store(id, paid), core::kOpWrite, archive, at.rewrite) != 0)
        return PaymentResult::Failed;
    return PaymentResult::Saved;
}

PaymentResult MarkPaid(DeadlineSide side, const QString& id, const QString& dateKey,
                       const QString& movementId) {
    if (side == DeadlineSide::Customers)
        return MarkPaid<core::CustomerDeadlineRecord>(core::kArchiveCustomerDeadlines,
                                                      {1801, 1802}, id, dateKey, movementId);
    return MarkPaid<core::SupplierDeadlineRecord>(core::kArchiveSupplierDeadlines, {1805, 1806},
                                                  id, dateKey, movementId);
}

// The payment in one batch; `beyond` when the account's total would leave its domain.
PaymentSave WritePayment(const PaymentData& data, bool& beyond) {
    const bool customers = data.side == DeadlineSide::Customers;
    using core::store::Archive;
    const core::store::OpenArchives open(
        {Archive::BankAccounts, Archive::BankMovements,
         customers ? Archive::CustomerDeadlines : Archive::SupplierDeadlines});
    if (!open.opened()) return {PaymentResult::Failed, {}};
    core::SaveScope save(
        {kMovementCounter},
        {Archive::Counters, customers ? Archive::CustomerDeadlines : Archive::SupplierDeadlines,
         Archive::BankMovements, Archive::BankAccounts});
    if (!save.started()) return {PaymentResult::ArchiveInUse, {}};

    core::BankCashMovementRecord movement;
    movement.accountId = data.accountId;
    movement.dateKey = core::DateToKey(data.date);
    movement.description = data.description;
    // A customer payment of 250 gives debit 250 and credit 0; a supplier payment of 250 gives the
    // reverse.
    movement.debit = customers ? data.amount : 0;
    movement.credit = customers ? 0 : data.amount;
    movement.paymentFlag = 1.0;
    const bank_cash::WrittenMovement written = bank_cash::WriteMovement(movement);
    // Set before the return below, because the result alone says only Failed. RegisterPayment
    // shows the refusal once this function has returned and its save scope and archives have been
    // destroyed.
    beyond = written.status == bank_cash::kTotalBeyondDomain;
    if (written.status != isam::kOk) return {PaymentResult::Failed, {}};
    for (const QString& id : data.deadlineIds) {
        // Each deadline is read afresh, since another workstation may have paid it after it was
        // ticked. If the second of three is already paid, the return skips the commit, dropping
        // the movement and the first mark as well.
        const PaymentResult marked = MarkPaid(data.side, id, movement.dateKey, written.id);
        if (marked != PaymentResult::Saved) return {marked, {}};
    }
    if (save.Commit(core::kArchiveBankMovements, kCommitPosition) != isam::kOk)
        return {PaymentResult::Failed, {}};
    return {PaymentResult::Saved, written.id};
}

}  // namespace

PaymentSave RegisterPayment(const PaymentData& data) {
    // Checks the paid amount alone, before anything is opened; the account's resulting total is
    // judged later, by WriteMovement.
    if (!core::AmountsAccepted({data.amount}, core::Domain::Total))
        return {PaymentResult::Failed, {}};
    bool beyond = false;
    const PaymentSave save = WritePayment(data, beyond);
    if (beyond) bank_cash::RefuseTotalBeyondDomain();
    return save;
}

}  // namespace receipts_payments
