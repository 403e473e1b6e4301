/*
 * Reads movements and account balances and turns them into rows or fixed-width text lines.
 * SelectMovements scans one index range and builds rows with a running balance; the cancellation
 * list formats those rows, while the situation reads the accounts one by one and totals them.
 * Archives are opened per call and read under a snapshot where several reads must agree. A failed
 * read is passed to CheckStatus and ends the work, so callers can receive a partial result along
 * with the report.
 */
#include "bank_cash/movement_lists.h"

#include <map>

#include "bank_cash/bank_accounts.h"
#include "core/archive_status.h"
#include "core/dates.h"
#include "core/report_columns.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/store/read_snapshot.h"
#include "core/value_domains.h"
#include "platform/amounts.h"

namespace bank_cash {

namespace store = core::store;
using core::BankCashMovementRecord;

namespace {
constexpr int kSituationReadPosition = 1168;  // an account of the situation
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
    // One account's movements are those of its range on the account and date index, from its
    // first movement on (one whose key is the bare account id included).
    const int index = oneAccount ? BankCashMovementRecord::kAccountDateKeyIndex
                                 : BankCashMovementRecord::kDateKeyIndex;
    // Without an account the range is left at its default and the date index is used, so movements
    // of different accounts come interleaved by date.
    const store::KeyRange range =
        oneAccount ? store::KeyRange::Prefix(selection.accountId) : store::KeyRange{};
    platform::Currency balance;
    std::map<QString, QString> references;  // account id -> description
    const int status = store::ForEachInRange<BankCashMovementRecord>(
        index, range, [&](const BankCashMovementRecord& movement, const QString& id) {
            // Returning false ends the scan. Here it ends at the first movement of another
            // account.
            if (oneAccount && movement.accountId != selection.accountId) return false;
            // Keys are "yyyymmdd" text, so comparing them as strings compares the dates. Both
            // indexes deliver one scan's dates in ascending order, so the first key past the limit
            // can end the scan.
            if (!selection.toKey.isEmpty() && movement.dateKey > selection.toKey) return false;
            // The balance must be updated before the fromKey test below, or earlier movements
            // would be lost from it. With a debit of 100 on the 1st and a credit of 30 on the 5th,
            // a list from the 5th has one row, with balance 70.
            balance += platform::Currency::FromStored(movement.debit) -
                       platform::Currency::FromStored(movement.credit);
            if (movement.dateKey < selection.fromKey) return true;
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
                // try_emplace has already stored an empty description for a new account. If the
                // account does not exist, that empty text stays as its reference and the list goes
                // on; a failed read ends it.
                if (fresh) {
                    const auto account = ReadAccount(movement.accountId);
                    if (account) known->second = account->description;
                    if (account.failed()) {  // told, and the list ends
                        core::CheckStatus(account.status, core::kOpRead, core::kArchiveBankAccounts,
                                          selection.readPosition + 1);
                        return false;
                    }
                }
                row.reference = known->second;
            }
            rows.push_back(row);
            return true;
        });
    // The rows gathered before a failure are still returned, so the report made here is what tells
    // a broken list from a complete one.
    core::CheckStatus(status, core::kOpRead, core::kArchiveBankMovements, selection.readPosition);
    return rows;
}

QString AccountIdOf(const QString& description, int readPosition) {
    const store::OpenArchives open({store::Archive::BankAccounts});
    if (!open.opened()) return {};
    const auto account = FindAccountByDescription(description);
    // A failed read and an unknown description both answer an empty id; the report is the
    // difference between them.
    if (account.failed())
        core::CheckStatus(account.status, core::kOpRead, core::kArchiveBankAccounts, readPosition);
    return account ? account.id : QString();
}

namespace {

// The columns of a cancellation line after the date and its blank; a movement's debit and
// credit are stored totals.
constexpr int kCancellationDescription = 41;
// The width comes from the domain of stored totals, so the amounts, the heading and the line
// length follow it together if that domain changes.
int CancellationAmountWidth() { return core::AmountColumnWidth(core::Domain::Total); }

QString AmountOrBlanks(double stored) {
    return core::AmountColumnApartOrEmpty(platform::Currency::FromDoubleAsShown(stored),
                                          CancellationAmountWidth());
}

}  // namespace

// The 11 stands for the ten-character date and its blank. With an amount width of 15 the result is
// 11 + 41 + 30 = 82, and the id begins after 8 more blanks.
int CancellationLineLength() {
    return 11 + kCancellationDescription + 2 * CancellationAmountWidth();
}

// leftJustified pads but does not cut, so the columns line up for descriptions of up to 41
// characters.
QString CancellationLine(const MovementRow& row) {
    return row.Date() + QLatin1Char(' ') + row.description.leftJustified(kCancellationDescription) +
           AmountOrBlanks(row.debit) + AmountOrBlanks(row.credit) + QString(8, ' ') + row.id;
}

QString CancellationHeading() {
    return QStringLiteral("Data").leftJustified(11) +
           QStringLiteral("Descrizione").leftJustified(kCancellationDescription) +
           QStringLiteral("Dare").rightJustified(CancellationAmountWidth()) +
           QStringLiteral("Avere").rightJustified(CancellationAmountWidth());
}

QStringList CancellationLines(const QString& fromKey) {
    QStringList lines;
    // Empty account and end date select the movements of all accounts with no upper limit; the
    // references are not needed in these lines.
    for (const MovementRow& row : SelectMovements({{}, fromKey, {}, false}))
        lines << CancellationLine(row);
    return lines;
}

qsizetype SituationAmountWidth() { return core::WidestMoneyText().size(); }

QStringList SituationLines() {
    const qsizetype width = SituationAmountWidth();
    const auto line = [width](const QString& left, const QString& right) {
        return left.leftJustified(31) + right.rightJustified(width);
    };
    const QString rule(width, '-');
    QStringList lines;
    // One total serves both sums and is not reset between them. Bank balances of 100 and 50 with
    // cash of 20 give 150 under the first rule and 170 under the second.
    platform::Currency total;
    core::BankAccountRecord cash;
    bool cashRead = false;
    {
        // A list or an account that could not be read is told and ends the situation there,
        // without its totals.
        const core::ArchiveReadWatch failures;
        // The list is read through its own call, so the watch is what shows whether that call
        // failed; an empty list alone would not tell.
        const std::vector<BankAccountEntry> accounts = ListBankAccounts(WithCash::No);
        if (failures.Failed()) return lines;
        const store::OpenArchives open({store::Archive::BankAccounts});
        if (!open.opened()) return lines;
        const store::ReadSnapshot snapshot({store::Archive::BankAccounts});
        const auto failed = [](const store::Found<core::BankAccountRecord>& account) {
            if (!account.failed()) return false;
            core::CheckStatus(account.status, core::kOpRead, core::kArchiveBankAccounts,
                              kSituationReadPosition);
            return true;
        };
        for (const BankAccountEntry& entry : accounts) {
            const auto account = ReadAccount(entry.id);
            if (failed(account)) return lines;
            if (!account) continue;  // gone since the list was read
            const platform::Currency balance = AccountBalance(*account);
            lines << line(account->description, platform::FormatAmount(balance));
            total += balance;
        }
        // The cash account is read under the same snapshot as the bank accounts, though its line
        // comes after the bank total.
        const auto read = ReadAccount(core::kCashAccountId);
        if (failed(read)) return lines;
        if (read) {
            // The record is copied out because the read result ends with this block, before the
            // cash line is made.
            cash = *read;
            cashRead = true;
        }
    }
    lines << line({}, rule) << line({}, platform::FormatAmount(total)) << QString();
    // If there is no cash account its line is left out, and the second total repeats the first.
    if (cashRead) {
        const platform::Currency balance = AccountBalance(cash);
        lines << line(cash.description, platform::FormatAmount(balance));
        total += balance;
    }
    lines << line({}, rule) << line({}, platform::FormatAmount(total)) << QString();
    return lines;
}

}  // namespace bank_cash
