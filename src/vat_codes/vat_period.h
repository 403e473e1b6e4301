// The period a VAT window works on: one month, or one quarter, of the open year.
#pragma once

#include <QDate>
#include <QString>

namespace vat_codes {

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

// Whether a purchase line of the month "01" to "12" counts for the ventilation of receipts
// in the period's settlement: from January to the end of the period (monthly: the month
// text up to the period's two digits, compared as texts; quarterly: the month read as a
// number below 3q + 1).
bool MonthInVentilationRange(const QString& registrationMonth, const VatPeriod& period);

// The balance field (1 to 12) that the period's settlement carries to the next period:
// the month's field for a monthly period, the quarter's field for a quarterly one.
int CarriedBalanceField(const VatPeriod& period);

}  // namespace vat_codes
