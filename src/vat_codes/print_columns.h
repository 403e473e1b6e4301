// The fixed-pitch columns of the VAT register and settlement prints. Every printed line is
// built from blanks and values: texts (names, descriptions) are left-aligned and cut to their
// column; numbers and amounts are never cut: one wider than its column prints whole and
// pushes the rest of the line to the right.
#pragma once

#include <QString>

#include "platform/currency.h"

namespace vatcodes {

// The text left-aligned in `width` characters: padded with blanks, cut when longer.
inline QString TextColumn(const QString& text, int width) {
    return text.leftJustified(width, QLatin1Char(' '), true);
}
// A number's text left-aligned in `width` characters, never cut.
inline QString LeftColumn(const QString& text, int width) {
    return text.leftJustified(width, QLatin1Char(' '), false);
}
// A number's text right-aligned in `width` characters, never cut.
inline QString RightColumn(const QString& text, int width) {
    return text.rightJustified(width, QLatin1Char(' '), false);
}

// "######0.00": decimal comma, no thousands points; "" for 0 in the OrEmpty form.
QString PlainAmount(platform::Currency amount);
QString PlainAmountOrEmpty(platform::Currency amount);
// "###,###,##0.00": thousands points and decimal comma; "" for 0 in the OrEmpty form.
QString GroupedAmount(platform::Currency amount);
QString GroupedAmountOrEmpty(platform::Currency amount);

// A run of `length` rule characters: the macron (the register and settlement rules).
QString MacronRule(int length);

}  // namespace vatcodes
