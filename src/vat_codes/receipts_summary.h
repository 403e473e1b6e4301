// The receipts VAT of a period summed by rate: one line per rate text, in the order in
// which the rates first appear in the receipts register.
#pragma once

#include <QString>
#include <vector>

#include "core/records/vat_row_records.h"
#include "core/store/finds.h"
#include "platform/currency.h"

namespace vat_codes {

// Summed in the money type: a sum that leaves it is out of range and counts on the caller's
// platform::AmountRangeWatch.
struct ReceiptsRateLine {
    QString rateText;  // as stored in the rows (" 22")
    platform::Currency taxable;
    platform::Currency vat;
    platform::Currency Total() const { return taxable + vat; }
};

// Adds one register row to the lines when it is a receipts row (no amount outside VAT)
// dated from fromKey to toKey, both included ("yyyymmdd"). Rates are matched on their
// text exactly; a new rate opens a new line.
void AddReceiptsRow(std::vector<ReceiptsRateLine>& lines, const core::ReceiptsVatRowRecord& row,
                    const QString& fromKey, const QString& toKey);

// The sum of the lines' totals.
platform::Currency GrandTotal(const std::vector<ReceiptsRateLine>& lines);

// Sums the rows of the period of the year's receipts register "ic", read on its date index
// and taken in record-id order. A register whose rows could not all be read is told (status
// check 5, 7, position 24001) and answers its status, no lines.
core::store::Answer<std::vector<ReceiptsRateLine>> SummariseReceipts(const QString& fromKey,
                                                                     const QString& toKey);

}  // namespace vat_codes
