#include "vat_codes/vat_period.h"

namespace vatcodes {

VatPeriod PeriodOfDate(const QDate& date) {
    VatPeriod period;
    period.month = date.month();
    period.quarter = (date.month() - 1) / 3 + 1;
    return period;
}

bool MonthInVentilationRange(const QString& registrationMonth, const VatPeriod& period) {
    if (!period.quarterly) {
        return registrationMonth <= QString::number(period.month).rightJustified(2, '0');
    }
    return registrationMonth.trimmed().toInt() < 3 * period.quarter + 1;
}

bool MonthInPeriod(const QString& registrationMonth, const VatPeriod& period) {
    const auto key = [](int month) { return QString::number(month).rightJustified(2, '0'); };
    if (!period.quarterly) return registrationMonth == key(period.month);
    const int first = (period.quarter - 1) * 3 + 1;
    for (int month = first; month < first + 3; ++month) {
        if (registrationMonth == key(month)) return true;
    }
    return false;
}

int CarriedBalanceField(const VatPeriod& period) {
    return period.quarterly ? period.quarter : period.month;
}

}  // namespace vatcodes
