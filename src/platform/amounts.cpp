#include "platform/amounts.h"

#include <QRegularExpression>

#include "platform/currency.h"

namespace platform {
namespace {

// The amount to the cent, with or without the thousands points.
QString FormatCents(double value, bool grouped) {
    const long long cents = Currency::FromDoubleAsShown(value).Cents();
    const bool negative = cents < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(cents)
                                                  : static_cast<unsigned long long>(cents);
    const QString whole = QString::number(magnitude / 100);
    QString digits;
    for (int i = 0; i < whole.size(); ++i) {
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0) digits += QLatin1Char('.');
        digits += whole.at(i);
    }
    const QString decimals = QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char(',') + decimals;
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
