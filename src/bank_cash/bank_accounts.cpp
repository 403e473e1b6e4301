#include "bank_cash/bank_accounts.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"

namespace bank {

namespace {

constexpr int kDescriptionField = 1;
constexpr int kDescriptionLength = 30;
constexpr int kMovementAccountField = 1;

void Open(BankArchive archive) {
    switch (archive) {
        case BankArchive::Accounts:
            core::OpenBankAccountFile();
            break;
        case BankArchive::Movements:
            core::OpenBankCashMovementFile();
            break;
        case BankArchive::CustomerDeadlines:
            core::OpenCustomerDeadlineFile();
            break;
        case BankArchive::SupplierDeadlines:
            core::OpenSupplierDeadlineFile();
            break;
    }
}

void Close(BankArchive archive) {
    switch (archive) {
        case BankArchive::Accounts:
            core::CloseBankAccountFile();
            break;
        case BankArchive::Movements:
            core::CloseBankCashMovementFile();
            break;
        case BankArchive::CustomerDeadlines:
            core::CloseCustomerDeadlineFile();
            break;
        case BankArchive::SupplierDeadlines:
            core::CloseSupplierDeadlineFile();
            break;
    }
}

}  // namespace

BankArchivesOpen::BankArchivesOpen(const std::vector<BankArchive>& archives) {
    for (BankArchive archive : archives) {
        Open(archive);
        if (core::gIsamStatus != 0) {
            opened_ = false;
            return;
        }
        open_.push_back(archive);
    }
}

BankArchivesOpen::~BankArchivesOpen() {
    while (!open_.empty()) {
        Close(open_.back());
        open_.pop_back();
    }
}

std::vector<BankAccountEntry> ListBankAccounts(WithCash cash) {
    std::vector<BankAccountEntry> accounts;
    const BankArchivesOpen open({BankArchive::Accounts});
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
