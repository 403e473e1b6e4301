#include "vat_codes/vat_code_notes.h"

#include "core/store/find_key.h"
#include "isam/isam.h"

namespace vat_codes {

VatCodeNotes::Note VatCodeNotes::Find(const QString& code) const {
    // The key as a find makes it of the code it is given.
    const std::string key = core::store::FindKey(code, indexLength_);
    for (const auto& [stored, description] : keys_) {
        if (stored == key) return {isam::kOk, description};
    }
    return {isam::kNotFound, {}};
}

void VatCodeNotes::Take(std::string_view code, int indexLength, const QString& description) {
    indexLength_ = indexLength;
    std::string key;
    core::store::AppendFindKey(code, indexLength, key);
    for (const auto& kept : keys_) {
        if (kept.first == key) return;  // a later record of the same key: a find never meets it
    }
    keys_.emplace_back(std::move(key), description);
}

}  // namespace vat_codes
