// The names a VAT register prints beside its lines, asked for by the stored UTF-8 of their keys
// as the read hands them over: each party's name from the chart and each VAT code's row, looked
// up once per report through the report's NameCache (the same finds, in the same order, as by
// their texts), each code's row served from the report's read of the VAT code table when that
// read kept it (vat_codes::VatCodeNotes: what the find would answer), with the key of the last line
// kept first (the lines of a day often share their party and code). The amounts of each code's
// lines are summed here and added to the register's code totals once, at the end (the sums are in
// cents: the same totals), where the lines of a code that no row of the table holds are left out
// (VatCodeTotals::leftOut).
//
//   RegisterNames names(notes);
//   core::AppendTextColumn(row, names.PartyName(line.partyCode), 30);
//   const QString& note = names.CodeNote(line.vatCode, taxable, vat, 803);
//   ...
//   names.AddSums(totals);
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/name_cache.h"
#include "core/utf8_text.h"
#include "platform/currency.h"
#include "vat_codes/vat_code_notes.h"
#include "vat_codes/vat_code_totals.h"

namespace vat_registers {

class RegisterNames {
public:
    // `notes`: the VAT codes as the report's read of the table kept them; a code is found
    // through the cache only when that read did not reach the table's end.
    explicit RegisterNames(const vat_codes::VatCodeNotes& notes) : notes_(notes) {}

    // The name of the chart entry `partyCode` ("" when the chart lacks it, without a message).
    const QString& PartyName(std::string_view partyCode);

    // The description of the VAT code, with the status check of its look-up (operation 5,
    // archive 9, lookupPosition) for each line; the line's amounts are summed under its code.
    // A line without a code, or with one that the table lacks, has no note ("").
    const QString& CodeNote(std::string_view vatCode, platform::Currency taxable,
                            platform::Currency vat, int lookupPosition);

    // The sums of each code, with the number of its lines, into its rows of `totals`.
    void AddSums(vat_codes::VatCodeTotals& totals) const;

private:
    struct Code {
        std::string key;  // as stored
        QString code;
        int status = 0;
        QString description;
        platform::Currency taxable;
        platform::Currency vat;
        int lines = 0;
    };
    const vat_codes::VatCodeNotes& notes_;
    core::store::NameCache names_;
    core::ValuesByText<QString> parties_;
    std::vector<Code> codes_;  // the few codes of a register, in the order met
    std::size_t lastCode_ = 0;
};

}  // namespace vat_registers
