/*
 * Turns a row's taxable amount and VAT code into an outcome the window acts on, and adds up the
 * document. Nothing is shown or reported here: messages, beeps and focus are left to the caller.
 */
#include "documents/row_vat.h"

#include "core/records/vat_code_record.h"
#include "vat_codes/vat_code_lookup.h"

namespace documents {

using platform::Currency;

Currency RowVat(Currency taxable, double rate) {
    // For example, 33.33 at 22 % gives 7.3326, rounded to 7.33.
    return taxable.PercentOf(rate).RoundHalfUpToCent();
}

RowVatOutcome ComputeRowVat(Currency taxable, const QString& code, NonDeductibleRule rule) {
    RowVatOutcome outcome;
    if (core::IsEmptyVatCode(code)) return outcome;
    const auto found = vat_codes::FindVatCode(code);
    if (found.failed()) {
        outcome.kind = RowVatOutcome::Kind::NotRead;
        outcome.status = found.status;
        return outcome;
    }
    if (!found) {
        outcome.kind = RowVatOutcome::Kind::UnknownCode;
        return outcome;
    }
    const core::VatCodeRecord& vatCode = *found;
    // Tested before the rate, so a refusing member rejects a non-deductible code even at zero
    // rate, and the information accompanies both ZeroRate and Computed.
    if (vatCode.nonDeductiblePercent > 0) {
        if (rule == NonDeductibleRule::Refuse) {
            outcome.kind = RowVatOutcome::Kind::Refused;
            return outcome;
        }
        outcome.information = QStringLiteral("Iva indetraibile");
    }
    if (vatCode.rate == 0) {
        outcome.kind = RowVatOutcome::Kind::ZeroRate;
        outcome.description = vatCode.description;
        return outcome;
    }
    outcome.kind = RowVatOutcome::Kind::Computed;
    outcome.vat = RowVat(taxable, vatCode.rate);
    return outcome;
}

Currency RecomputeDocumentTotal(const std::vector<RowAmounts>& rows) {
    Currency total;
    // Rows of 100.00 + 22.00 and 50.00 + 5.00 give 177.00; no rows give zero.
    for (const RowAmounts& row : rows) total += row.taxable + row.vat;
    return total;
}

}  // namespace documents
