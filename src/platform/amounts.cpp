#include "platform/amounts.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "platform/currency.h"

namespace platform {

namespace {

// "00" to "99", two digits at a time.
constexpr std::array<char16_t, 200> kDigitPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char16_t>(u'0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char16_t>(u'0' + i % 10);
    }
    return pairs;
}();

}  // namespace

// The amount to the cent, with or without the thousands points: written from its last digit
// back into the buffer (without the points two digits at a time).
QStringView AmountView(Currency amount, bool grouped, AmountBuffer& buffer) {
    const Currency shown = amount.RoundToShownCent();
    if (shown.IsOutOfRange()) return QStringView(kOutOfRangeText);
    const std::int64_t cents = shown.Cents();
    const bool negative = cents < 0;
    std::uint64_t magnitude = negative ? 0ULL - static_cast<std::uint64_t>(cents)
                                       : static_cast<std::uint64_t>(cents);
    char16_t* start = buffer.data() + buffer.size();
    const auto put = [&start](char16_t c) { *--start = c; };
    const auto putPair = [&start](std::uint64_t pair) {
        start -= 2;
        start[0] = kDigitPairs[static_cast<std::size_t>(2 * pair)];
        start[1] = kDigitPairs[static_cast<std::size_t>(2 * pair + 1)];
    };
    putPair(magnitude % 100);
    magnitude /= 100;
    put(u',');
    if (grouped) {
        int digits = 0;
        do {
            if (digits > 0 && digits % 3 == 0) put(u'.');
            put(static_cast<char16_t>(u'0' + magnitude % 10));
            magnitude /= 10;
            ++digits;
        } while (magnitude > 0);
    } else {
        for (; magnitude >= 100; magnitude /= 100) putPair(magnitude % 100);
        if (magnitude >= 10) putPair(magnitude);
        else put(static_cast<char16_t>(u'0' + magnitude));
    }
    if (negative) put(u'-');
    return QStringView(start, buffer.data() + buffer.size() - start);
}

QStringView AmountView(double value, bool grouped, AmountBuffer& buffer) {
    return AmountView(Currency::FromDoubleAsShown(value), grouped, buffer);
}

QString FormatAmount(Currency amount) {
    AmountBuffer buffer;
    return AmountView(amount, true, buffer).toString();
}

QString FormatAmount(double value) { return FormatAmount(Currency::FromDoubleAsShown(value)); }

QString FormatPlainAmount(Currency amount) {
    AmountBuffer buffer;
    return AmountView(amount, false, buffer).toString();
}

QString FormatPlainAmount(double value) {
    return FormatPlainAmount(Currency::FromDoubleAsShown(value));
}

namespace {

// The value of the number that begins the text, blanks left out: an optional sign, then
// digits with an optional point and digits, or a point and digits; 0 without one.
double PatternValue(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    const QRegularExpressionMatch match = number.match(compact);
    return match.hasMatch() ? match.captured(0).toDouble() : 0;
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The number of a text of plain ASCII digits, at most 15 of them (exact in a double), as
// documents are numbered; none for any other text. `unit(i)` is the text's i-th code unit.
template <class Unit>
std::optional<double> DigitsValue(std::size_t size, Unit unit) {
    if (size == 0 || size > 15) return std::nullopt;
    std::int64_t whole = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t c = unit(i);
        if (!IsAsciiDigit(c)) return std::nullopt;
        whole = whole * 10 + (c - u'0');
    }
    return static_cast<double>(whole);
}

}  // namespace

QString NumberDigits(double value) {
    // Whole numbers of at most 15 digits are written digit for digit by 'g' with 15 digits;
    // -0 keeps its sign there, so it goes the general way.
    if (std::abs(value) < 1e15 && value == std::trunc(value) && !(value == 0 && std::signbit(value)))
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15);
}

double TextValue(const QString& text) {
    if (const std::optional<double> digits = DigitsValue(
            static_cast<std::size_t>(text.size()),
            [&text](std::size_t i) { return text[static_cast<qsizetype>(i)].unicode(); }))
        return *digits;
    // The texts the program stores (rates, numbers) are plain ASCII: they are read here by
    // hand, the same number the pattern reads. A text whose number could go on in other
    // characters (another script's digits) takes the pattern's way.
    std::string number;
    bool point = false;
    int digits = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ') continue;
        if (u >= 0x80) return PatternValue(text);
        if (number.empty() && (u == u'+' || u == u'-')) {
            number += static_cast<char>(u);
        } else if (IsAsciiDigit(u)) {
            number += static_cast<char>(u);
            ++digits;
        } else if (u == u'.' && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return 0;
    const bool negative = number.front() == '-';
    const std::size_t start = (number.front() == '-' || number.front() == '+') ? 1 : 0;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data() + start, number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return PatternValue(text);
    return negative ? -value : value;
}

std::optional<double> PlainDigitsValue(std::string_view utf8) {
    return DigitsValue(utf8.size(),
                       [utf8](std::size_t i) { return static_cast<char16_t>(utf8[i]); });
}

double Utf8TextValue(std::string_view utf8) {
    if (const std::optional<double> digits = PlainDigitsValue(utf8)) return *digits;
    return TextValue(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

QString FormatAmountOrEmpty(Currency amount) {
    return amount.IsZero() ? QString() : FormatAmount(amount);
}

QString FormatAmountOrEmpty(double value) { return value == 0 ? QString() : FormatAmount(value); }

namespace {

bool IsDigitAt(const QString& text, int i) {
    return i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
}

// The "." at `point` is followed by exactly three digits.
bool GroupFollows(const QString& text, int point) {
    return IsDigitAt(text, point + 1) && IsDigitAt(text, point + 2) &&
           IsDigitAt(text, point + 3) && !IsDigitAt(text, point + 4);
}

// The figure of `number` (an optional sign, ASCII digits, an optional "." and digits) in the
// money type, digit by digit: its first four decimals exact, the fifth deciding the rounding
// half away from zero; the out-of-range amount beyond the type.
Currency ExactAmount(const QString& number) {
    std::int64_t units = 0;
    bool negative = false;
    int decimals = -1;  // none while the whole part is read
    bool roundUp = false;
    for (const QChar c : number) {
        if (c == QLatin1Char('-')) {
            negative = true;
        } else if (c == QLatin1Char('.')) {
            decimals = 0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int digit = c.unicode() - u'0';
            if (decimals >= 4) {
                if (decimals++ == 4) roundUp = digit >= 5;
                continue;
            }
            if (decimals >= 0) ++decimals;
            if (__builtin_mul_overflow(units, 10, &units) ||
                __builtin_add_overflow(units, digit, &units))
                return Currency::OutOfRange();
        }
    }
    for (int i = std::max(decimals, 0); i < 4; ++i) {
        if (__builtin_mul_overflow(units, 10, &units)) return Currency::OutOfRange();
    }
    if (roundUp && __builtin_add_overflow(units, 1, &units)) return Currency::OutOfRange();
    return Currency::FromUnits(negative ? -units : units);
}

}  // namespace

AmountReading ReadAmount(const QString& text) {
    AmountReading reading;
    const QString trimmed = text.trimmed();
    const int comma = trimmed.indexOf(QLatin1Char(','));
    QString number;
    bool decimal = false;
    int i = 0;
    if (i < trimmed.size() && (trimmed.at(i) == QLatin1Char('-') || trimmed.at(i) == QLatin1Char('+')))
        number += trimmed.at(i++);
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (IsDigitAt(trimmed, i)) {
            number += c;
            reading.hasDigits = true;
            if (decimal) ++reading.decimals;
        } else if (decimal) {
            break;
        } else if (c == QLatin1Char('.') && (comma > i || GroupFollows(trimmed, i))) {
            reading.grouped = true;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            decimal = true;
            reading.decimalPoint = c == QLatin1Char('.');
            number += QLatin1Char('.');
        } else {
            break;
        }
    }
    reading.complete = i == trimmed.size();
    reading.typed = QString(number).replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const double value = number.toDouble(&ok);
    reading.value = ok && reading.hasDigits ? value : 0.0;
    if (reading.hasDigits) reading.amount = ExactAmount(number);
    return reading;
}

double ParseAmount(const QString& text) { return ReadAmount(text).value; }

}  // namespace platform
