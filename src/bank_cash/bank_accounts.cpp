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
        case BankArchive::Accounts: OpenBankAccountFile(); break;
        case BankArchive::Movements: OpenBankCashMovementFile(); break;
        case BankArchive::CustomerDeadlines: OpenCustomerDeadlineFile(); break;
        case BankArchive::SupplierDeadlines: OpenSupplierDeadlineFile(); break;
    }
}

void Close(BankArchive archive) {
    switch (archive) {
        case BankArchive::Accounts: CloseBankAccountFile(); break;
        case BankArchive::Movements: CloseBankCashMovementFile(); break;
        case BankArchive::CustomerDeadlines: CloseCustomerDeadlineFile(); break;
        case BankArchive::SupplierDeadlines: CloseSupplierDeadlineFile(); break;
    }
}

}  // namespace

BankArchivesOpen::BankArchivesOpen(const std::vector<BankArchive>& archives) {
    for (BankArchive archive : archives) {
        Open(archive);
        if (gIsamStatus != 0) {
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
    BankAccountRecord account;
    QString id;
    QString description;
    PositionBeforeFirst(gBankAccountFile, kDescriptionField);
    while (ReadRecord(gBankAccountFile, kDescriptionField, kReadNext, QString(), account, &id,
                      &description) == 0) {
        if (cash == WithCash::No && id == kCashAccountId) continue;
        accounts.push_back({description, id});
    }
    return accounts;
}

QString DescriptionKey(const QString& text) { return text.left(kDescriptionLength); }

int FindAccountByDescription(const QString& text, BankAccountRecord& account, QString* id) {
    return ReadRecord(gBankAccountFile, kDescriptionField, kReadFind, DescriptionKey(text),
                      account, id);
}

int ReadAccount(const QString& id, BankAccountRecord& account) {
    return ReadRecord(gBankAccountFile, 0, kReadFind, id, account);
}

platform::Currency AccountBalance(const BankAccountRecord& account) {
    return platform::Currency::FromDouble(account.openingBalance) +
           platform::Currency::FromDouble(account.movementsTotal);
}

int TestAccountMovements(const QString& accountId) {
    BankCashMovementRecord movement;
    return ReadRecord(gBankCashMovementFile, kMovementAccountField, kReadExact, accountId,
                      movement);
}

}  // namespace bank
