// The amounts registered on the chart's entries: one pass over each VAT register on its
// account index sums the rows of a range of date keys per account and per master.
//
// A row counts for its account (the entry its account id names) and for the master that
// entry names in its master number; a master's own id there makes a row booked on a master
// count for that master. A row whose account id is empty or names no chart entry counts for
// no master. Rows carry the sign they were registered with (credit notes lower the sums).
#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "account_reports/registers.h"
#include "platform/currency.h"

namespace account_reports {

struct RegisteredAmounts {
    QHash<QString, platform::Currency> byAccount;
    QHash<QString, platform::Currency> byMaster;

    platform::Currency OfAccount(const QString& id) const { return byAccount.value(id); }
    platform::Currency OfMaster(const QString& id) const { return byMaster.value(id); }
};

// Sums purchases, sales and receipts, in that order, over the rows whose date key lies in
// the range.
RegisteredAmounts SumRegisteredAmounts(const core::store::KeyRange& range);

// A chart entry as the reports list it.
struct ChartLine {
    QString id;
    QString name;
    QString nature;  // "r" revenue, "c" cost, anything else neither
};

// The chart's entries of one type ("m" masters, "cc" accounts) in the order of the type
// index.
std::vector<ChartLine> ChartEntriesOfType(const QString& type);

// A chart entry with its registered amount.
struct EntryAmount {
    ChartLine entry;
    platform::Currency amount;
};

// Every master of the chart with the amount registered on it in the range: the master
// totals of the cost and revenue summary and of the general summary.
std::vector<EntryAmount> MasterTotals(const core::store::KeyRange& range);

}  // namespace account_reports
