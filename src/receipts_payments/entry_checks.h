// The checks that the receipts and amounts windows make of an account typed by description and
// of a VAT code, on leaving the field and again at the save. A typed code is found in the table
// as every reader finds it (vat_codes::VatCodeLookup, read once for all the rows of a save).
#pragma once

#include <QString>

#include "core/records/company_year_records.h"
#include "core/records/vat_code_record.h"
#include "core/store/finds.h"

namespace receipts_payments {

// The chart entry of type "cc" described exactly by `text` (its id in .id); kNotFound for an
// empty text or none, the status of the find when the chart could not be read (failed():
// told by the caller, core::store::ReportIfFailed, never refused as an account not there).
core::store::Found<core::ChartEntryRecord> FindAccount(const QString& text);

// Status-check position of an account's look-up, on leaving its field or at the save.
inline constexpr int kAccountReadPosition = 24041;
// Status-check position of the VAT code table's read for a code typed, at the field or the
// save.
inline constexpr int kCodeTableReadPosition = 24042;

// A code a receipts row may take: in the table (the row vat_codes::VatCodeLookup::Find found,
// null for none) and fully deductible.
inline bool IsReceiptsCode(const core::VatCodeRecord* code) {
    return code != nullptr && code->nonDeductiblePercent <= 0;
}

}  // namespace receipts_payments
