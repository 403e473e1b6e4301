#include "vat_codes/vat_period.h"

namespace vat_codes {

VatPeriod PeriodOfDate(const QDate& date) {
    VatPeriod period;
    period.month = date.month();
    period.quarter = (date.month() - 1) / 3 + 1;
    return period;
}

namespace {

// The month's two-digit key ("06", "11") in `key`, as QString::number(month).rightJustified(2,
// '0') writes it; false for a month of more than two digits, whose key the caller builds.
bool MonthKey(int month, char16_t (&key)[2]) {
    if (month < 0 || month > 99) return false;
    key[0] = static_cast<char16_t>(u'0' + month / 10);
    key[1] = static_cast<char16_t>(u'0' + month % 10);
    return true;
}

// registrationMonth compared with the month's key, as texts (a register line's month is read
// per line: no text is built for it).
int CompareWithMonth(const QString& registrationMonth, int month) {
    char16_t key[2];
    if (!MonthKey(month, key))
        return registrationMonth.compare(QString::number(month).rightJustified(2, '0'));
    return QStringView(registrationMonth).compare(QStringView(key, 2));
}

bool IsMonth(const QString& registrationMonth, int month) {
    char16_t key[2];
    if (!MonthKey(month, key)) return CompareWithMonth(registrationMonth, month) == 0;
    return registrationMonth.size() == 2 && registrationMonth[0] == QChar(key[0]) &&
           registrationMonth[1] == QChar(key[1]);
}

}  // namespace

bool MonthInVentilationRange(const QString& registrationMonth, const VatPeriod& period) {
    if (!period.quarterly) return CompareWithMonth(registrationMonth, period.month) <= 0;
    return QStringView(registrationMonth).trimmed().toInt() < 3 * period.quarter + 1;
}

bool MonthInPeriod(const QString& registrationMonth, const VatPeriod& period) {
    if (!period.quarterly) return IsMonth(registrationMonth, period.month);
    const int first = (period.quarter - 1) * 3 + 1;
    for (int month = first; month < first + 3; ++month) {
        if (IsMonth(registrationMonth, month)) return true;
    }
    return false;
}

int CarriedBalanceField(const VatPeriod& period) {
    return period.quarterly ? period.quarter : period.month;
}

}  // namespace vat_codes
