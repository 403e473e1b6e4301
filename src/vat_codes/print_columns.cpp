/*
 * Formats amounts and rules for the VAT prints, leaving the number format to the platform library.
 */
#include "vat_codes/print_columns.h"

#include "platform/amounts.h"

namespace vatcodes {

QString PlainAmount(platform::Currency amount) {
    return platform::FormatPlainAmount(amount.ToDouble());
}

QString PlainAmountOrEmpty(platform::Currency amount) {
    // Zero is tested on the money value itself, so the choice doesn't depend on the formatted
    // text.
    return amount.IsZero() ? QString() : PlainAmount(amount);
}

QString GroupedAmount(platform::Currency amount) {
    return platform::FormatAmount(amount.ToDouble());
}

QString GroupedAmountOrEmpty(platform::Currency amount) {
    return amount.IsZero() ? QString() : GroupedAmount(amount);
}

QString MacronRule(int length) { return QString(length, QChar(0x00AF)); }

}  // namespace vatcodes
