/*
 * Turns a device's highest write speed into a descending list of labels.
 */
#include "maintenance/cd_speeds.h"

#include <cmath>

namespace maintenance {

QStringList WriteSpeedEntries(int maxSpeed) {
    if (maxSpeed < 1) return {QStringLiteral("Default")};
    QStringList entries;
    for (int n = maxSpeed; n > 0;) {
        entries << QString::number(n) + QLatin1Char('x');
        // From 10 this gives 6, 2, 1, then 0, which ends the loop.
        n = n > 4 ? n - 4 : static_cast<int>(std::nearbyint(n / 2.0));
    }
    return entries;
}

}  // namespace maintenance
