/*
 * Turns a VAT period into date keys and reads its register lines, reordering them from date to id.
 */
#include "vat_codes/period_lines.h"

#include <algorithm>

namespace vat_codes {

namespace store = core::store;

store::KeyRange PeriodDates(const QString& year, const VatPeriod& period) {
    if (!period.quarterly) return store::MonthPeriod(year, period.month);
    // Quarter 2 runs from month 3 * 2 - 2 = 4 to month 6.
    return store::MonthsPeriod(year, 3 * period.quarter - 2, 3 * period.quarter);
}

int PeriodLinesInIdOrder(store::VatRegister vatRegister, const store::KeyRange& range,
                         std::vector<store::RegisterLine>& lines) {
    const int status = store::ForEachLine(
        vatRegister, range, [&](const store::RegisterLine& line) { lines.push_back(line); });
    // The sort runs after a failed read too, so the lines kept are in order.
    std::sort(lines.begin(), lines.end(), [](const store::RegisterLine& a, const store::RegisterLine& b) {
        return a.id.toUtf8() < b.id.toUtf8();
    });
    return status;
}

}  // namespace vat_codes
