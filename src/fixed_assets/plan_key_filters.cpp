#include "fixed_assets/plan_key_filters.h"

#include <algorithm>

#include "core/value_domains.h"
#include "fixed_assets/depreciation_plan.h"

namespace fixed_assets {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kEnter = 13;

// The cell's text with the key put at the caret: what the cell becomes if the key is taken.
QString WithKey(const QString& cell, int caret, QChar key) {
    QString candidate = cell;
    candidate.insert(std::clamp<qsizetype>(caret, 0, cell.size()), key);
    return candidate;
}

// The steps both filters share, after their own first steps: the leading number of the
// candidate below 100 in the bounded columns, one comma, digits.
bool DigitsCommaBelowHundred(bool bounded, const QString& cell, const QString& candidate,
                             QChar key) {
    if (bounded && LeadingNumber(candidate) >= 100) return false;
    if (key == QLatin1Char(',')) return !cell.contains(QLatin1Char(','));
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

// An amount takes two decimals at most, as the money type's figures are typed: the candidate
// of a digit or a comma holds no more than two characters after its first comma.
bool BeyondCents(int column, const QString& candidate, QChar key) {
    const qsizetype comma = candidate.indexOf(QLatin1Char(','));
    return IsPlanAmountColumn(column) && (key.isDigit() || key == QLatin1Char(',')) && comma >= 0 &&
           candidate.size() - comma - 1 > 2;
}

}  // namespace

double LeadingNumber(const QString& text) {
    QString number;
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number += text.at(i++);
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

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

bool FilterPlanGridKey(int column, const QString& cell, int caret, QChar key) {
    if (key == QChar(kTab) || key == QChar(kEnter)) return true;
    if (column == kColumnNote) return true;
    if (key == QChar(kBackspace)) return true;
    if (column == kColumnAdjustment && key == QLatin1Char('-') && cell.isEmpty()) return true;
    const QString candidate = WithKey(cell, caret, key);
    if (BeyondCents(column, candidate, key)) return false;
    const bool bounded = column == kColumnAdjustment || column == kColumnAnticipatedPercent;
    return DigitsCommaBelowHundred(bounded, cell, candidate, key);
}

bool FilterManualPlanKey(int column, const QString& cell, int caret, QChar key) {
    if (key == QChar(kTab) || key == QChar(kEnter)) return true;
    if (column == kColumnNote || key == QChar(kBackspace)) return true;
    if (column == kColumnAdjustment && key == QLatin1Char('-') && cell.isEmpty()) return true;
    const QString candidate = WithKey(cell, caret, key);
    if (BeyondCents(column, candidate, key)) return false;
    // "Costo" stays within its stored field's domain: a digit widens its whole part up to the
    // domain's largest figure.
    if (column == kColumnBase && key != QLatin1Char(',') &&
        !core::InDomain(PlanColumnDomain(column), ParsePlanNumber(candidate).value_or(0)))
        return false;
    const bool bounded = column == kColumnOrdinaryPercent || column == kColumnAdjustment ||
                         column == kColumnAnticipatedPercent;
    return DigitsCommaBelowHundred(bounded, cell, candidate, key);
}

}  // namespace fixed_assets
