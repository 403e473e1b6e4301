// The fixed-width texts of the account reports: a text put into its column (cut to the
// column, blank-padded), an amount right-aligned in its column (never cut: a wider amount
// pushes the rest of the line right) and the rules of the headings.
#pragma once

#include <QString>

#include "platform/currency.h"

namespace accountreports {

// The text cut to `width` characters, then blank-padded on the right to `width`.
QString Column(const QString& text, int width);
// The amount as FormatAmount shows it, blank-padded on the left to `width` characters.
QString AmountColumn(platform::Currency amount, int width);
// The amount as it is shown and printed: rounded to the cent as FormatAmount rounds. Totals
// add these, so that each total is the sum of the amounts shown above it.
platform::Currency Shown(platform::Currency amount);
// The rule of the headings: 95 times the macron.
QString HeadingRule();

}  // namespace accountreports
