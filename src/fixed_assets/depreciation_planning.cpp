/*
 * Builds a depreciation plan in three steps: check the inputs, list one percentage per year, then
 * turn each percentage into a row of amounts. The later steps rely on the checks, which rule out a
 * zero rate before the division and an unreadable date before the year is taken from it. Rounded
 * totals are summed along the way so that the last row can absorb whatever is missing or in
 * excess.
 */
#include "fixed_assets/depreciation_planning.h"

#include <cmath>
#include <vector>

#include "core/dates.h"

namespace fixed_assets {

using platform::Currency;

QString PlanRefusalText(PlanRefusal refusal) {
    switch (refusal) {
        case PlanRefusal::NegativeAmount:
            return QStringLiteral("Importo da ammortizzare negativo");
        case PlanRefusal::ZeroAmount:
            return QStringLiteral("Importo da ammortizzare uguale a zero");
        case PlanRefusal::RateBelowMinimum:
            return QStringLiteral("La percentuale non può essere minore del 2%");
        case PlanRefusal::RateAboveMaximum:
            return QStringLiteral("La percentuale non può essere maggiore del 100%");
        case PlanRefusal::None:
        case PlanRefusal::ZeroRate:
        case PlanRefusal::ZeroAmountToDepreciate:
        case PlanRefusal::InvalidDate:
            break;
    }
    return {};
}

PlanRefusal CheckRate(double rate) {
    if (rate < kMinimumRate) return PlanRefusal::RateBelowMinimum;
    if (rate > kMaximumRate) return PlanRefusal::RateAboveMaximum;
    return PlanRefusal::None;
}

namespace {

PlanRefusal CheckInputs(const PlanInputs& in) {
    const Currency difference = in.cost - in.alreadyDepreciated;
    if (difference < Currency()) return PlanRefusal::NegativeAmount;
    if (difference.IsZero()) return PlanRefusal::ZeroAmount;
    // Tested before CheckRate, which would otherwise answer RateBelowMinimum for a rate of 0.
    if (in.rate == 0) return PlanRefusal::ZeroRate;
    if (in.amountToDepreciate.IsZero()) return PlanRefusal::ZeroAmountToDepreciate;
    if (const PlanRefusal rate = CheckRate(in.rate); rate != PlanRefusal::None) return rate;
    if (!core::IsValidMaskedDate(in.date)) return PlanRefusal::InvalidDate;
    return PlanRefusal::None;
}

// The percentage of each year.
std::vector<double> YearPercentages(double rate, bool halving) {
    std::vector<double> percentages;
    if (!halving) {
        // 100 / rate to the nearest whole number, a half to the even one.
        const int rows = static_cast<int>(std::nearbyint(100.0 / rate));
        // Rates of 2 to 100 give 50 rows down to 1. The percentages need not add up to 100: 30%
        // gives three rows, 90 in all, and 15% gives seven, 105 in all.
        percentages.assign(std::max(rows, 1), rate);
        return percentages;
    }
    const double half = rate / 2;
    percentages.push_back(half);
    const double rest = Currency::FromDouble(100.0 - half).ToDouble();  // to four decimals
    // Whole years that fit after the halved one: at 30%, 85 / 30 gives 2.
    const int fullYears = static_cast<int>(std::floor(rest / rate));
    percentages.insert(percentages.end(), fullYears, rate);
    Currency sum;
    for (double p : percentages) sum += Currency::FromDouble(p);
    const Currency remainder = Currency::FromUnits(100 * Currency::kUnitsPerEuro) - sum;
    // The closing row exists only if something is left. 30% gives 15, 30, 30 and 25; 8% gives 4
    // and twelve times 8, exactly 100, and no closing row.
    if (remainder > Currency()) percentages.push_back(remainder.ToDouble());
    return percentages;
}

}  // namespace

PlanOutcome PlanDepreciation(const PlanInputs& inputs) {
    PlanOutcome outcome;
    outcome.refusal = CheckInputs(inputs);
    if (outcome.refusal != PlanRefusal::None) return outcome;

    const std::vector<double> percentages = YearPercentages(inputs.rate, inputs.firstYearHalving);
    // Relies on the date check in CheckInputs: the last four characters are the year.
    const int firstYear = inputs.date.right(4).toInt();
    const Currency amount = inputs.amountToDepreciate;
    Plan& plan = outcome.plan;
    Currency sum;
    // At most 51 percentages arrive here (2% with halving), so the row limit does not cut a plan.
    for (std::size_t i = 0; i < percentages.size() && i < kMaxPlanRows; ++i) {
        PlanLine line;
        const Currency quota = amount.PercentOf(percentages[i]);
        const Currency total = quota.RoundHalfUpToCent();
        line.Set(kColumnYear, firstYear + static_cast<int>(i));
        line.Set(kColumnBase, amount.ToDouble());
        line.Set(kColumnOrdinaryPercent, percentages[i]);
        line.Set(kColumnAdjustment, 0.0);
        line.Set(kColumnTotalPercent, percentages[i]);
        line.Set(kColumnOrdinaryQuota, quota.ToDouble());
        line.Set(kColumnAnticipatedPercent, 0.0);
        line.Set(kColumnAnticipatedQuota, 0.0);
        line.Set(kColumnTotalQuota, total.ToDouble());
        plan.push_back(line);
        // Sums the rounded totals, not the exact quotas, so the correction below also covers the
        // cents lost or gained in rounding.
        sum += total;
    }
    // Corrects only "Totale"; the last row's percentages and "Quota ord." stay. For 1000 at 30%
    // the totals are 300 each, and the last becomes 400; at 15% the seven rows of 150 make 1050,
    // and the last drops to 100. The plan has at least one row here, as back() requires.
    if (sum != amount) {
        PlanLine& last = plan.back();
        last.Set(kColumnTotalQuota,
                 (Currency::FromDouble(last.Value(kColumnTotalQuota)) + (amount - sum)).ToDouble());
    }
    return outcome;
}

}  // namespace fixed_assets
