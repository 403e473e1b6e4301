// The captions of the plan grid: the grid's, whether the plan was entered by hand (the change
// and view windows), and its columns' (the grids' headings and the manual plan's refusals).
#pragma once

#include <QString>

#include "fixed_assets/depreciation_plan.h"

namespace fixed_assets {

inline QString PlanCaption(bool manualPlan) {
    return manualPlan ? QStringLiteral("Piano ammortamento (registrato manualmente)")
                      : QStringLiteral("Piano ammortamento");
}

// "Anno", "Costo", "% Ord.", ... "Note"; the row number's column has none.
inline QString PlanColumnCaption(int column) {
    static const char* const kCaptions[kPlanColumnCount] = {
        "",           "Anno",   "Costo",      "% Ord.", "-Ri +Ac", "% Tot.",
        "Quota ord.", "% Ant.", "Quota ant.", "Totale", "Note"};
    return QString::fromUtf8(kCaptions[column]);
}

}  // namespace fixed_assets
