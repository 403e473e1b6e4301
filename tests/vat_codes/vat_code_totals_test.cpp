// VatCodeTotals: rows from the code table, lines added to every matching row, the classes, and
// the rate as the prints write it.
#include "vat_codes/vat_code_totals.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace vat_codes {
namespace {

using platform::Currency;

core::VatCodeRecord Code(const QString& code, double rate, int nonDeductible, const QString& text) {
    core::VatCodeRecord record;
    record.code = code;
    record.rate = rate;
    record.nonDeductiblePercent = static_cast<std::int16_t>(nonDeductible);
    record.description = text;
    return record;
}

TEST(VatCodeTotals, ALineAddsToEveryRowOfItsCodeRegardlessOfCase) {
    VatCodeRows table;
    table[0] = Code("22", 22, 0, "Ordinaria");
    table[3] = Code("ID", 22, 100, "Indetraibile");
    table[7] = Code("n4", 0, 0, "Esente");
    table[9] = Code("22", 22, 0, "Doppia");  // a code typed in two rows gets both
    VatCodeTotals totals(table);

    EXPECT_TRUE(totals.Add("22", Currency::FromCents(10000), Currency::FromCents(2200)));
    EXPECT_TRUE(totals.Add("id", Currency::FromCents(500), Currency::FromCents(110)));
    EXPECT_TRUE(totals.Add("N4 ", Currency::FromCents(700), platform::Currency()));
    EXPECT_FALSE(totals.Add("", Currency::FromCents(100), platform::Currency()));  // outside VAT
    EXPECT_FALSE(totals.Add("ZZ", Currency::FromCents(100), platform::Currency()));

    const auto& rows = totals.rows();
    EXPECT_EQ(rows[0].taxableTotal, Currency::FromCents(10000));
    EXPECT_EQ(rows[9].vatTotal, Currency::FromCents(2200));
    EXPECT_EQ(rows[3].vatTotal, Currency::FromCents(110));
    EXPECT_EQ(rows[7].taxableTotal, Currency::FromCents(700));
    EXPECT_TRUE(rows[1].code.isEmpty());
    EXPECT_FALSE(rows[1].HasTotals());
    EXPECT_EQ(rows[0].Class(), VatCodeClass::Normal);
    EXPECT_EQ(rows[3].Class(), VatCodeClass::NonDeductible);
    EXPECT_EQ(rows[7].Class(), VatCodeClass::Exempt);

    totals.ClearSums();
    for (const VatCodeTotalsRow& row : totals.rows()) EXPECT_FALSE(row.HasTotals());
    EXPECT_EQ(totals.rows()[0].description, "Ordinaria");
}

TEST(VatCodeTotals, PrintedRate) {
    const struct {
        double rate;
        const char* text;
    } cases[] = {{22, "22"}, {4.5, "4.5"}, {0.5, ".5"}, {10.25, "10.25"}, {0, "0"}, {-0.5, "-.5"}};
    for (const auto& c : cases) EXPECT_EQ(PrintedRate(c.rate), QString::fromLatin1(c.text));
}

}  // namespace
}  // namespace vat_codes
