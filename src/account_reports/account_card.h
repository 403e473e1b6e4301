// The account card: every VAT register row booked on one account whose registration date
// lies in a range, in order of registration date, with their total.
//
//   std::vector<AccountCardRow> rows = CollectAccountCardRows("00071", {"20240101", "20240331"});
//   WriteAccountCard(control, rows, {.date = today, .accountName = name, ...});
//
// Rows are read from each register on its account index (only the account's lines of the
// range) and put in the order of the register's date index, or, when that is the shorter read
// (store::RegisterRead), on the date index over the range (only the account's lines), so
// that each register's rows come in date-key order; the rows of one date stay
// purchases, then sales, then receipts, each in its date index's order (purchases by
// protocol, sales by document number).
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "account_reports/registers.h"
#include "platform/currency.h"

namespace platform {
class ReportTarget;
}

namespace account_reports {

// The protocol and the document's number are each row's own: they stay the stored UTF-8 and
// become text only in the printed line.
struct AccountCardRow {
    QString dateKey;             // registration date, "yyyymmdd"
    std::string protocol;        // purchases only
    QString documentDate;        // "dd/mm/yyyy" as stored; empty for receipts
    std::string documentNumber;  // empty for receipts
    // The supplier's or customer's name when the row names one (empty when the chart no
    // longer holds it), otherwise the row's own text.
    QString description;
    platform::Currency amount;  // taxable amount plus amount outside VAT
};

// The card's rows for the account `accountId`, in card order.
std::vector<AccountCardRow> CollectAccountCardRows(const QString& accountId,
                                                   const core::store::KeyRange& range);

// Puts rows in ascending order of their date key, rows of the same date keeping their order.
void SortAccountCardRows(std::vector<AccountCardRow>& rows);

struct AccountCardPage {
    QString date;  // "dd/mm/yyyy", the day of printing
    QString accountName;
    QString companyName;
    int linesPerPage = 65;
};

// Writes the card into a started document whose font is set: the heading, a line per row
// (the page test after each), an empty line and "Totale: " with the sum of the amounts
// shown.
void WriteAccountCard(platform::ReportTarget& control, const std::vector<AccountCardRow>& rows,
                      const AccountCardPage& page);

// The printed line of one row (90 characters when every value fits its column).
QString AccountCardLine(const AccountCardRow& row);

}  // namespace account_reports
