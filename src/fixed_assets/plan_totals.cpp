/*
 * Walks an asset's plan from row 0 through its last stored row and splits the quotas into a
 * planned total and a registered part.
 */
#include "fixed_assets/plan_totals.h"

#include "fixed_assets/depreciation_plan.h"

namespace fixed_assets {

PlanTotals TotalsOfPlan(const core::FixedAssetRecord& asset) {
    PlanTotals totals;
    // The index is inclusive: a last row of 4 sums five quotas.
    const int last = StoredLastPlanRow(asset);
    for (int i = 0; i <= last; ++i) {
        // Each quota is converted before it is added, so both sums work on currency values and not
        // on the raw stored ones.
        const platform::Currency quota = platform::Currency::FromStored(asset.planTotalQuota[i]);
        totals.toDepreciate += quota;
        if (asset.planRegistered[i] == 1) totals.depreciated += quota;
    }
    return totals;
}

}  // namespace fixed_assets
