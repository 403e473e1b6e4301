// The fixed-width pieces of the withholding lists and prints: a text cut to its column, a
// number right-aligned in its column (never cut: a wider one pushes the rest of the line
// right), the rate's form "#0,00", and the cent that an amount shows, which totals add.
#pragma once

#include <QString>

#include "platform/currency.h"

namespace withholding {

// The text cut to `width` characters and blank-padded on the right to `width`.
QString TextColumn(const QString& text, int width);
// `text` blank-padded on the left to `width` characters; a longer text stays whole.
QString RightColumn(const QString& text, int width);
// FormatAmount of the amount ("1.234,56"), right-aligned in `width`.
QString AmountColumn(platform::Currency amount, int width);
// The rate with two decimals and no grouping ("20,00"), right-aligned in `width`.
QString RateColumn(platform::Currency rate, int width);
// The amount rounded to the cent as FormatAmount shows it.
platform::Currency Shown(platform::Currency amount);
// A stored date key "yyyymmdd" as "dd/mm/yyyy".
QString KeyDate(const QString& key);
// A birth date as printed: the empty mask "__/__/____" prints as nothing.
QString BirthDate(const QString& stored);

}  // namespace withholding
