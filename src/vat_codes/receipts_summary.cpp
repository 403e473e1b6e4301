#include "vat_codes/receipts_summary.h"

#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "vat_codes/period_lines.h"

namespace vat_codes {

void AddReceiptsRow(std::vector<ReceiptsRateLine>& lines, const core::ReceiptsVatRowRecord& row,
                    const QString& fromKey, const QString& toKey) {
    if (row.outsideVatAmount != 0 || row.dateKey < fromKey || row.dateKey > toKey) return;
    for (ReceiptsRateLine& line : lines) {
        if (line.rateText == row.vatRate) {
            line.taxable += row.taxableAmount;
            line.vat += row.vatAmount;
            return;
        }
    }
    lines.push_back({row.vatRate, row.taxableAmount, row.vatAmount});
}

double GrandTotal(const std::vector<ReceiptsRateLine>& lines) {
    double total = 0;
    for (const ReceiptsRateLine& line : lines) total += line.Total();
    return total;
}

std::vector<ReceiptsRateLine> SummariseReceipts(const QString& fromKey, const QString& toKey) {
    namespace store = core::store;
    std::vector<ReceiptsRateLine> lines;
    const store::OpenArchives open({store::Archive::ReceiptsVat});
    if (!open.opened()) return lines;
    std::vector<store::RegisterLine> rows;
    {
        const store::ReadSnapshot snapshot({store::Archive::ReceiptsVat});
        PeriodLinesInIdOrder(store::VatRegister::Receipts, {fromKey, toKey}, rows);
    }
    for (const store::RegisterLine& row : rows) AddReceiptsRow(lines, store::ReceiptsRowOf(row), fromKey, toKey);
    return lines;
}

}  // namespace vat_codes
