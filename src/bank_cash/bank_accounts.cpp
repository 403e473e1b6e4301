/*
 * Reads the bank accounts for the other bank and cash code: the ordered list, the finds, the
 * balance and the test for movements. ListBankAccounts opens its archive and tells its own
 * failures, while the finds rely on an archive the caller has opened and hand the status back.
 * Finds by description go through DescriptionKey, so they share one cut.
 */
#include "bank_cash/bank_accounts.h"

#include "core/archive_status.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"

namespace bank_cash {

namespace store = core::store;
using core::BankAccountRecord;
using core::BankCashMovementRecord;

namespace {

constexpr int kDescriptionLength = 30;
constexpr int kAccountListPosition = 1162;  // a failed read of the list

}  // namespace

std::vector<BankAccountEntry> ListBankAccounts(WithCash cash) {
    std::vector<BankAccountEntry> accounts;
    const store::OpenArchives open({store::Archive::BankAccounts});
    if (!open.opened()) return accounts;
    // After a failed read the entries gathered so far are still returned; the caller gets no
    // status with them.
    const int status = store::ForEachInOrder<BankAccountRecord>(
        BankAccountRecord::kDescriptionIndex,
        [&](const BankAccountRecord&, const QString& id, const QString& description) {
            if (cash == WithCash::Yes || id != core::kCashAccountId)
                accounts.push_back({description, id});
        });
    core::CheckStatus(status, core::kOpRead, core::kArchiveBankAccounts, kAccountListPosition);
    return accounts;
}

// A text of 35 characters loses its last 5; one of 30 or fewer is unchanged.
QString DescriptionKey(const QString& text) { return text.left(kDescriptionLength); }

store::Found<BankAccountRecord> FindAccountByDescription(const QString& text) {
    return store::Find<BankAccountRecord>(BankAccountRecord::kDescriptionIndex,
                                          DescriptionKey(text));
}

store::Found<BankAccountRecord> ReadAccount(const QString& id) {
    return store::FindId<BankAccountRecord>(id);
}

// Computed at each call and not stored: an opening balance of 1000 and movements of -250 give 750.
platform::Currency AccountBalance(const BankAccountRecord& account) {
    return platform::Currency::FromStored(account.openingBalance) +
           platform::Currency::FromStored(account.movementsTotal);
}

int TestAccountMovements(const QString& accountId) {
    return store::Find<BankCashMovementRecord>(BankCashMovementRecord::kAccountIndex, accountId)
        .status;
}

}  // namespace bank_cash
