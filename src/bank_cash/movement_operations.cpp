/*
 * Saves bank and cash movements so that each operation takes effect whole or not at all. A
 * registration or transfer builds its records, checks the amounts, then writes them in one save
 * under the counter lock. A cancellation reverses a list of movements in one save without that
 * lock. In both, the archives and the save live in an inner scope, and the refusal message waits
 * until that scope has ended.
 */
#include "bank_cash/movement_operations.h"

#include "bank_cash/bank_accounts.h"
#include "bank_cash/movement_writer.h"
#include "core/dates.h"
#include "core/records/bank_records.h"
#include "core/reporter.h"
#include "core/save_scope.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"
#include "isam/isam.h"

namespace bank_cash {

namespace store = core::store;

namespace {

const QString kMovementCounter = QStringLiteral("mcc");
constexpr int kCommitPosition = 1149;
constexpr int kCancellationCommitPosition = 8507;

// The movement's own number is not set here; WriteMovement answers it when the record is written.
core::BankCashMovementRecord Movement(const QString& accountId, const QString& date,
                                      const QString& description, double debit, double credit) {
    core::BankCashMovementRecord movement;
    movement.accountId = accountId;
    movement.dateKey = core::DateToKey(date);
    movement.description = description;
    movement.debit = debit;
    movement.credit = credit;
    return movement;
}

// The movements written in one batch under the lock of "mcc"; `beyond` when an account's
// total would leave its domain.
MovementSave WriteInOneSave(std::initializer_list<core::BankCashMovementRecord> movements,
                            bool& beyond) {
    const store::OpenArchives open({store::Archive::BankAccounts, store::Archive::BankMovements});
    if (!open.opened()) return {MovementSaveResult::Failed, {}};
    // Declared after the archives, the save is destroyed before them, so an uncommitted batch is
    // undone while they are still open.
    core::SaveScope save(
        {kMovementCounter},
        {store::Archive::Counters, store::Archive::BankMovements, store::Archive::BankAccounts});
    if (!save.started()) return {MovementSaveResult::ArchiveInUse, {}};
    MovementSave result;
    for (const core::BankCashMovementRecord& movement : movements) {
        const WrittenMovement written = WriteMovement(movement);
        // The refusal is passed out by reference because its message must wait for the caller.
        // Leaving here skips the commit, and the ids collected so far are dropped with the local
        // result.
        beyond = written.status == kTotalBeyondDomain;
        if (beyond) return {MovementSaveResult::Refused, {}};
        if (written.status != isam::kOk) return {MovementSaveResult::Failed, {}};
        result.ids << written.id;
    }
    if (save.Commit(core::kArchiveBankMovements, kCommitPosition) != isam::kOk)
        return {MovementSaveResult::Failed, {}};
    return result;
}

// Writes the movements in one save, their amounts within the amounts' domain; a refusal is
// said once everything is released.
MovementSave WriteMovements(std::initializer_list<core::BankCashMovementRecord> movements) {
    // The amounts of all the movements are checked before an archive is opened or the lock taken,
    // so a bad amount costs other workstations no waiting.
    for (const core::BankCashMovementRecord& movement : movements) {
        if (!core::AmountsAccepted({movement.debit, movement.credit}))
            return {MovementSaveResult::Refused, {}};
    }
    bool beyond = false;
    MovementSave result = WriteInOneSave(movements, beyond);
    if (beyond) RefuseTotalBeyondDomain();
    return result;
}

}  // namespace

MovementSave RegisterMovement(const MovementData& data) {
    return WriteMovements(
        {Movement(data.accountId, data.date, data.description, data.debit, data.credit)});
}

MovementSave RegisterTransfer(const TransferData& data) {
    // The order decides the numbering: the receiving side is written first. An amount of 250
    // becomes a debit of 250 there and a credit of 250 on the giving account, with the same date
    // and description.
    return WriteMovements(
        {Movement(data.receivingAccountId, data.date, data.description, data.amount, 0),
         Movement(data.givingAccountId, data.date, data.description, 0, data.amount)});
}

Cancellation CancelMovements(const QStringList& ids) {
    Cancellation cancellation;
    std::vector<int> goneStatuses;
    // The cancellation in one batch: false when it failed, `beyond` when because a total
    // would leave its domain.
    bool beyond = false;
    const auto cancel = [&] {
        const store::OpenArchives open({store::Archive::BankMovements, store::Archive::BankAccounts,
                                     store::Archive::CustomerDeadlines,
                                     store::Archive::SupplierDeadlines});
        if (!open.opened()) return false;
        // No counter key is given, since cancelling assigns no new number. The batch covers the
        // same archives that were just opened.
        core::SaveScope save({}, open.Archives());
        if (!save.started()) return false;
        for (const QString& id : ids) {
            const Reversal reversal = ReverseMovement(id);
            switch (reversal.outcome) {
                case Reversal::Outcome::Reversed:
                    cancellation.cancelled << id;
                    break;
                case Reversal::Outcome::MovementGone:
                    // A missing movement does not stop the loop. For ids A, B and C with B
                    // missing, A and C are still reversed and committed, and B is listed as gone.
                    cancellation.gone << id;
                    goneStatuses.push_back(reversal.status);
                    break;
                case Reversal::Outcome::Failed:
                    // The reason is kept for the message after the scope; returning without a
                    // commit also undoes the reversals already made in this loop.
                    beyond = reversal.status == kTotalBeyondDomain;
                    return false;
            }
        }
        return save.Commit(core::kArchiveBankMovements, kCancellationCommitPosition) == isam::kOk;
    };
    if (!cancel()) {
        if (beyond) RefuseTotalBeyondDomain();
        // A new result is built because the collected ids describe reversals that did not take
        // effect. The missing movements are not reported in this case.
        return {CancellationResult::Failed, {}, {}};
    }
    for (int status : goneStatuses)
        core::CheckStatus(status, core::kOpRead, core::kArchiveBankMovements, kReversalReadPosition);
    return cancellation;
}

}  // namespace bank_cash
