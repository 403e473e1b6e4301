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

double ParseAmount(const QString& text) {
    QString number;
    bool decimalSeen = false;
    const QString trimmed = text.trimmed();
    for (int i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c.isDigit()) {
            number += c;
        } else if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            number += c;
        } else if (c == QLatin1Char('.') && !decimalSeen) {
            continue;  // thousands point
        } else if (c == QLatin1Char(',') && !decimalSeen) {
            decimalSeen = true;
            number += QLatin1Char('.');
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

}  // namespace platform
