#include "bank_cash/bank_accounts.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/store/open_archives.h"

namespace bank {

namespace {

constexpr int kDescriptionField = 1;
constexpr int kDescriptionLength = 30;
constexpr int kMovementAccountField = 1;

}  // namespace

std::vector<BankAccountEntry> ListBankAccounts(WithCash cash) {
    std::vector<BankAccountEntry> accounts;
    const core::store::OpenArchives open({core::store::Archive::BankAccounts});
    if (!open.opened()) return accounts;
    core::BankAccountRecord account;
    core::ForEachRecord(core::gBankAccountFile, kDescriptionField, account,
                        [&](const QString& id, const QString& description) {
                            if (cash == WithCash::Yes || id != core::kCashAccountId)
                                accounts.push_back({description, id});
                        });
    return accounts;
}

QString DescriptionKey(const QString& text) { return text.left(kDescriptionLength); }

int FindAccountByDescription(const QString& text, core::BankAccountRecord& account, QString* id) {
    return core::ReadRecord(core::gBankAccountFile, kDescriptionField, core::kReadFind,
                            DescriptionKey(text), account, id);
}

int ReadAccount(const QString& id, core::BankAccountRecord& account) {
    return core::ReadRecord(core::gBankAccountFile, 0, core::kReadFind, id, account);
}

platform::Currency AccountBalance(const core::BankAccountRecord& account) {
    return platform::Currency::FromDouble(account.openingBalance) +
           platform::Currency::FromDouble(account.movementsTotal);
}

int TestAccountMovements(const QString& accountId) {
    core::BankCashMovementRecord movement;
    return core::ReadRecord(core::gBankCashMovementFile, kMovementAccountField, core::kReadExact,
                            accountId, movement);
}

}  // namespace bank
