// The settlement's read of a VAT register: the lines of a range of its date index, in date
// order, inside one read snapshot of the register and the VAT codes, each handed to the visit
// as a SummedLine: its month, date index key and code as UTF-8 and its amounts, as the read
// found them (store::ReadRegisterRows: no record is decoded and no text made per line). Of
// purchases and sales only the fields the sums use are read: the month, the code and the
// amounts (and, as every date-order scan, the date index key, which those registers keep after
// the line's texts: a line whose texts cannot be read still ends its pass with its report);
// the small receipts register is read whole, its date key coming before the texts. A failed
// open is reported by the open and the register is not read; a failed read is reported as a
// read of the register at `position` (without one, only answered).
//
//   ReadSummedLines(store::VatRegister::Sales, period, 1029, false,
//                   [&](const SummedLine& line) {...});
#pragma once

#include <optional>
#include <string_view>

#include "core/store/register_rows.h"

namespace vat_settlement {

// A register line as the settlement's sums see it, valid during the visit. Its texts are the
// stored UTF-8: the same texts are the same bytes.
struct SummedLine {
    std::string_view month;     // "01".."12"
    std::string_view orderKey;  // the date index's value, read when asked for (receipts: always)
    std::string_view vatCode;
    double taxable;
    double vat;
};

// The fields the passes over purchases and sales read of a line; `withOrderKey`: its date
// index key too.
inline const core::store::LineFields& SummedFields(bool withOrderKey) {
    using L = core::store::RegisterLine;
    static const core::store::LineFields fields(&L::month, &L::vatCode, &L::taxable, &L::vat);
    static const core::store::LineFields withKey(&L::month, &L::orderKey, &L::vatCode, &L::taxable,
                                                 &L::vat);
    return withOrderKey ? withKey : fields;
}

// `withOrderKey`: the lines come with their date index keys.
template <class Visit>
core::store::RegisterReadEnd ReadSummedLines(core::store::VatRegister vatRegister,
                                             const core::store::KeyRange& range,
                                             std::optional<int> position, bool withOrderKey,
                                             Visit&& visit) {
    namespace store = core::store;
    return store::ReadRegisterRows(
        {.vatRegister = vatRegister,
         .range = range,
         .fields =
             vatRegister == store::VatRegister::Receipts ? nullptr : &SummedFields(withOrderKey),
         .readPosition = position},
        [&](const store::LineRow& line) {
            visit(SummedLine{line.month, line.orderKey, line.vatCode, line.taxable, line.vat});
        });
}

}  // namespace vat_settlement
