#include "platform/amounts.h"

#include <cmath>
#include <cstdlib>

namespace platform {

QString FormatAmount(double value) {
    // Fifteen significant digits first, so that the half cent is judged on the decimal figure.
    const double scaled = QString::number(value * 100.0, 'g', 15).toDouble();
    const long long cents = std::llround(scaled);
    const bool negative = cents < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(cents)
                                                  : static_cast<unsigned long long>(cents);
    const QString whole = QString::number(magnitude / 100);
    QString grouped;
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += QLatin1Char('.');
        grouped += whole.at(i);
    }
    const QString decimals = QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + grouped + QLatin1Char(',') + decimals;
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
