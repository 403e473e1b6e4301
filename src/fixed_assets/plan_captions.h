// The caption of the plan grid of the change and view windows: whether the plan was entered
// by hand.
#pragma once

#include <QString>

namespace fixed_assets {

inline QString PlanCaption(bool manualPlan) {
    return manualPlan ? QStringLiteral("Piano ammortamento (registrato manualmente)")
                      : QStringLiteral("Piano ammortamento");
}

}  // namespace fixed_assets
