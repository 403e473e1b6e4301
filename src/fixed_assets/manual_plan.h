// The plan rules of the manual plan window: the figures are the user's. An edited row gets
// its derived cells computed, in doubles and not rounded; no other row changes, nothing is
// re-planned and no total is checked. Rows are appended at the end or the last one removed.
#pragma once

#include <optional>

#include "fixed_assets/depreciation_plan.h"

namespace fixed_assets {

// After a cell of `line` in `column` was changed: "% Tot." := "% Ord." + "-Ri +Ac" (a cell
// without a number counts 0); "Quota ord." := "Costo" × "% Tot." / 100; "Quota ant." :=
// "Costo" × "% Ant." / 100; "Totale" := the two quotas. A quota whose "Costo" or "% Ant."
// holds no number keeps its value. The note column computes nothing.
void RecomputeManualPlanRow(PlanLine& line, int column);

// Appends a row after the last: the next year, the same "Costo", zeros in columns 3 to 9, an
// empty note, not registered. False (nothing appended) at 61 rows.
bool AppendManualPlanRow(Plan& plan);

// Removes the last row. False (nothing removed) when it is the only row or registered.
bool RemoveLastManualPlanRow(Plan& plan);

// The first cell, row by row, whose quota cannot follow from it: a "Costo" or a "% Ant." left
// without a number (emptied), beside which the quotas kept their former values. A plan with one
// is not saved. Answers {row, column}, or none.
std::optional<PlanCell> FirstCellWithoutFigure(const Plan& plan);

}  // namespace fixed_assets
