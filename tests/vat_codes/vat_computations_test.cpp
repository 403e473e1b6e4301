// The computations behind the VAT windows, without archives: which rows a period takes,
// which balance it starts from, code uniqueness, the receipts summary by rate.
#include <gtest/gtest.h>

#include "vat_codes/receipts_summary.h"
#include "vat_codes/vat_code_table.h"
#include "vat_codes/vat_situation.h"

namespace vat_codes {
namespace {

// Each period holds a quarterly flag, a month and a quarter, and the flag decides which of the two
// numbers counts: {false, 3, 4} takes only "03", while {true, 1, 3} takes "070809". The balance
// carried in is the field before the period's own, and the first month or quarter starts from
// field 13.
TEST(VatPeriodTest, RowsOfThePeriodAndTheBalanceCarriedIn) {
    const struct {
        VatPeriod period;
        const char* months;  // the register months that count, in order "01".."12"
        int previousField;   // 13: the previous year's credit
        int carriedField;
    } cases[] = {
        {{false, 1, 3}, "01", 13, 1},     {{false, 2, 1}, "02", 1, 2},
        {{false, 3, 4}, "03", 2, 3},      {{false, 12, 1}, "12", 11, 12},
        {{true, 7, 1}, "010203", 13, 1},  {{true, 1, 2}, "040506", 1, 2},
        {{true, 1, 3}, "070809", 2, 3},   {{true, 12, 4}, "101112", 3, 4},
    };
    for (const auto& c : cases) {
        QString counted;
        for (int m = 1; m <= 12; ++m) {
            const QString key = QString::number(m).rightJustified(2, '0');
            if (MonthInPeriod(key, c.period)) counted += key;
        }
        EXPECT_EQ(counted, QLatin1String(c.months)) << c.period.month << "/" << c.period.quarter;
        EXPECT_EQ(PreviousBalanceField(c.period), c.previousField);
        EXPECT_EQ(CarriedBalanceField(c.period), c.carriedField);
    }
    // Months are compared as stored texts: "3" is no March.
    EXPECT_FALSE(MonthInPeriod(QStringLiteral("3"), {false, 3, 1}));
}

// A date presets a monthly period but fills in the quarter too: August gives month 8 and quarter
// 3.
TEST(VatPeriodTest, PresetFromTheDate) {
    const VatPeriod period = PeriodOfDate(QDate(2026, 8, 14));
    EXPECT_FALSE(period.quarterly);
    EXPECT_EQ(period.month, 8);
    EXPECT_EQ(period.quarter, 3);
}

TEST(VatBalancesFields, FieldsOneToThirteen) {
    core::VatBalancesRecord balances;
    // Each field gets its own value, so two swapped fields would show. Field 12 becomes 18 and
    // field 13 becomes 19.5.
    for (int field = 1; field <= 13; ++field) SetBalanceField(balances, field, field * 1.5);
    // The record's members are read directly before BalanceField is used; a setter and getter
    // sharing the same wrong mapping would otherwise agree with each other.
    EXPECT_DOUBLE_EQ(balances.carriedBalances[1], 1.5);
    EXPECT_DOUBLE_EQ(balances.carriedBalances[12], 18);
    EXPECT_DOUBLE_EQ(balances.previousYearBalance, 19.5);
    for (int field = 1; field <= 13; ++field) {
        EXPECT_DOUBLE_EQ(BalanceField(balances, field), field * 1.5);
    }
}

// Rows not listed keep a null QString and so count as free. The order of the list has no effect,
// since each code is placed by its row number.
std::array<QString, core::kVatCodeRows> Codes(
    std::initializer_list<std::pair<int, const char*>> rows) {
    std::array<QString, core::kVatCodeRows> codes;
    for (const auto& [row, code] : rows) codes[row] = QString::fromUtf8(code);
    return codes;
}

// The row reported is the lowest one holding a repeated code, and the count covers all its rows:
// "b" in 2, 6 and 11 gives row 2 and 3. With "10" in rows 1 and 12 and "22" in 4 and 8, "10" wins
// because it starts first, although the "22" pair is complete earlier. Empty codes are not
// duplicates of one another.
TEST(VatCodeUniqueness, FirstDuplicateIgnoringCase) {
    const struct {
        std::array<QString, core::kVatCodeRows> codes;
        int row;  // -1: no duplicate
        int count;
    } cases[] = {
        {Codes({{0, "22"}, {1, "10"}, {2, "4"}}), -1, 0},
        {Codes({{3, "22"}, {7, "22"}}), 3, 2},
        {Codes({{5, "a1"}, {9, "A1"}}), 5, 2},
        {Codes({{6, "B"}, {2, "b"}, {11, "b"}}), 2, 3},
        {Codes({{1, "10"}, {4, "22"}, {8, "22"}, {12, "10"}}), 1, 2},
        {Codes({}), -1, 0},                            // every row free
        {Codes({{0, "2 "}, {1, " 2"}}), 0, 2},         // one code once trimmed
    };
    for (const auto& c : cases) {
        const auto duplicate = FindDuplicateCode(c.codes);
        if (c.row < 0) {
            EXPECT_FALSE(duplicate.has_value());
            continue;
        }
        ASSERT_TRUE(duplicate.has_value());
        EXPECT_EQ(duplicate->row, c.row);
        EXPECT_EQ(duplicate->count, c.count);
    }
    EXPECT_EQ(DuplicateCodeMessage(QStringLiteral("22"), 2),
              QStringLiteral("Il codice 22 è stato inserito  2 volte"));
}

core::ReceiptsVatRowRecord Receipt(const char* date, const char* rate, double taxable, double vat,
                                   double outside = 0) {
    core::ReceiptsVatRowRecord row;
    row.dateKey = QString::fromLatin1(date);
    // The month is cut from the yyyymmdd key, so "20260302" gives "03". The rate stays text, with
    // its leading blank.
    row.month = row.dateKey.mid(4, 2);
    row.vatRate = QString::fromLatin1(rate);
    row.taxableAmount = taxable;
    row.vatAmount = vat;
    row.outsideVatAmount = outside;
    return row;
}

TEST(ReceiptsSummary, ByRateInOrderOfFirstAppearance) {
    // The first and last days of the period belong to it: the rows of 20260302 and 20260315 both
    // count. The two " 4" rows lie outside and must not even open a line, hence three lines and
    // not four.
    const core::ReceiptsVatRowRecord rows[] = {
        Receipt("20260302", " 22", 100, 22),
        Receipt("20260305", " 10", 50, 5),
        Receipt("20260310", " 22", 200, 44),
        Receipt("20260311", " 22", 0, 0, 75),  // an amount outside VAT never counts
        Receipt("20260301", " 4", 10, 0.4),    // before the period
        Receipt("20260316", " 4", 10, 0.4),    // after it
        Receipt("20260315", "22", 1, 0.22),    // another text: another rate
    };
    std::vector<ReceiptsRateLine> lines;
    for (const auto& row : rows) AddReceiptsRow(lines, row, "20260302", "20260315");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rateText, QStringLiteral(" 22"));
    // Taxable 100 + 200 gives 300.00 and VAT 22 + 44 gives 66.00, so the total is 366.00. The 75
    // outside VAT is in none of them.
    EXPECT_EQ(lines[0].taxable, platform::Currency::FromCents(30000));
    EXPECT_EQ(lines[0].vat, platform::Currency::FromCents(6600));
    EXPECT_EQ(lines[0].Total(), platform::Currency::FromCents(36600));
    EXPECT_EQ(lines[1].rateText, QStringLiteral(" 10"));
    EXPECT_EQ(lines[1].Total(), platform::Currency::FromCents(5500));
    EXPECT_EQ(lines[2].rateText, QStringLiteral("22"));
    // 366.00 + 55.00 + 1.22 = 422.22, the last being the separate line of the rate text without a
    // blank.
    EXPECT_EQ(GrandTotal(lines), platform::Currency::FromCents(36600 + 5500 + 122));

    // A start later than the end takes no row; the two bounds are not swapped.
    std::vector<ReceiptsRateLine> reversed;
    for (const auto& row : rows) AddReceiptsRow(reversed, row, "20260315", "20260302");
    EXPECT_TRUE(reversed.empty());
}

}  // namespace
}  // namespace vat_codes
