#include "vat_codes/vat_code_lookup.h"

#include <bit>

namespace vat_codes {

VatCodeLookup::RowSet VatCodeLookup::Rows(const QString& code) {
    return matches_.Of(code, [&] {
        RowSet set = 0;
        for (int i = 0; i < core::kVatCodeRows; ++i) {
            if (core::SameVatCode(table_[i].code, code)) set |= RowSet{1} << i;
        }
        return set;
    });
}

const core::VatCodeRecord* VatCodeLookup::Find(const QString& code) {
    const RowSet set = Rows(code);
    return set == 0 ? nullptr : &table_[static_cast<std::size_t>(std::countr_zero(set))];
}

VatCodeLookup ReadTypedCodeLookup() { return VatCodeLookup(ReadVatCodeTableUnchecked()); }

std::optional<core::VatCodeRecord> FindVatCode(const QString& code) {
    if (core::IsEmptyVatCode(code)) return std::nullopt;
    VatCodeLookup codes = ReadTypedCodeLookup();
    const core::VatCodeRecord* found = codes.Find(code);
    if (found == nullptr) return std::nullopt;
    return *found;
}

}  // namespace vat_codes
