/*
 * Turns texts and amounts into fixed-width pieces that can be joined into a report line;
 * rightJustified does not truncate by default, so a wide amount keeps its digits.
 */
#include "account_reports/report_text.h"

#include "platform/amounts.h"

namespace accountreports {

QString Column(const QString& text, int width) { return text.left(width).leftJustified(width); }

QString AmountColumn(platform::Currency amount, int width) {
    return platform::FormatAmount(amount.ToDouble()).rightJustified(width);
}

platform::Currency Shown(platform::Currency amount) { return amount.RoundToShownCent(); }

QString HeadingRule() { return QString(95, QChar(0x00AF)); }

}  // namespace accountreports
