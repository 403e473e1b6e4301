/*
 * Turns the party and VAT code keys of register lines into printable text, and sums each code's
 * amounts on the way. CodeNote both answers and accumulates, so it must run once per line, with
 * AddSums called once after the last.
 */
#include "vat_registers/register_names.h"

#include <utility>

#include "core/utf8_text.h"

namespace vat_registers {

const QString& RegisterNames::PartyName(std::string_view partyCode) {
    return parties_.Of(
        partyCode, [this](std::string_view code) { return names_.ChartName(core::TextOf(code)); });
}

const QString& RegisterNames::CodeNote(std::string_view vatCode, platform::Currency taxable,
                                       platform::Currency vat) {
    // The bound check comes first because codes_ starts empty with lastCode_ at 0.
    if (lastCode_ >= codes_.size() || codes_[lastCode_].key != vatCode) {
        lastCode_ = 0;
        while (lastCode_ < codes_.size() && codes_[lastCode_].key != vatCode) ++lastCode_;
        if (lastCode_ == codes_.size()) {
            Code code;
            code.key.assign(vatCode);
            code.code = core::TextOf(vatCode);
            if (const core::VatCodeRecord* row = table_.Find(code.code))
                code.description = row->description;
            codes_.push_back(std::move(code));
        }
    }
    Code& code = codes_[lastCode_];
    code.taxable += taxable;
    code.vat += vat;
    ++code.lines;
    // A reference into codes_: a later call that adds a code may invalidate it.
    return code.description;
}

void RegisterNames::AddSums(vat_codes::VatCodeTotals& totals) const {
    for (const Code& code : codes_) totals.Add(code.code, code.taxable, code.vat, code.lines);
}

}  // namespace vat_registers
