#include "documents/row_vat.h"

#include "core/archive_access.h"
#include "core/archives.h"

namespace documents {

using platform::Currency;

Currency RowVat(Currency taxable, double rate) {
    return taxable.PercentOf(rate).RoundHalfUpToCent();
}

int FindVatCode(const QString& code) {
    return core::ReadRecord(core::gVatCodeFile, 1, core::kReadFind, code,
                            core::gVatCodeReadBuffer);
}

RowVatOutcome ComputeRowVat(Currency taxable, const QString& code, NonDeductibleRule rule) {
    RowVatOutcome outcome;
    if (code.isEmpty()) return outcome;
    if (FindVatCode(code) != 0) {
        outcome.kind = RowVatOutcome::Kind::UnknownCode;
        return outcome;
    }
    const core::VatCodeRecord vatCode = core::gVatCodeReadBuffer;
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
