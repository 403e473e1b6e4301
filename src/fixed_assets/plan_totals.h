// The sums of an asset's plan that the prints and lists show: the whole plan's total quotas
// (rows 0 to the last) and those of its rows registered by the yearly depreciation (of any
// year), each quota taken to four decimals.
#pragma once

#include "core/records/fixed_asset_record.h"
#include "platform/currency.h"

namespace fixed_assets {

struct PlanTotals {
    platform::Currency toDepreciate;  // every row
    platform::Currency depreciated;   // rows whose planRegistered is 1
};

PlanTotals TotalsOfPlan(const core::FixedAssetRecord& asset);

}  // namespace fixed_assets
