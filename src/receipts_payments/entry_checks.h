// The checks that the receipts and amounts windows make of an account typed by description and
// of a VAT code, on leaving the field and again at the save. A typed code is found in the table
// as every reader finds it (vat_codes::VatCodeLookup, read once for all the rows of a save).
#pragma once

#include <QString>
#include <optional>

#include "core/records/vat_code_record.h"

namespace receipts_payments {

// The id of the chart entry of type "cc" described exactly by `text`; nothing otherwise.
std::optional<QString> FindAccount(const QString& text);

// A code a receipts row may take: in the table (the row vat_codes::VatCodeLookup::Find found,
// null for none) and fully deductible.
inline bool IsReceiptsCode(const core::VatCodeRecord* code) {
    return code != nullptr && code->nonDeductiblePercent <= 0;
}

}  // namespace receipts_payments
