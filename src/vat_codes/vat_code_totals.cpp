/*
 * Sums taxable amounts and VAT per row of the VAT code table and formats rates for the printed
 * lists. The lookup and the totals share row numbers, so a bit of the lookup's mask is also an
 * index into the totals.
 */
#include "vat_codes/vat_code_totals.h"

#include "core/report_columns.h"
#include "platform/amounts.h"

#include <bit>

namespace vat_codes {

VatCodeClass VatCodeTotalsRow::Class() const {
    // Rate 0 is tested first, so such a row is exempt even with a non-deductible percentage above
    // 0.
    if (rate == 0) return VatCodeClass::Exempt;
    return nonDeductiblePercent > 0 ? VatCodeClass::NonDeductible : VatCodeClass::Normal;
}

VatCodeTotals::VatCodeTotals(const VatCodeRows& table) : codes_(table) {
    for (int i = 0; i < core::kVatCodeRows; ++i) {
        const core::VatCodeRecord& record = table[i];
        if (core::IsEmptyVatCode(record.code)) continue;
        VatCodeTotalsRow& row = rows_[i];
        row.code = record.code;
        row.rate = record.rate;
        row.nonDeductiblePercent = record.nonDeductiblePercent;
        row.description = record.description;
    }
}

bool VatCodeTotals::Add(const QString& vatCode, platform::Currency taxable, platform::Currency vat,
                        int lines) {
    const VatCodeLookup::RowSet set = codes_.Rows(vatCode);
    if (set == 0) {
        if (!core::IsEmptyVatCode(vatCode)) leftOut_.Add(vatCode, lines);
        return false;
    }
    // Each pass clears the lowest set bit: 36 takes row 2, becomes 32, takes row 5 and becomes 0.
    for (VatCodeLookup::RowSet left = set; left != 0; left &= left - 1) {
        VatCodeTotalsRow& row = rows_[static_cast<std::size_t>(std::countr_zero(left))];
        row.taxableTotal += taxable;
        row.vatTotal += vat;
    }
    return true;
}

// The codes, rates and remembered matches stay, so the same table can serve another run.
void VatCodeTotals::ClearSums() {
    for (VatCodeTotalsRow& row : rows_) {
        row.taxableTotal = {};
        row.vatTotal = {};
    }
    leftOut_.Clear();
}

QString PrintedRate(double rate) {
    QString text = platform::NumberDigits(rate);
    // "0.5" becomes ".5" and "-0.5" becomes "-.5", while "0" and "10.5" match neither test and
    // stay whole.
    if (text.startsWith(QStringLiteral("0."))) text.remove(0, 1);
    if (text.startsWith(QStringLiteral("-0."))) text.remove(1, 1);
    return text;
}

QString RateLabel(double rate) { return core::LeftColumn(PrintedRate(rate), 4) + QString(13, ' '); }

QString SummaryLabel(const VatCodeTotalsRow& row) {
    // Both forms fill 17 columns, so whatever is printed after the label stays aligned.
    return row.rate == 0 ? core::TextColumn(row.description, 17) : RateLabel(row.rate);
}

}  // namespace vat_codes
