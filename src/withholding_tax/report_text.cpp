#include "withholding_tax/report_text.h"

#include "core/dates.h"
#include "platform/amounts.h"

namespace withholding {

QString TextColumn(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString RightColumn(const QString& text, int width) {
    return text.rightJustified(width, QLatin1Char(' '));
}

QString AmountColumn(platform::Currency amount, int width) {
    return RightColumn(platform::FormatAmount(amount.ToDouble()), width);
}

QString RateColumn(platform::Currency rate, int width) {
    const platform::Currency shown = Shown(rate);
    const std::int64_t cents = shown.Cents() < 0 ? -shown.Cents() : shown.Cents();
    QString text = QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    if (shown.Cents() < 0) text.prepend(QLatin1Char('-'));
    return RightColumn(text, width);
}

platform::Currency Shown(platform::Currency amount) { return amount.RoundToShownCent(); }

QString KeyDate(const QString& key) { return core::FormatDateDigits(core::KeyToDateDigits(key)); }

QString BirthDate(const QString& stored) {
    return stored == QLatin1String("__/__/____") ? QString() : stored;
}

}  // namespace withholding
