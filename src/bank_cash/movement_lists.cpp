#include "bank_cash/movement_lists.h"

#include <map>

#include "bank_cash/bank_accounts.h"
#include "core/archive_access.h"
#include "core/archives.h"
#include "core/dates.h"
#include "platform/amounts.h"

namespace bank {

namespace {

constexpr int kDateField = 2;
constexpr int kAccountDateField = 3;

QString AmountOrBlanks(double amount, int width) {
    return amount == 0 ? QString(width, ' ') : platform::FormatAmount(amount).rightJustified(width);
}

}  // namespace

QString MovementRow::Date() const { return core::FormatDateDigits(core::KeyToDateDigits(dateKey)); }

std::vector<MovementRow> SelectMovements(const MovementSelection& selection) {
    std::vector<MovementRow> rows;
    const bool oneAccount = !selection.accountId.isEmpty();
    std::vector<BankArchive> archives{BankArchive::Movements};
    if (selection.references) archives.push_back(BankArchive::Accounts);
    const BankArchivesOpen open(archives);
    if (!open.opened()) return rows;
    const int field = oneAccount ? kAccountDateField : kDateField;
    core::BankCashMovementRecord movement;
    QString id;
    if (oneAccount) {
        // Positions at the account's first movement, found or not.
        core::ReadRecord(core::gBankCashMovementFile, field, core::kReadFind, selection.accountId,
                         movement);
    } else {
        core::PositionBeforeFirst(core::gBankCashMovementFile, field);
    }
    platform::Currency balance;
    std::map<QString, QString> references;  // account id -> description
    while (core::ReadRecord(core::gBankCashMovementFile, field, core::kReadNext, QString(),
                            movement, &id) == isam::kOk) {
        if (oneAccount && movement.accountId != selection.accountId) break;
        if (!selection.toKey.isEmpty() && movement.dateKey > selection.toKey) break;
        balance += platform::Currency::FromDouble(movement.debit) -
                   platform::Currency::FromDouble(movement.credit);
        if (movement.dateKey < selection.fromKey) continue;
        MovementRow row{id,
                        movement.accountId,
                        movement.dateKey,
                        movement.description,
                        movement.debit,
                        movement.credit,
                        balance,
                        {}};
        if (selection.references) {
            // Each account is read once per list, not once per movement.
            const auto [known, fresh] = references.try_emplace(movement.accountId);
            core::BankAccountRecord account;
            if (fresh && ReadAccount(movement.accountId, account) == isam::kOk)
                known->second = account.description;
            row.reference = known->second;
        }
        rows.push_back(row);
    }
    return rows;
}

QString AccountIdOf(const QString& description) {
    const BankArchivesOpen open({BankArchive::Accounts});
    core::BankAccountRecord account;
    QString id;
    if (!open.opened() || FindAccountByDescription(description, account, &id) != isam::kOk)
        return {};
    return id;
}

QString CancellationLine(const MovementRow& row) {
    return row.Date() + QLatin1Char(' ') + row.description.leftJustified(41) +
           AmountOrBlanks(row.debit, 12) + AmountOrBlanks(row.credit, 12) + QString(8, ' ') +
           row.id;
}

QStringList CancellationLines(const QString& fromKey) {
    QStringList lines;
    for (const MovementRow& row : SelectMovements({{}, fromKey, {}, false}))
        lines << CancellationLine(row);
    return lines;
}

QStringList SituationLines() {
    const auto line = [](const QString& left, const QString& right) {
        return left.leftJustified(31) + right.rightJustified(12);
    };
    const QString rule(12, '-');
    QStringList lines;
    platform::Currency total;
    core::BankAccountRecord cash;
    bool cashRead = false;
    {
        const std::vector<BankAccountEntry> accounts = ListBankAccounts(WithCash::No);
        const BankArchivesOpen open({BankArchive::Accounts});
        if (!open.opened()) return lines;
        for (const BankAccountEntry& entry : accounts) {
            core::BankAccountRecord account;
            if (ReadAccount(entry.id, account) != isam::kOk) continue;
            const platform::Currency balance = AccountBalance(account);
            lines << line(account.description, platform::FormatAmount(balance.ToDouble()));
            total += balance;
        }
        cashRead = ReadAccount(core::kCashAccountId, cash) == isam::kOk;
    }
    lines << line({}, rule) << line({}, platform::FormatAmount(total.ToDouble())) << QString();
    if (cashRead) {
        const platform::Currency balance = AccountBalance(cash);
        lines << line(cash.description, platform::FormatAmount(balance.ToDouble()));
        total += balance;
    }
    lines << line({}, rule) << line({}, platform::FormatAmount(total.ToDouble())) << QString();
    return lines;
}

}  // namespace bank
