// How the fixed-asset windows and prints write amounts, percentages and padded columns.
#pragma once

#include <QString>

#include "platform/currency.h"

namespace fixedassets {

// "#0.00": two decimals after a comma, no thousands points ("12,50", "1234,50", "-5,00").
QString FormatPercent(double value);

// The text followed by blanks to `width`, cut to `width` when longer.
QString LeftIn(const QString& text, int width);
// Blanks followed by the text up to `width`; a longer text is kept whole (amounts are never
// cut: a wider one pushes the rest of its line to the right).
QString RightIn(const QString& text, int width);

// The amount as a print shows it, to the cent: totals of printed columns add these, so that
// a total is the sum of the figures above it.
platform::Currency PrintedAmount(platform::Currency amount);

}  // namespace fixedassets
