// The checks that the receipts and amounts windows make of an account typed by description and
// of a VAT code, on leaving the field and again at the save. A typed code is found in the table
// as every reader finds it (vat_codes::FindVatCode).
#pragma once

#include <QString>
#include <optional>

#include "core/records/vat_code_record.h"

namespace receipts_payments {

// The id of the chart entry of type "cc" described exactly by `text`; nothing otherwise.
std::optional<QString> FindAccount(const QString& text);

// A code a receipts row may take: in the table (vat_codes::FindVatCode) and fully deductible.
inline bool IsReceiptsCode(const std::optional<core::VatCodeRecord>& code) {
    return code && code->nonDeductiblePercent <= 0;
}

}  // namespace receipts_payments
