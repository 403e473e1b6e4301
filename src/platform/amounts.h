// Amounts as the program shows and reads them: Italian separators whatever the machine's
// locale ("1.234,56", "-0,50"), two decimals.
#pragma once

#include <QString>

namespace platform {

// The amount rounded half away from zero to the cent and written as "###,###,##0.00"
// writes it: thousands grouped with ".", "," before the two decimals, a leading "-" on
// negative amounts. Values that differ from a half cent only by the binary noise of a sum
// (66.175 held as 66.17499...) round as the decimal figure reads.
QString FormatAmount(double value);

// FormatAmount, or "" when the value is exactly 0.
QString FormatAmountOrEmpty(double value);

// The amount as the register prints write it ("######0.00"): the same rounding and decimal
// comma as FormatAmount, without the thousands points ("1234567,89", "-0,50").
QString FormatPlainAmount(double value);

// The number that a text holds, as the VAT registers read rate texts and document numbers:
// blanks are ignored, "." is the decimal point, reading stops at the first character that
// cannot continue the number, and a text without one reads 0 (" 22" 22, " 4.5" 4.5,
// "00045" 45, "12a" 12, "" 0).
double TextValue(const QString& text);

// The numeric value of an amount as typed: "1.234,56", "1234,5", "-12" and "" (0).
// Thousands points are ignored, the comma is the decimal separator, and reading stops at
// the first character that cannot continue the number ("12,5abc" reads 12.5).
double ParseAmount(const QString& text);

}  // namespace platform
