// The checks that the receipts and amounts windows make of an account typed by description and
// of a VAT code, on leaving the field and again at the save.
#pragma once

#include <QString>
#include <optional>

#include "core/records/vat_code_record.h"

namespace receipts_payments {

// The id of the chart entry of type "cc" described exactly by `text`; nothing otherwise.
std::optional<QString> FindAccount(const QString& text);

// The row of the VAT code table with the code `code`; nothing when there is none.
std::optional<core::VatCodeRecord> FindVatCode(const QString& code);

// A code a receipts row may take: in the table and fully deductible.
inline bool IsReceiptsCode(const std::optional<core::VatCodeRecord>& code) {
    return code && code->nonDeductiblePercent <= 0;
}

}  // namespace receipts_payments
