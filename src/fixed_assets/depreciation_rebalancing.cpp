/*
 * Restores a depreciation plan to 100 percent after one of its percentage cells was edited. The
 * edited row is settled first, then the percentages are added from the top in fixed point, and the
 * point where they reach 100 decides between cutting rows and appending them. Quotas come last
 * because they depend on the final percentages. The function works on its own copy of the plan,
 * and a refusal hands back an empty one, so the caller has to keep its plan until the outcome is
 * known.
 */
#include "fixed_assets/depreciation_rebalancing.h"

#include <QString>

namespace fixed_assets {

using platform::Currency;

namespace {

// Percentages are added in the four-decimal fixed point of the currency type, so that a sum
// of two-decimal percentages is exact and "exactly 100" means what it says.
Currency Fixed(PlanNumber value) { return Currency::FromDouble(value.value_or(0.0)); }
const Currency kHundred = Currency::FromUnits(100 * Currency::kUnitsPerEuro);

// column 2 × percentage / 100, when both are numbers; not rounded.
PlanNumber QuotaOf(PlanNumber base, PlanNumber percent) {
    // A missing operand gives no number instead of 0, which lets callers keep the quota already in
    // the cell.
    if (!base || !percent) return std::nullopt;
    return *base * *percent / 100;
}

// A row appended with percentage p after the last one.
PlanLine AppendedLine(const PlanLine& previous, double percent) {
    PlanLine line;
    line.Set(kColumnYear, previous.Value(kColumnYear) + 1);
    line.Set(kColumnBase, previous.Number(kColumnBase));
    line.Set(kColumnOrdinaryPercent, percent);
    line.Set(kColumnAdjustment, 0.0);
    line.Set(kColumnTotalPercent, percent);
    line.Set(kColumnOrdinaryQuota, QuotaOf(previous.Number(kColumnBase), percent));
    line.Set(kColumnAnticipatedPercent, 0.0);
    line.Set(kColumnAnticipatedQuota, 0.0);
    // The anticipated quota is 0 here, so the total is the ordinary quota alone, or no number when
    // the base has none.
    line.Set(kColumnTotalQuota, line.Number(kColumnOrdinaryQuota));
    return line;
}

// The sum of "% Tot." and "% Ant." over rows [0, end).
Currency PercentSum(const Plan& plan, int end) {
    // The end is exclusive: passing the index of the row to trim leaves that row out, passing the
    // row count takes in the whole plan.
    Currency sum;
    for (int i = 0; i < end; ++i)
        sum += Fixed(plan[i].Number(kColumnTotalPercent)) +
               Fixed(plan[i].Number(kColumnAnticipatedPercent));
    return sum;
}

}  // namespace

QString TooManyPlanRowsText() {
    return QStringLiteral("Il piano di ammortamento non può superare 61 anni");
}

QString TotalAboveAmountText() {
    return QStringLiteral("Il totale delle quote annuali è maggiore all'importo da ammortizzare");
}

Currency PlanTotal(const Plan& plan) {
    Currency sum;
    for (const PlanLine& line : plan) sum += Fixed(line.Number(kColumnTotalQuota));
    return sum;
}

bool PlanAddsUpTo(const Plan& plan, Currency amount) {
    const Currency cents = amount.RoundToShownCent();
    Currency shown;
    for (const PlanLine& line : plan)
        shown += Currency::FromDoubleAsShown(line.Value(kColumnTotalQuota));
    // Either test is enough. Three quotas of 33.3333 add up to 99.9999, which rounds to 100.00,
    // although the shown cents add up to only 99.99.
    return PlanTotal(plan).RoundToShownCent() == cents || shown == cents;
}

RebalanceResult RebalanceDepreciationPlan(Plan plan, int row, int column, double rate,
                                          Currency amountToDepreciate, RebalanceOptions options) {
    RebalanceResult result;
    // Has to come before plan[row] is touched. An index out of range ends like a note edit: the
    // plan goes back as it came, with the default outcome Unchanged.
    if (column == kColumnNote || plan.empty() || row < 0 || row >= static_cast<int>(plan.size())) {
        result.plan = std::move(plan);
        return result;
    }
    const auto fixedRow = [&](int i) {
        return options.keepRegisteredRows && plan[i].IsRegistered();
    };

    // The changed row.
    PlanLine& changed = plan[row];
    if (column == kColumnAdjustment) {
        // The total stops at 0: 10 with an adjustment of -12 gives 0, not -2. If either cell holds
        // no number, the former total percentage stays.
        const PlanNumber ordinary = changed.Number(kColumnOrdinaryPercent);
        const PlanNumber adjustment = changed.Number(kColumnAdjustment);
        if (ordinary && adjustment)
            changed.Set(kColumnTotalPercent, std::max(*ordinary + *adjustment, 0.0));
    } else if (column == kColumnAnticipatedPercent) {
        const PlanNumber quota =
            QuotaOf(changed.Number(kColumnBase), changed.Number(kColumnAnticipatedPercent));
        if (quota) changed.Set(kColumnAnticipatedQuota, quota);
    }

    if (column == kColumnAdjustment || column == kColumnAnticipatedPercent) {
        int last = static_cast<int>(plan.size()) - 1;
        // An edit above the last row first gives the last row the full rate again.
        if (row < last && !fixedRow(last)) {
            // The last row may hold only a remainder from before. At rate 30, with 30, 30, 30, 10
            // and the first row edited to 20, the reset makes the last row reach 110 and it is
            // then trimmed to 20; without it the sum would stop at 90 and a needless fifth row
            // would follow.
            plan[last].Set(kColumnTotalPercent, rate);
            plan[last].Set(kColumnOrdinaryPercent, rate);
        }
        // Cut where the percentages reach 100.
        Currency reached;
        bool cut = false;
        for (int i = 0; i <= last; ++i) {
            reached += Fixed(plan[i].Number(kColumnTotalPercent));
            reached += Fixed(plan[i].Number(kColumnAnticipatedPercent));
            // Reaching exactly 100 also cuts, which drops the rows below but leaves this one
            // untrimmed.
            if (reached >= kHundred) {
                last = i;
                cut = true;
                break;
            }
        }
        if (cut) {
            // Checked before anything is removed, since a single registered row below the cut
            // refuses the whole edit.
            for (int i = last + 1; i < static_cast<int>(plan.size()); ++i)
                if (fixedRow(i)) return {RebalanceOutcome::RegisteredRow, {}, false};
            if (reached > kHundred) {
                // Trim the last row to what the rows before it leave of 100.
                if (fixedRow(last)) return {RebalanceOutcome::RegisteredRow, {}, false};
                // With total percentages 40, 40, 30 and no anticipated ones, reached is 110, the
                // rows before leave 20, and the last row gets 20.
                const double rest = (kHundred - PercentSum(plan, last)).ToDouble();
                plan[last].Set(kColumnOrdinaryPercent, rest);
                plan[last].Set(kColumnTotalPercent, rest);
            }
            plan.resize(last + 1);
        } else {
            // Extend with rows at the rate until 100 is reached.
            const Currency fixedRate = Currency::FromDouble(rate);
            // Without a cut the sum is below 100, so the rest is positive and at least one row is
            // appended. At rate 20 a rest of 50 becomes rows of 20, 20 and 10.
            Currency rest = kHundred - PercentSum(plan, last + 1);
            if (rest <= fixedRate) {
                plan.push_back(AppendedLine(plan.back(), rest.ToDouble()));
            } else {
                plan.push_back(AppendedLine(plan.back(), rate));
                rest -= fixedRate;
                while (rest > Currency()) {
                    plan.push_back(AppendedLine(plan.back(),
                                                (rest > fixedRate ? fixedRate : rest).ToDouble()));
                    rest -= fixedRate;
                    // This also ends the loop when the rate is 0, because the rest would then
                    // never shrink. It stops one row past the limit, so the check below sees the
                    // excess and refuses.
                    if (static_cast<int>(plan.size()) > kMaxPlanRows) break;
                }
            }
            if (static_cast<int>(plan.size()) > kMaxPlanRows)
                return {RebalanceOutcome::TooManyRows, {}, false};
        }
        // Every row's quotas from its base and percentages.
        for (int i = 0; i < static_cast<int>(plan.size()); ++i) {
            if (fixedRow(i)) continue;
            PlanLine& line = plan[i];
            // Uses the total percentage, so the adjustment is already part of the ordinary quota.
            const PlanNumber ordinaryQuota =
                QuotaOf(line.Number(kColumnBase), line.Number(kColumnTotalPercent));
            if (ordinaryQuota) line.Set(kColumnOrdinaryQuota, ordinaryQuota);
            // Read as stored: the edited row's was refreshed above, and the base and anticipated
            // percentage of existing rows do not change here.
            const PlanNumber anticipatedQuota = line.Number(kColumnAnticipatedQuota);
            if (line.Number(kColumnOrdinaryQuota) && anticipatedQuota)
                line.Set(kColumnTotalQuota, *line.Number(kColumnOrdinaryQuota) + *anticipatedQuota);
        }
    }

    result.outcome = RebalanceOutcome::Rebalanced;
    // The exact comparison alone would warn at 1000.0001 against 1000.00; the second test forgives
    // such fractions of a cent. Both read the plan, so they must run before it is moved into the
    // result.
    result.totalAboveAmount = options.warnAboveAmount && PlanTotal(plan) > amountToDepreciate &&
                              !PlanAddsUpTo(plan, amountToDepreciate);
    result.plan = std::move(plan);
    return result;
}

}  // namespace fixed_assets
