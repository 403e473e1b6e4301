/*
 * Formats percentages, pads columns and rounds amounts to their printed figure.
 */
#include "fixed_assets/asset_formats.h"

#include "platform/amounts.h"

namespace fixedassets {

// FormatAmount groups thousands with points, so 1234.5 comes as "1.234,50"; dropping the points
// leaves the decimal comma.
QString FormatPercent(double value) {
    return platform::FormatAmount(value).remove(QLatin1Char('.'));
}

QString LeftIn(const QString& text, int width) { return text.left(width).leftJustified(width); }

QString RightIn(const QString& text, int width) { return text.rightJustified(width); }

platform::Currency PrintedAmount(platform::Currency amount) {
    return platform::Currency::FromDouble(
        platform::ParseAmount(platform::FormatAmount(amount.ToDouble())));
}

}  // namespace fixedassets
