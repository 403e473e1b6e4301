// LineDays: a run of lines answers the same date key and range test as each line alone,
// whether read as records or by row.
#include <gtest/gtest.h>

#include <string>

#include "account_reports/registers.h"

namespace account_reports {
namespace {

using core::store::KeyRange;
using core::store::RegisterLine;

RegisterLine Line(VatRegister vatRegister, const QString& date) {
    RegisterLine line;
    if (vatRegister == VatRegister::Receipts)
        line.dateKey = date;
    else
        line.registrationDate = date;
    return line;
}

// Dates that repeat, leave the range and come back to a day seen before, and a line without
// a date: each line's answer must be its own, never the day before's; the same line read by
// row (its date as stored bytes) answers alike.
TEST(LineDaysTest, EachLineAnswersAsItWouldAlone) {
    const KeyRange quarter{"20240101", "20240331"};
    const struct {
        VatRegister vatRegister;
        std::vector<QString> dates;
    } cases[] = {
        {VatRegister::Sales,
         {"02/01/2024", "02/01/2024", "31/03/2024", "01/04/2024", "01/04/2024", "31/12/2023",
          "02/01/2024", "", "31/03/2024"}},
        {VatRegister::Purchases, {"15/02/2024", "15/02/2024", "15/05/2024", "15/02/2024"}},
        {VatRegister::Receipts,
         {"20240102", "20240102", "20240401", "20240331", QString(), "", "20240331"}},
    };
    for (const auto& c : cases) {
        LineDays days(c.vatRegister, quarter);
        LineDays rowDays(c.vatRegister, quarter);
        for (const QString& date : c.dates) {
            const RegisterLine line = Line(c.vatRegister, date);
            SCOPED_TRACE(date.toStdString());
            const bool inRange = LineInRange(c.vatRegister, line, quarter);
            EXPECT_EQ(days.InRange(line), inRange);
            const QString alone = LineDateKey(c.vatRegister, line);
            EXPECT_EQ(days.key(), alone);
            EXPECT_EQ(days.key().isNull(), alone.isNull());

            const std::string stored = date.toStdString();
            core::store::LineRow row;
            (c.vatRegister == VatRegister::Receipts ? row.dateKey : row.registrationDate) = stored;
            EXPECT_EQ(rowDays.InRange(row), inRange);
            EXPECT_EQ(rowDays.key(), alone);
        }
    }
}

}  // namespace
}  // namespace account_reports
