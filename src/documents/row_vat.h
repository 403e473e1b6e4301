// The VAT of a document row from its taxable amount and its code's rate, and the document
// total as the exact sum of its rows.
//
// VAT: P = taxable x rate / 100 to the ten-thousandth, then half a cent up
// (Currency::RoundHalfUpToCent): 10.05 at 10 % -> 1.01, -1.25 at 10 % -> -0.12.
#pragma once

#include <QString>
#include <vector>

#include "documents/document_member.h"
#include "platform/currency.h"

namespace documents {

platform::Currency RowVat(platform::Currency taxable, double rate);

// What a row's VAT code makes of the row (ComputeRowVat of the windows).
struct RowVatOutcome {
    enum class Kind {
        Emptied,      // no code: the VAT is 0 and the total recomputed
        UnknownCode,  // not in "civa": beep, focus back to the code, nothing else changes
        Refused,      // non-deductible in a sales member: beep, focus back, nothing changes
        Computed,     // vat holds the row's VAT (shown empty when 0), total recomputed
        ZeroRate,     // the code's description told; the VAT box emptied, total recomputed
        NotRead,      // "civa" could not be read (status): told, nothing changes, the focus
                      // goes on
    };
    Kind kind = Kind::Emptied;
    int status = 0;  // NotRead: the status of the table's read, for the caller to tell
    platform::Currency vat;
    QString information;  // "Iva indetraibile" (purchases) before the computation, or ""
    QString description;  // the zero-rate code's description
};

// Finds the code in "civa" as every reader finds it (vat_codes::FindVatCode: " 22" is "22";
// blanks alone are the empty code) and applies the member's rule.
RowVatOutcome ComputeRowVat(platform::Currency taxable, const QString& code,
                            NonDeductibleRule rule);

// The sum of the rows' taxable amounts and VAT.
struct RowAmounts {
    platform::Currency taxable;
    platform::Currency vat;
};
platform::Currency RecomputeDocumentTotal(const std::vector<RowAmounts>& rows);

}  // namespace documents
