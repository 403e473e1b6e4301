#include "documents/row_vat.h"

#include "core/store/finds.h"

namespace documents {

using platform::Currency;

Currency RowVat(Currency taxable, double rate) {
    return taxable.PercentOf(rate).RoundHalfUpToCent();
}

std::optional<core::VatCodeRecord> FindVatCode(const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    return core::store::Find<core::VatCodeRecord>(core::VatCodeRecord::kCodeIndex, code).record;
}

RowVatOutcome ComputeRowVat(Currency taxable, const QString& code, NonDeductibleRule rule) {
    RowVatOutcome outcome;
    if (code.isEmpty()) return outcome;
    const auto found = FindVatCode(code);
    if (!found) {
        outcome.kind = RowVatOutcome::Kind::UnknownCode;
        return outcome;
    }
    const core::VatCodeRecord& vatCode = *found;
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
    for (const RowAmounts& row : rows) total += row.taxable + row.vat;
    return total;
}

}  // namespace documents
