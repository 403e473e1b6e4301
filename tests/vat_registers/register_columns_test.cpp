// AppendGroupedAmountApart writes in a line the column RightColumnApart(GroupedAmount...) makes:
// zero (empty or written), amounts that fill the column or pass it, negative and part cents.
// SequenceNumberText writes the number as QString::number right-justified in five with zeros.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/report_columns.h"
#include "support/qt_printers.h"
#include "vat_registers/register_entries.h"

namespace vat_registers {
namespace {

using platform::Currency;

TEST(AppendGroupedAmountApart, WritesTheColumnOfTheGroupedAmount) {
    const Currency amounts[] = {Currency(),
                                Currency::FromCents(5),
                                Currency::FromCents(-123456),
                                Currency::FromCents(99999999999),   // 999.999.999,99: 14 wide
                                Currency::FromCents(-99999999999),  // 15 wide
                                Currency::FromCents(123456789012345),
                                Currency::FromDoubleAsShown(1234.5),
                                Currency::FromDoubleAsShown(0.004)};
    for (const Currency amount : amounts) {
        for (const bool emptyWhenZero : {true, false}) {
            SCOPED_TRACE(core::GroupedAmount(amount).toStdString());
            core::LineText line;
            line.append(QStringLiteral("Esente"));
            AppendGroupedAmountApart(line, amount, 14, emptyWhenZero);
            const QString column = core::RightColumnApart(
                emptyWhenZero ? core::GroupedAmountOrEmpty(amount) : core::GroupedAmount(amount),
                14);
            EXPECT_EQ(line.Text(), QStringLiteral("Esente") + column);
        }
    }
    core::LineText zero;
    AppendGroupedAmountApart(zero, Currency(), 14, false);
    EXPECT_EQ(zero.Text(), QString(10, QLatin1Char(' ')) + QStringLiteral("0,00"));
}

TEST(SequenceNumberText, TheNumberRightJustifiedInFiveWithZeros) {
    for (const std::int32_t number : {0, 7, 42, 99999, 100000, 123456, 2147483647, -5, -12345,
                                      -2147483647 - 1}) {
        EXPECT_EQ(SequenceNumberText(number).View(),
                  QString::number(number).rightJustified(5, QLatin1Char('0')))
            << number;
    }
}

}  // namespace
}  // namespace vat_registers
