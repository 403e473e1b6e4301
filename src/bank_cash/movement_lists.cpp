#include "bank_cash/movement_lists.h"

#include <map>

#include "bank_cash/bank_accounts.h"
#include "core/archive_access.h"
#include "core/archives.h"
#include "core/dates.h"
#include "platform/amounts.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"

namespace bank {

namespace store = core::store;

namespace {

constexpr int kDateField = 2;
constexpr int kAccountDateField = 3;

QString AmountOrBlanks(double amount, int width) {
    return amount == 0 ? QString(width, ' ') : platform::FormatAmount(amount).rightJustified(width);
}

}  // namespace

QString MovementRow::Date() const { return core::KeyToDate(dateKey); }

std::vector<MovementRow> SelectMovements(const MovementSelection& selection) {
    std::vector<MovementRow> rows;
    const bool oneAccount = !selection.accountId.isEmpty();
    std::vector<store::ArchiveUse> archives{store::Archive::BankMovements};
    if (selection.references) archives.push_back(store::Archive::BankAccounts);
    const store::OpenArchives open(archives);
    if (!open.opened()) return rows;
    const store::ReadSnapshot snapshot({store::Archive::BankMovements, store::Archive::BankAccounts});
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
    const store::OpenArchives open({store::Archive::BankAccounts});
    core::BankAccountRecord account;
    QString id;
    if (!open.opened() || FindAccountByDescription(description, account, &id) != isam::kOk)
        return {};
    return id;
}

namespace {

// The columns of a cancellation line after the date and its blank.
constexpr int kCancellationDescription = 41;
constexpr int kCancellationAmount = 12;

}  // namespace

QString CancellationLine(const MovementRow& row) {
    return row.Date() + QLatin1Char(' ') + row.description.leftJustified(kCancellationDescription) +
           AmountOrBlanks(row.debit, kCancellationAmount) +
           AmountOrBlanks(row.credit, kCancellationAmount) + QString(8, ' ') + row.id;
}

QString CancellationHeading() {
    return QStringLiteral("Data").leftJustified(11) +
           QStringLiteral("Descrizione").leftJustified(kCancellationDescription) +
           QStringLiteral("Dare").rightJustified(kCancellationAmount) +
           QStringLiteral("Avere").rightJustified(kCancellationAmount);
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
        const store::OpenArchives open({store::Archive::BankAccounts});
        if (!open.opened()) return lines;
        const store::ReadSnapshot snapshot({store::Archive::BankAccounts});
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
