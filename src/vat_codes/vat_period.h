// The period a VAT window works on: one month, or one quarter, of the open year.
#pragma once

#include <QDate>
#include <QString>

namespace vatcodes {

struct VatPeriod {
    bool quarterly = false;  // Option2 "Trimestrale"; otherwise Option1 "Mensile"
    int month = 1;           // 1 to 12, the set month option
    int quarter = 1;         // 1 to 4, the set quarter option
};

// The options preset on load: monthly, the month of the date and its quarter.
VatPeriod PeriodOfDate(const QDate& date);

// Whether a register row of the month "01" to "12" belongs to the period (texts compared
// exactly).
bool MonthInPeriod(const QString& registrationMonth, const VatPeriod& period);

// The balance field (1 to 12) that the period's settlement carries to the next period:
// the month's field for a monthly period, the quarter's field for a quarterly one.
int CarriedBalanceField(const VatPeriod& period);

}  // namespace vatcodes
