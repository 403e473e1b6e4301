// Amounts as the program shows and reads them: Italian separators whatever the machine's
// locale ("1.234,56", "-0,50"), two decimals.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <string_view>

#include "platform/currency.h"

namespace platform {

// Every amount the program shows or prints is written by one function, AmountView, from the
// money type's own integer units: the amount rounded half away from zero to the cent
// (Currency::RoundToShownCent) and written as "###,###,##0.00" writes it: thousands grouped
// with ".", "," before the two decimals, a leading "-" on negative amounts. Every figure the
// type holds is written whole and exact, up to "922.337.203.685.477,58" (kWidestAmountText).
// The out-of-range amount is written as kOutOfRangeText, never as a figure.
//
// A money figure is written from the money type, never through a double: a total computed
// in it as it is, a stored amount taken to the cent once with Currency::FromDoubleAsShown
// (values that differ from a half cent only by the binary noise of a sum, 66.175 held as
// 66.17499..., round as the decimal figure reads). The overloads taking a double serve the
// figures that are doubles by nature, rates and percentages shown with two decimals, and
// take them to the cent the same way; an infinity is out of range, NaN (a field the record
// lacks) is 0.
inline constexpr char16_t kOutOfRangeText[] = u"fuori limite";
// The widest figure AmountView writes: a field that shows any total fits it whole.
inline constexpr char16_t kWidestAmountText[] = u"-922.337.203.685.477,58";
QString FormatAmount(Currency amount);
QString FormatAmount(double value);

// FormatAmount, or "" when the amount is exactly 0.
QString FormatAmountOrEmpty(Currency amount);
QString FormatAmountOrEmpty(double value);

// The amount as the register prints write it ("######0.00"): the same rounding and decimal
// comma as FormatAmount, without the thousands points ("1234567,89", "-0,50").
QString FormatPlainAmount(Currency amount);
QString FormatPlainAmount(double value);

// The text FormatAmount (grouped) or FormatPlainAmount writes, made in `buffer` and answered
// as a view of it, for a line that takes it without a text of its own.
using AmountBuffer = std::array<char16_t, 40>;
QStringView AmountView(Currency amount, bool grouped, AmountBuffer& buffer);
QStringView AmountView(double value, bool grouped, AmountBuffer& buffer);

// The number that a text holds, as the VAT registers read rate texts and document numbers:
// blanks are ignored, "." is the decimal point, reading stops at the first character that
// cannot continue the number, and a text without one reads 0 (" 22" 22, " 4.5" 4.5,
// "00045" 45, "12a" 12, "" 0).
double TextValue(const QString& text);
// The same of a stored text's UTF-8 bytes (a row read's view), made a QString only when it is
// not a number of plain digits.
double Utf8TextValue(std::string_view utf8);
// The number of a text of plain ASCII digits, at most 15 of them (exact in a double), as
// documents are numbered; none for any other text.
std::optional<double> PlainDigitsValue(std::string_view utf8);

// The number with up to 15 significant digits, as QString::number(value, 'g', 15) writes it
// ("17", "-4", "4.5", "1e+15"); a whole number below 10^15 is written without the long way
// round that general form takes.
QString NumberDigits(double value);

// How the text of a number field reads. The comma is the decimal separator, and every "."
// before a comma is a thousands point. Without a comma, a "." followed by exactly three digits
// is a thousands point and any other "." is the decimal separator, since it cannot group
// thousands: "1.234" reads 1234, "12.5" 12.5, "1.234.5" 1234.5. Blanks around the text are
// ignored; reading stops at the first character that cannot continue the number.
struct AmountReading {
    double value = 0;           // 0 when no digit was read
    Currency amount;            // the same figure in the money type, exact to the
                                // ten-thousandth (a fifth decimal on rounds half away from
                                // zero), whatever its width; the out-of-range amount for a
                                // figure the type cannot hold
    bool complete = true;       // every character was read
    bool hasDigits = false;
    bool grouped = false;       // a thousands point was read
    bool decimalPoint = false;  // a "." was read as the decimal separator
    int decimals = 0;           // the digits after the decimal separator
    QString typed;              // the figure read, as typed without thousands points: its
                                // sign, digits and "," before its decimals ("-1234,5", "12,")
};
AmountReading ReadAmount(const QString& text);

// The numeric value of an amount as typed, ReadAmount's value: "1.234,56", "1234,5", "12.5",
// "-12" and "" (0); "12,5abc" reads 12.5.
double ParseAmount(const QString& text);

}  // namespace platform
