#include "receipts_payments/payment_operations.h"

#include "bank_cash/bank_accounts.h"
#include "bank_cash/movement_writer.h"
#include "core/archive_access.h"
#include "core/archives.h"
#include "core/dates.h"
#include "core/save_scope.h"
#include "core/store/open_archives.h"

namespace receipts {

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
PaymentResult MarkPaid(std::int32_t handle, int archive, const DeadlinePositions& at,
                       const QString& id, const QString& dateKey, const QString& movementId) {
    Record deadline;
    const int read = core::ReadRecord(handle, 0, core::kReadFind, id, deadline);
    if (read == isam::kNotFound || (read == 0 && !deadline.paymentDate.isEmpty()))
        return PaymentResult::AlreadyPaid;
    if (core::CheckStatus(read, core::kOpRead, archive, at.read) != 0) return PaymentResult::Failed;
    Record paid;
    paid.documentNumber = deadline.documentNumber;
    paid.documentDate = deadline.documentDate;
    paid.partyCode = deadline.partyCode;
    paid.amount = deadline.amount;
    paid.dueDate = deadline.dueDate;
    paid.paymentDate = dateKey;
    paid.partyDueKey = deadline.partyDueKey;
    paid.kind = deadline.kind;
    paid.paymentMovementId = movementId;
    if (core::CheckStatus(core::WriteRecord(handle, id, paid, core::kWriteStore), core::kOpWrite,
                          archive, at.rewrite) != 0)
        return PaymentResult::Failed;
    return PaymentResult::Saved;
}

PaymentResult MarkPaid(DeadlineSide side, const QString& id, const QString& dateKey,
                       const QString& movementId) {
    if (side == DeadlineSide::Customers)
        return MarkPaid<core::CustomerDeadlineRecord>(core::gCustomerDeadlineFile,
                                                      core::kArchiveCustomerDeadlines,
                                                      {1801, 1802}, id, dateKey, movementId);
    return MarkPaid<core::SupplierDeadlineRecord>(core::gSupplierDeadlineFile,
                                                  core::kArchiveSupplierDeadlines, {1805, 1806},
                                                  id, dateKey, movementId);
}

}  // namespace

PaymentSave RegisterPayment(const PaymentData& data) {
    const bool customers = data.side == DeadlineSide::Customers;
    using core::store::Archive;
    const core::store::OpenArchives open(
        {Archive::BankAccounts, Archive::BankMovements,
         customers ? Archive::CustomerDeadlines : Archive::SupplierDeadlines});
    if (!open.opened()) return {PaymentResult::Failed, {}};
    const std::int32_t deadlineFile =
        customers ? core::gCustomerDeadlineFile : core::gSupplierDeadlineFile;
    core::SaveScope save({kMovementCounter}, {core::gCounterFile, deadlineFile,
                                              core::gBankCashMovementFile, core::gBankAccountFile});
    if (!save.started()) return {PaymentResult::ArchiveInUse, {}};

    core::BankCashMovementRecord movement;
    movement.accountId = data.accountId;
    movement.dateKey = core::DateToKey(data.date);
    movement.description = data.description;
    movement.debit = customers ? data.amount : 0;
    movement.credit = customers ? 0 : data.amount;
    movement.paymentFlag = 1.0;
    const bank::WrittenMovement written = bank::WriteMovement(movement);
    if (written.status != isam::kOk) return {PaymentResult::Failed, {}};
    for (const QString& id : data.deadlineIds) {
        const PaymentResult marked = MarkPaid(data.side, id, movement.dateKey, written.id);
        if (marked != PaymentResult::Saved) return {marked, {}};
    }
    if (save.Commit(core::kArchiveBankMovements, kCommitPosition) != isam::kOk)
        return {PaymentResult::Failed, {}};
    return {PaymentResult::Saved, written.id};
}

}  // namespace receipts
