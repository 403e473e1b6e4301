// The working table of one VAT register print or settlement run: the 25 rows of the VAT code
// table, in the order of their ids "0", "01" to "24", each with the taxable amount and the
// VAT that the run's register lines add to it, and the lines whose code no row holds (left
// out, told by the run); and the rate as those prints write it.
//
//   VatCodeTotals totals(ReadVatCodeTable(777));
//   totals.Add(row.vatCode, taxable, vat);        // every row whose code matches
//   for (const VatCodeTotalsRow& code : totals.rows()) if (code.HasTotals()) ...
//   if (!totals.leftOut().empty()) ...            // lines no row took
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "core/records/vat_code_record.h"
#include "platform/currency.h"
#include "vat_codes/left_out_codes.h"
#include "vat_codes/vat_code_lookup.h"
#include "vat_codes/vat_code_table.h"

namespace vat_codes {

// The class of a code, decided by its row of the table and never by a line's rate text.
enum class VatCodeClass {
    Normal,         // rate not 0, nothing non-deductible
    NonDeductible,  // rate not 0, a non-deductible percentage above 0
    Exempt,         // rate 0
};

struct VatCodeTotalsRow {
    QString code;  // empty in a free row (one of blanks too), which no line matches
    double rate = 0;
    std::int16_t nonDeductiblePercent = 0;
    QString description;
    platform::Currency taxableTotal;
    platform::Currency vatTotal;

    bool HasTotals() const { return !taxableTotal.IsZero() || !vatTotal.IsZero(); }
    VatCodeClass Class() const;
};

class VatCodeTotals {
public:
    // Every row empty.
    VatCodeTotals() = default;
    // Row i takes code, rate, percentage and description of table row i when its code is
    // not the empty code (core::IsEmptyVatCode); the sums start at 0.
    explicit VatCodeTotals(const VatCodeRows& table);

    // Adds the amounts of `lines` register lines of vatCode to every row whose code is the
    // same (VatCodeLookup; every such row, not only the first); the empty code (blanks alone
    // too: a line outside VAT) adds nothing. Answers whether any row matched; when none did, the
    // lines of a code that is not the empty code are left out (leftOut). The rows a code text matches are found once per text and kept.
    bool Add(const QString& vatCode, platform::Currency taxable, platform::Currency vat,
             int lines = 1);
    // Every sum back to 0, and no line left out.
    void ClearSums();

    const std::array<VatCodeTotalsRow, core::kVatCodeRows>& rows() const { return rows_; }
    // The lines added since the last ClearSums whose code no row holds.
    const LeftOutCodes& leftOut() const { return leftOut_; }

    // The table the rows were made of, by which a line's code is found.
    VatCodeLookup& codes() { return codes_; }

private:
    std::array<VatCodeTotalsRow, core::kVatCodeRows> rows_;
    LeftOutCodes leftOut_;
    VatCodeLookup codes_;
};

// The label of a code in the lists by code (17 columns): its rate (PrintedRate) left-aligned
// in 4 and 13 blanks; SummaryLabel gives a code of rate 0 its description, cut to 17, instead.
QString RateLabel(double rate);
QString SummaryLabel(const VatCodeTotalsRow& row);

// A rate as the register and settlement prints write it: the shortest decimal form, "." as
// the decimal point and no zero before it ("22", "4.5", ".5", "-.5").
QString PrintedRate(double rate);

}  // namespace vat_codes
