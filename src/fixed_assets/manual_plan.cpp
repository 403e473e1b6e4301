/*
 * Edits a hand-entered plan one row at a time, without carrying a change over to other rows. The
 * functions alter the caller's plan in place and keep no state.
 */
#include "fixed_assets/manual_plan.h"

namespace fixed_assets {

void RecomputeManualPlanRow(PlanLine& line, int column) {
    if (column == kColumnNote) return;
    // Comes first because the ordinary quota reads it: 10 plus 2.5 on a base of 1000 gives 12.5
    // and a quota of 125. A negative sum is kept as it is.
    line.Set(kColumnTotalPercent,
             line.Value(kColumnOrdinaryPercent) + line.Value(kColumnAdjustment));
    const PlanNumber base = line.Number(kColumnBase);
    if (base) line.Set(kColumnOrdinaryQuota, *base * line.Value(kColumnTotalPercent) / 100);
    const PlanNumber anticipated = line.Number(kColumnAnticipatedPercent);
    if (base && anticipated) line.Set(kColumnAnticipatedQuota, *base * *anticipated / 100);
    line.Set(kColumnTotalQuota,
             line.Value(kColumnOrdinaryQuota) + line.Value(kColumnAnticipatedQuota));
}

bool AppendManualPlanRow(Plan& plan) {
    // An empty plan is refused too, having no row to take the year and base from.
    if (plan.empty() || static_cast<int>(plan.size()) >= kMaxPlanRows) return false;
    const PlanLine& previous = plan.back();
    PlanLine line;
    line.Set(kColumnYear, previous.Value(kColumnYear) + 1);
    line.Set(kColumnBase, previous.Number(kColumnBase));
    for (int column = kColumnOrdinaryPercent; column <= kColumnTotalQuota; ++column)
        line.Set(column, 0.0);
    plan.push_back(line);
    return true;
}

bool RemoveLastManualPlanRow(Plan& plan) {
    // The size test goes first, so back() is never called on an empty plan.
    if (plan.size() <= 1 || plan.back().IsRegistered()) return false;
    plan.pop_back();
    return true;
}

std::optional<PlanCell> FirstCellWithoutFigure(const Plan& plan) {
    for (int row = 0; row < static_cast<int>(plan.size()); ++row)
        for (const int column : {kColumnBase, kColumnAnticipatedPercent})
            if (!plan[row].Number(column)) return PlanCell{row, column};
    return std::nullopt;
}

}  // namespace fixed_assets
