// The names a VAT register prints beside its lines, asked for by the stored UTF-8 of their keys
// as the read hands them over: each party's name from the chart, looked up once per report
// through the report's NameCache, and each VAT code's row, found in the report's read of the
// code table by the rule the totals follow (vat_codes::VatCodeLookup), with the key of the last
// line kept first (the lines of a day often share their party and code). The amounts of each
// code's lines are summed here and added to the register's code totals once, at the end (the sums
// are in cents: the same totals), where the lines of a code that no row of the table holds are
// left out (VatCodeTotals::leftOut): such a line has no note and is told once, with the others
// left out, never as an archive error.
//
//   RegisterNames names(totals.codes());
//   core::AppendTextColumn(row, names.PartyName(line.partyCode), 30);
//   const QString& note = names.CodeNote(line.vatCode, taxable, vat);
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
#include "vat_codes/vat_code_lookup.h"
#include "vat_codes/vat_code_totals.h"

namespace vat_registers {

class RegisterNames {
public:
    // `codes`: the report's read of the code table; `partyReadPosition`: where a party's chart
    // entry that could not be read is reported.
    RegisterNames(vat_codes::VatCodeLookup& codes, int partyReadPosition)
        : table_(codes), names_(partyReadPosition) {}

    // The name of the chart entry `partyCode` ("" when the chart lacks it, without a message;
    // "" too when it could not be read, reported at the party position).
    const QString& PartyName(std::string_view partyCode);

    // The description of the VAT code's row; the line's amounts are summed under its code. A
    // line without a code (the empty code, blanks alone too: core::IsEmptyVatCode), or with one
    // that the table lacks, has no note ("").
    const QString& CodeNote(std::string_view vatCode, platform::Currency taxable,
                            platform::Currency vat);

    // The sums of each code, with the number of its lines, into its rows of `totals`.
    void AddSums(vat_codes::VatCodeTotals& totals) const;

private:
    struct Code {
        std::string key;  // as stored
        QString code;
        QString description;  // "" for a code the table lacks
        platform::Currency taxable;
        platform::Currency vat;
        int lines = 0;
    };
    vat_codes::VatCodeLookup& table_;
    core::store::NameCache names_;
    core::ValuesByText<QString> parties_;
    std::vector<Code> codes_;  // the few codes of a register, in the order met
    std::size_t lastCode_ = 0;
};

}  // namespace vat_registers
