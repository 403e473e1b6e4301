/*
 * Finds VAT codes in a table held in memory, giving all matching rows as a bit mask or the first
 * match as a pointer.
 */
#include "vat_codes/vat_code_lookup.h"

#include <bit>

namespace vat_codes {

VatCodeLookup::RowSet VatCodeLookup::Rows(const QString& code) {
    return matches_.Of(code, [&] {
        RowSet set = 0;
        for (int i = 0; i < core::kVatCodeRows; ++i) {
            // A code held by rows 2 and 5 gives 4 + 32 = 36.
            if (core::SameVatCode(table_[i].code, code)) set |= RowSet{1} << i;
        }
        return set;
    });
}

const core::VatCodeRecord* VatCodeLookup::Find(const QString& code) {
    const RowSet set = Rows(code);
    // The lowest set bit is the first row: 36 gives row 2. An empty set must be caught first,
    // since its bit count would be 32, past the table.
    return set == 0 ? nullptr : &table_[static_cast<std::size_t>(std::countr_zero(set))];
}

VatCodeLookup ReadTypedCodeLookup() {
    const core::store::Answer<VatCodeRows> table = ReadVatCodeRows();
    return VatCodeLookup(table.value, table.status);
}

core::store::Found<core::VatCodeRecord> FindVatCode(const QString& code) {
    core::store::Found<core::VatCodeRecord> found;
    if (core::IsEmptyVatCode(code)) return found;
    VatCodeLookup codes = ReadTypedCodeLookup();
    if (const core::VatCodeRecord* row = codes.Find(code)) {
        found.status = isam::kOk;
        // The record is copied because the pointer leads into the local lookup, which ends with
        // this function.
        found.record = *row;
    } else if (codes.failed()) {
        found.status = codes.status();
    }
    return found;
}

}  // namespace vat_codes
