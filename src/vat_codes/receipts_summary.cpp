#include "vat_codes/receipts_summary.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"

namespace vatcodes {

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
    std::vector<ReceiptsRateLine> lines;
    core::OpenReceiptsVatFile();
    const core::ReceiptsVatRowRecord& row = core::gReceiptsVatRowReadBuffer;
    core::ForEachRecord(core::gReceiptsVatFile, 0, core::gReceiptsVatRowReadBuffer,
                        [&] { AddReceiptsRow(lines, row, fromKey, toKey); });
    core::CloseReceiptsVatFile();
    return lines;
}

}  // namespace vatcodes
