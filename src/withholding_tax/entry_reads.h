// The reads of the withholding archive "ra" for the view, the cancellation, the summary and
// the certification. Each opens "ra" and reads only the entries it answers (a range of its
// date index, or of its supplier-and-date index), in one read snapshot; a read that fails (of
// "ra", or of a supplier's name in the chart) is reported (read, archive 37 or 1, the caller's
// position) and ends it, and what was read until then is answered.
#pragma once

#include <QString>
#include <map>
#include <vector>

#include "core/records/withholding_budget_records.h"
#include "platform/currency.h"

namespace withholding_tax {

struct EntryLine {
    QString id;
    core::WithholdingTaxRecord entry;
    QString supplierName;  // "" when the supplier is no longer in the chart
};

// The entries whose date key lies from `fromKey` to `toKey` (both included; an empty
// `toKey` has no upper bound), in date order, with their suppliers' names.
std::vector<EntryLine> ReadEntries(const QString& fromKey, const QString& toKey, int position);

// The four sums of one supplier's entries of the open year. The gross is what the supplier
// was owed before the withholding: the taxable amount plus the amount not subject.
struct SupplierSums {
    platform::Currency gross;
    platform::Currency notSubject;
    platform::Currency taxable;
    platform::Currency withheld;
};

// The sums of every supplier that has entries dated in the open year (gYear), by supplier id,
// in one scan; each stored amount is taken to the nearest ten-thousandth before it is added.
std::map<QString, SupplierSums> SumSupplierWithholdings(int position);

// One row of a certification.
struct CertificationRow {
    QString date;    // "dd/mm/yyyy"
    QString reason;
    platform::Currency taxable;
    platform::Currency rate;
    platform::Currency withheld;
    platform::Currency notSubject;
    platform::Currency paid;
};

// The entries of the supplier `supplierId` dated in the open year, in date order.
std::vector<CertificationRow> CollectCertificationRows(const QString& supplierId, int position);

}  // namespace withholding_tax
