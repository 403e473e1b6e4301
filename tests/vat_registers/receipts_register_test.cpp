// The receipts VAT register's print model: one line per archive line, 58 to a first page,
// the summary on a new page past 50 lines, and its "Totale" column.
#include "vat_registers/receipts_register.h"

#include "core/records/vat_row_records.h"
#include "core/store/session_records.h"
#include "register_fixture.h"

namespace vat_registers {
namespace {

const QString kTitle = Blanks(17) + "REGISTRO IVA CORRISPETTIVI  " + " Mese: Marzo  Anno: 2026";
const QString kHeading =
    "Data   Descrizione                  Imponibile Aliq. Imposta    Totale  Note            "
    "Fuori Iva";
const QString kSummaryHeading = "Aliquota             Imponibile       Imposta        Totale";

// The columns are 17 + 14 + 14 + 14 = 59 wide, one amount more than a row of the purchase summary;
// the rules around the totals are 65.
QString SummaryRow(const QString& label, const QString& taxable, const QString& vat,
                   const QString& total) {
    return label.leftJustified(17) + taxable.rightJustified(14) + vat.rightJustified(14) +
           total.rightJustified(14);
}

class ReceiptsRegisterTest : public RegisterTest {
protected:
    // The days go round from 1 to 28, so every date is valid whatever the count. With 59 rows,
    // days 1 to 3 get three rows and the others two.
    void AddReceipts(int count) {
        for (int i = 0; i < count; ++i) AddRow(Receipt(1 + i % 28, "Incasso", "22", 100, 22));
    }
};

TEST_F(ReceiptsRegisterTest, EveryLineOnItsOwnThenTheSummaryWithItsTotalColumn) {
    AddRow(Receipt(3, "Incasso giornaliero", "22", 100, 22));
    AddRow(Receipt(3, "Rettifica", "10", 0, 10));
    // No VAT code and no taxable amount: the 40 shows only in the last column and in "Totale:",
    // and gives no row to the summary.
    AddRow(Receipt(4, "Fuori campo", "", 0, 0, 40));
    core::ReceiptsVatRowRecord april = Receipt(4, "Aprile", "22", 500, 110);
    // Month and date key are both moved to April. The row must be missing from the list and from
    // the totals, which would otherwise grow by 610.
    april.month = "04";
    april.dateKey = "20260404";
    AddRow(april);

    const RegisterPrintModel model = BuildReceiptsRegister(March());
    ASSERT_EQ(model.pages.size(), 1u);
    QStringList expected = Heading(kTitle, {kHeading});
    // A zero amount is printed as blanks of its column's width. The sum 9 + 2 + 4 + 9 + 10 stands
    // for taxable amount, gap, rate, VAT and total, all blank on the line outside VAT.
    expected << "03/03  " + QString("Incasso giornaliero").leftJustified(30) + "   100,00  22  " +
                    "    22,00    122,00  " + QString("Iva 22%").leftJustified(15) + Blanks(10)
             << "03/03  " + QString("Rettifica").leftJustified(30) + Blanks(9) + "  10  " +
                    "    10,00     10,00  " + QString("Iva 10%").leftJustified(15) + Blanks(10)
             << "04/03  " + QString("Fuori campo").leftJustified(30) + Blanks(9 + 2 + 4 + 9 + 10) +
                    "  " + Blanks(15) + "     40,00"
             << Macrons(97) << Blanks(80) + "Totale:" + QString("40,00").rightJustified(10)
             << Blanks(80) + Macrons(17) << "T O T A L I" << kSummaryHeading
             << SummaryRow("22", "100,00", "22,00", "122,00")
             << SummaryRow("10", "", "10,00", "10,00")  // VAT without a taxable amount
             << Macrons(65) << SummaryRow("", "100,00", "32,00", "132,00") << Macrons(65);
    EXPECT_EQ(model.pages[0].Texts(), expected);
    EXPECT_TRUE(model.registerRead);
}

TEST_F(ReceiptsRegisterTest, TheWidestAmountsKeepABlankBeforeEachOther) {
    AddRow(Receipt(3, "Incasso giornaliero", "22", 999999.99, 220000, 999999.99));
    const QStringList page = BuildReceiptsRegister(March()).pages.at(0).Texts();
    EXPECT_EQ(page[8], "03/03  " + QString("Incasso giornaliero").leftJustified(30) +
                           " 999999,99  22   220000,00 1219999,99  " +
                           QString("Iva 22%").leftJustified(15) + " 999999,99");
}

TEST_F(ReceiptsRegisterTest, TheFirstPageHolds58LinesWith65LinesPerPage) {
    AddReceipts(59);
    const RegisterPrintModel model = BuildReceiptsRegister(March());
    ASSERT_EQ(model.pages.size(), 2u);
    // Eight heading lines, 58 rows and the closing rule. The page length of 65 comes from the
    // fixture's SetUp.
    EXPECT_EQ(model.pages[0].Texts().size(), 8 + 58 + 1);
    EXPECT_EQ(model.pages[0].Texts().back(), Macrons(97));
    EXPECT_EQ(model.pages[1].Texts().mid(0, 8), Heading(kTitle, {kHeading}));
    // Rows are printed by date, not in the order they were added: the last one added has day 3,
    // but the last one printed has day 28.
    EXPECT_TRUE(model.pages[1].Texts()[8].startsWith("28/03  Incasso"));  // the 59th line
    EXPECT_EQ(model.pages[1].Texts()[9], Macrons(97));
    // After the row (8) and the rule (9) come "Totale:" (10) and its short rule (11), then the
    // summary on the same page.
    EXPECT_EQ(model.pages[1].Texts()[12], "T O T A L I");
}

TEST_F(ReceiptsRegisterTest, TheSummaryStartsANewPageWhenTheListPassed50) {
    // The eight heading lines count: 8 + 43 = 51 passes 50 and moves the summary, while 8 + 42 =
    // 50 does not.
    for (const int lines : {43, 42}) {
        // Without this the second pass would add its 42 rows to the 43 of the first.
        ClearRegisters();
        AddReceipts(lines);
        RegisterPrintOptions options = March();
        options.pageNumbering = true;
        options.firstPageNumber = 7;
        const RegisterPrintModel model = BuildReceiptsRegister(options);
        const QString name = core::store::CompanyInUse().companyName.leftJustified(88);
        if (lines == 43) {
            ASSERT_EQ(model.pages.size(), 2u);
            EXPECT_EQ(model.pages[0].Texts().back(), Blanks(80) + Macrons(17));
            // The summary's page repeats the seven heading lines without the column headings, so
            // "T O T A L I" is at index 7.
            EXPECT_EQ(model.pages[1].Texts().mid(0, 7), Heading(kTitle, {}, 0, name + " 8"));
            EXPECT_EQ(model.pages[1].Texts()[7], "T O T A L I");
        } else {
            EXPECT_EQ(model.pages.size(), 1u);
        }
    }
}

TEST_F(ReceiptsRegisterTest, AnEmptyMonthShowsOnlyTheZeroSumOfTheGrandTotals) {
    RegisterPrintOptions options = March();
    options.skipLines = 2;
    options.companyHeading = false;
    const RegisterPrintModel model = BuildReceiptsRegister(options);
    // Written by hand because Heading() puts the company's data in. Without the company heading
    // its four lines stay as empty ones, so the lines below keep their place. The first two empty
    // lines are the skipped ones.
    QStringList expected = {"", "", Macrons(97), kTitle, "", "", "", "", Macrons(97), kHeading};
    expected << Macrons(97) << Blanks(80) + "Totale:" + QString("0,00").rightJustified(10)
             << Blanks(80) + Macrons(17) << "T O T A L I" << kSummaryHeading << Macrons(65)
             << SummaryRow("", "", "", "0,00") << Macrons(65);
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(model.pages[0].Texts(), expected);
}

}  // namespace
}  // namespace vat_registers
