/*
 * Registers, changes and deletes bank accounts, each as one batch that is either committed whole
 * or left unwritten. Each operation opens its archives, starts a SaveScope for the locks, does its
 * checks with those locks held, writes, and ends with Commit. A return before Commit gives the
 * batch up, which is why the refusals can simply return. Failed reads and writes go through
 * CheckStatus with a position of their own, while refusals are only answered to the caller.
 */
#include "bank_cash/account_operations.h"

#include "bank_cash/bank_accounts.h"
#include "core/save_scope.h"
#include "core/store/drawn_keys.h"
#include "core/store/open_archives.h"

namespace bank_cash {

namespace store = core::store;
using core::BankAccountRecord;

namespace {

// Names the counter twice in RegisterAccount, once for the lock and once for the draw. The two
// must agree, or codes would be drawn from a counter that is not locked.
constexpr const char* kCodeCounter = "conto";

// Status-check positions.
constexpr int kCodeReadPosition = 1150;
constexpr int kCodeWritePosition = 1151;
constexpr int kAccountAddPosition = 1152;
constexpr int kAccountChangePosition = 1153;
constexpr int kChangeReadPosition = 1154;
constexpr int kDuplicateScanPosition = 1155;
constexpr int kMovementTestPosition = 1156;
constexpr int kAccountDeletePosition = 1157;
constexpr int kCommitPosition = 1158;
// Out of sequence because 1162 is already the position of the account list in bank_accounts.cpp; a
// new position must avoid both.
constexpr int kDeletionReadPosition = 1163;  // the account to delete, by its description

// Copies only what the user can type. The opening balance and the movements total are left alone,
// so a record read from the archive keeps them through a change.
void FillFields(const BankAccountData& data, core::BankAccountRecord& account) {
    account.description = data.description.trimmed();
    account.address = data.address;
    account.city = data.city;
    account.accountNumber = data.accountNumber;
    account.abiCode = data.abiCode;
    account.cabCode = data.cabCode;
    account.telephone = data.telephone;
    account.extraLine = data.extraLine;
    account.fax = data.fax;
    account.notes = data.notes;
}

// With "cc" open: whether another account has the description. Answers the status of a
// failed read in *status.
bool DescriptionTakenOpen(const QString& description, const QString& exceptId, int* status) {
    // The find cuts the trimmed text to 30 characters, so two descriptions that differ only from
    // the 31st on count as the same.
    const auto found = FindAccountByDescription(description.trimmed());
    // Finding nothing is reported as kOk, so that a status other than kOk always means the answer
    // false can't be relied on.
    if (status) *status = found.failed() ? found.status : isam::kOk;
    return found && found.id != exceptId;
}

}  // namespace

// An archive that does not open also answers false, so false is no promise that the save will
// accept the description.
bool AccountDescriptionTaken(const QString& description, const QString& exceptId) {
    const store::OpenArchives open({store::Archive::BankAccounts});
    return open.opened() && DescriptionTakenOpen(description, exceptId, nullptr);
}

// The scope is declared after the open archives and so is destroyed before them: the batch ends
// while the archives are still open. The same order holds in the other two operations.
AccountSave RegisterAccount(const BankAccountData& data) {
    const store::OpenArchives open({store::Archive::BankAccounts});
    if (!open.opened()) return {AccountSaveResult::Failed, {}};
    core::SaveScope save({kCodeCounter}, {store::Archive::Counters, store::Archive::BankAccounts});
    if (!save.started()) return {AccountSaveResult::ArchiveInUse, {}};

    int status = isam::kOk;
    if (DescriptionTakenOpen(data.description, {}, &status))
        return {AccountSaveResult::DescriptionTaken, {}};
    // Must follow the test above: a failed read also answers false there, and without this check
    // it would pass for a free description.
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpRead, core::kArchiveBankAccounts, kDuplicateScanPosition);
        return {AccountSaveResult::Failed, {}};
    }

    BankAccountRecord account;
    FillFields(data, account);
    // The last value 99998 keeps the draw from ever reaching 99999, the code of the cash account.
    // The three positions travel with the call, so no CheckStatus follows it here.
    const store::Added added =
        store::AddUnderDrawnKey({.counter = kCodeCounter,
                                 .form = store::KeyForm::FiveDigits,
                                 .at = {kCodeReadPosition, kCodeWritePosition, kAccountAddPosition},
                                 .endAtFailure = true,
                                 .lastValue = kLastBankAccountCode},
                                account);
    // Tested before the general failure, so that used-up codes reach the window as a refusal it
    // can explain.
    if (added.exhausted) return {AccountSaveResult::CodesExhausted, {}};
    if (!added.added()) return {AccountSaveResult::Failed, {}};
    if (save.Commit(core::kArchiveBankAccounts, kCommitPosition) != isam::kOk)
        return {AccountSaveResult::Failed, {}};
    return {AccountSaveResult::Saved, added.id};
}

// Draws no code, so no counter is locked. The id is answered in every outcome, failures included.
AccountSave ChangeAccount(const QString& id, const BankAccountData& data) {
    const store::OpenArchives open({store::Archive::BankAccounts});
    if (!open.opened()) return {AccountSaveResult::Failed, id};
    core::SaveScope save({}, open.Archives());
    if (!save.started()) return {AccountSaveResult::ArchiveInUse, id};

    // Read with the lock held, so the record rewritten below is the current one and not what the
    // window loaded earlier.
    const auto read = ReadAccount(id);
    if (read.status == isam::kNotFound) return {AccountSaveResult::AccountGone, id};
    if (!read) {
        core::CheckStatus(read.status, core::kOpRead, core::kArchiveBankAccounts,
                          kChangeReadPosition);
        return {AccountSaveResult::Failed, id};
    }
    BankAccountRecord account = *read;
    int status = isam::kOk;
    // Passing the id lets an account keep its own description, as when only the telephone changes.
    if (DescriptionTakenOpen(data.description, id, &status))
        return {AccountSaveResult::DescriptionTaken, id};
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpRead, core::kArchiveBankAccounts, kDuplicateScanPosition);
        return {AccountSaveResult::Failed, id};
    }
    FillFields(data, account);
    status = store::Rewrite(id, account);
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpWrite, core::kArchiveBankAccounts, kAccountChangePosition);
        return {AccountSaveResult::Failed, id};
    }
    if (save.Commit(core::kArchiveBankAccounts, kCommitPosition) != isam::kOk)
        return {AccountSaveResult::Failed, id};
    return {AccountSaveResult::Saved, id};
}

// Locks the movements as well as the accounts, though only an account is deleted, because the
// decision rests on there being no movement.
AccountDeletion DeleteAccount(const QString& description) {
    const store::OpenArchives open({store::Archive::BankAccounts, store::Archive::BankMovements});
    if (!open.opened()) return AccountDeletion::Failed;
    core::SaveScope save({}, {store::Archive::BankMovements, store::Archive::BankAccounts});
    // AccountDeletion has no value for a busy archive, so a lock that is not obtained is answered
    // as Failed too.
    if (!save.started()) return AccountDeletion::Failed;

    const auto account = FindAccountByDescription(description);
    if (account.failed()) {
        core::CheckStatus(account.status, core::kOpRead, core::kArchiveBankAccounts,
                          kDeletionReadPosition);
        return AccountDeletion::Failed;
    }
    // The cash account can't be deleted: its description is answered as if no account had it.
    if (!account || account.id == core::kCashAccountId) return AccountDeletion::NotFound;
    const QString& id = account.id;
    const int test = TestAccountMovements(id);
    if (test == isam::kOk) return AccountDeletion::HasMovements;
    // Only kNotFound proves that there are no movements. Any other status leaves the question
    // open, so the account stays.
    if (test != isam::kNotFound) {
        core::CheckStatus(test, core::kOpRead, core::kArchiveBankMovements, kMovementTestPosition);
        return AccountDeletion::Failed;
    }
    const int status = store::Remove<BankAccountRecord>(id);
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpDelete, core::kArchiveBankAccounts, kAccountDeletePosition);
        return AccountDeletion::Failed;
    }
    if (save.Commit(core::kArchiveBankAccounts, kCommitPosition) != isam::kOk)
        return AccountDeletion::Failed;
    return AccountDeletion::Deleted;
}

}  // namespace bank_cash
