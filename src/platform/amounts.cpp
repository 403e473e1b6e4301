#include "platform/amounts.h"

#include <QRegularExpression>
#include <iterator>

#include "platform/currency.h"

namespace platform {
namespace {

// The amount to the cent, with or without the thousands points: written from its last digit
// back into one buffer.
QString FormatCents(double value, bool grouped) {
    const long long cents = Currency::FromDoubleAsShown(value).Cents();
    const bool negative = cents < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(cents)
                                            : static_cast<unsigned long long>(cents);
    char16_t text[40];
    char16_t* start = std::end(text);
    const auto put = [&start](char16_t c) { *--start = c; };
    put(u'0' + magnitude % 10);
    magnitude /= 10;
    put(u'0' + magnitude % 10);
    magnitude /= 10;
    put(u',');
    int digits = 0;
    do {
        if (grouped && digits > 0 && digits % 3 == 0) put(u'.');
        put(u'0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (negative) put(u'-');
    return QString(reinterpret_cast<const QChar*>(start), std::end(text) - start);
}

}  // namespace

QString FormatAmount(double value) { return FormatCents(value, true); }

QString FormatPlainAmount(double value) { return FormatCents(value, false); }

double TextValue(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    const QRegularExpressionMatch match = number.match(compact);
    return match.hasMatch() ? match.captured(0).toDouble() : 0;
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
    bool ok = false;
    const double value = number.toDouble(&ok);
    reading.value = ok && reading.hasDigits ? value : 0.0;
    return reading;
}

double ParseAmount(const QString& text) { return ReadAmount(text).value; }

}  // namespace platform
