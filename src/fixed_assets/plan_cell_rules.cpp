#include "fixed_assets/plan_cell_rules.h"

#include <QRegularExpression>
#include <cmath>

#include "core/value_domains.h"
#include "fixed_assets/depreciation_plan.h"
#include "platform/amounts.h"

namespace fixed_assets {

namespace {

// The percentages typed below 100.
bool IsPercentColumn(int column) {
    return column == kColumnOrdinaryPercent || column == kColumnAdjustment ||
           column == kColumnAnticipatedPercent;
}

// A figure as a number cell holds it: an optional minus, digits, one comma and digits.
bool InTypedForm(const QString& text) {
    static const QRegularExpression kTyped(QStringLiteral("^-?[0-9]*(,[0-9]*)?$"));
    return kTyped.match(text).hasMatch();
}

// The text as a number cell holds it: itself when so typed, otherwise the figure the amount
// fields read in it, written as typed; none for a text that holds no such figure.
std::optional<QString> TypedForm(const QString& text) {
    if (InTypedForm(text)) return text;
    const platform::AmountReading reading = platform::ReadAmount(text);
    if (!reading.complete || !reading.hasDigits || !InTypedForm(reading.typed)) return std::nullopt;
    return reading.typed;
}

}  // namespace

int PlanCellMaxLength(int column) {
    switch (column) {
        case kColumnBase:
            return core::TypedLength(PlanColumnDomain(column));
        case kColumnOrdinaryPercent:
        case kColumnAdjustment:
        case kColumnAnticipatedPercent:
            return 5;
        case kColumnNote:
            return 40;
        default:
            return 0;
    }
}

std::optional<QString> PlanCellText(int column, const QString& text) {
    if (!IsNumberColumn(column)) return text;
    const std::optional<QString> typed = TypedForm(text);
    if (!typed) return std::nullopt;
    if (typed->startsWith(QLatin1Char('-')) && column != kColumnAdjustment) return std::nullopt;
    if (const int length = PlanCellMaxLength(column); length > 0 && typed->size() > length)
        return std::nullopt;
    const qsizetype comma = typed->indexOf(QLatin1Char(','));
    if (IsPlanAmountColumn(column) && comma >= 0 && typed->size() - comma - 1 > 2)
        return std::nullopt;
    const PlanNumber number = ParsePlanNumber(*typed);
    // Of either sign: a reduction of 100 or more is no adjustment either.
    if (IsPercentColumn(column) && std::abs(number.value_or(0)) >= 100) return std::nullopt;
    if (column == kColumnBase && !core::InDomain(PlanColumnDomain(column), number.value_or(0)))
        return std::nullopt;
    return typed;
}

}  // namespace fixed_assets
