// RebalanceDepreciationPlan: after an edit of a plan row's "-Ri +Ac" (column 4) or "% Ant."
// (column 7), the plan again reaches 100%: the changed row is recomputed, the last row goes
// back to the full rate (when the edit was above it), the plan is cut at the row where the
// percentages reach 100 (that row trimmed to the rest), or rows at the rate are appended
// until they do, and every row's quotas are recomputed, not rounded: "Quota ord." and
// "Quota ant." as base × percentage / 100, "Totale" as their sum.
//
//   RebalanceResult result = RebalanceDepreciationPlan(grid.plan(), row, column, rate, amount);
//   if (result.outcome == RebalanceOutcome::TooManyRows) ... the cell and plan as before ...
//
// The change window's variant keeps registered rows as stored: they are neither reset nor
// recomputed, an edit that would cut or trim one is refused, and no warning about the total
// is given.
#pragma once

#include "fixed_assets/depreciation_plan.h"
#include "platform/currency.h"

namespace fixed_assets {

struct RebalanceOptions {
    // Tell when the total quotas exceed the amount to depreciate (the registration window).
    bool warnAboveAmount = true;
    // Registered rows are fixed (the change window).
    bool keepRegisteredRows = false;
};

enum class RebalanceOutcome {
    Rebalanced,     // the plan of the result replaces the grid's plan
    Unchanged,      // a note was edited: nothing to do
    TooManyRows,    // the plan would need more than 61 rows: refused
    RegisteredRow,  // the plan would cut or trim a registered row: refused
};

struct RebalanceResult {
    RebalanceOutcome outcome = RebalanceOutcome::Unchanged;
    Plan plan;
    // The sum of the total quotas (each to four decimals) exceeds the amount to depreciate.
    bool totalAboveAmount = false;
};

// `plan` already holds the edited cell of `row` in `column`; `rate` is the rate field's value
// and `amountToDepreciate` that of "Importo da ammort." at the time of the edit.
RebalanceResult RebalanceDepreciationPlan(Plan plan, int row, int column, double rate,
                                          platform::Currency amountToDepreciate,
                                          RebalanceOptions options = {});

// "Il piano di ammortamento non può superare 61 anni" (style 48, "Attenzione").
QString TooManyPlanRowsText();
// "Il totale delle quote annuali è maggiore all'importo da ammortizzare" (style 48,
// "Attenzione").
QString TotalAboveAmountText();

// The sum of the total quotas of the plan, each taken to four decimals.
platform::Currency PlanTotal(const Plan& plan);

// True when the total quotas add up to the amount at the cent: their four-decimal sum rounded
// to the cent, or the sum of the totals as the grid shows them (each to the cent), is the
// amount. Quotas recomputed after an edit are not rounded, so their four-decimal sum may miss
// the amount by a fraction of a cent although the rows the user sees add up to it; such a plan
// is neither refused nor warned about.
bool PlanAddsUpTo(const Plan& plan, platform::Currency amount);

}  // namespace fixed_assets
