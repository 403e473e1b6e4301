/*
 * Sums a period's receipts by rate in three steps: the register lines are read in id order, each
 * is turned into a receipts row, and AddReceiptsRow puts it into the line of its rate. The id
 * order decides which rate comes first in the result.
 */
#include "vat_codes/receipts_summary.h"

#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "vat_codes/period_lines.h"

namespace vat_codes {

namespace {
// Status-check position of the register's read.
constexpr int kLinesReadPosition = 24001;
}  // namespace

void AddReceiptsRow(std::vector<ReceiptsRateLine>& lines, const core::ReceiptsVatRowRecord& row,
                    const QString& fromKey, const QString& toKey) {
    // Keys written "yyyymmdd" compare as text in date order, so no date conversion is needed.
    if (row.outsideVatAmount != 0 || row.dateKey < fromKey || row.dateKey > toKey) return;
    const platform::Currency taxable = platform::Currency::FromDouble(row.taxableAmount);
    const platform::Currency vat = platform::Currency::FromDouble(row.vatAmount);
    for (ReceiptsRateLine& line : lines) {
        // The texts must be equal to the character: " 22" and "22" would give two lines.
        if (line.rateText == row.vatRate) {
            line.taxable += taxable;
            line.vat += vat;
            return;
        }
    }
    lines.push_back({row.vatRate, taxable, vat});
}

platform::Currency GrandTotal(const std::vector<ReceiptsRateLine>& lines) {
    platform::Currency total;
    for (const ReceiptsRateLine& line : lines) total += line.Total();
    return total;
}

core::store::Answer<std::vector<ReceiptsRateLine>> SummariseReceipts(const QString& fromKey,
                                                                     const QString& toKey) {
    namespace store = core::store;
    store::Answer<std::vector<ReceiptsRateLine>> lines;
    const store::OpenArchives open({store::Archive::ReceiptsVat});
    if (!open.opened()) return lines;
    std::vector<store::RegisterLine> rows;
    {
        // The snapshot ends with this block, so it is no longer held while a failure is reported
        // or the rows are summed.
        const store::ReadSnapshot snapshot({store::Archive::ReceiptsVat});
        lines.status = PeriodLinesInIdOrder(store::VatRegister::Receipts, {fromKey, toKey}, rows);
    }
    // Returning here leaves the value empty even when some rows were read, so a partial sum is not
    // shown as a whole one.
    if (store::ReportIfFailed(lines, core::kArchiveReceiptsVat, kLinesReadPosition)) return lines;
    for (const store::RegisterLine& row : rows)
        AddReceiptsRow(lines.value, store::ReceiptsRowOf(row), fromKey, toKey);
    return lines;
}

}  // namespace vat_codes
