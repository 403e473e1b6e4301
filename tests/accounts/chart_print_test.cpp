// The chart of accounts print STPC, checked on the print control's document.
#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>

#include "accounts/chart_report.h"
#include "accounts/windows/chart_print_window.h"
#include "accounts_fixture.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_row_records.h"
#include "core/runtime.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/record_calls.h"
#include "core/store/session_records.h"
#include "core/value_domains.h"
#include "core/windows/print_preview_window.h"
#include "platform/print_control.h"
#include "platform/print_render.h"
#include "support/fixtures/session_records.h"
#include "support/pdf_text.h"

namespace {

// Fills the VAT archives and the chart with a few known rows, has the print window build its
// report and compares the result line by line. The pages are read from the preview's document
// while the modal dialog is up, so a run that stops before the preview gives no pages. Expected
// pages are put together from the same pieces: a heading of five lines, the entry lines and a
// closing rule. Lines per page, margin and font size are globals, set before the print that needs
// them.
const QString kRule(95, QChar(0x00AF));

// Six chart entries are shared by the tests: a master of revenues and one of costs, three accounts
// under them, and a customer, who must not appear in the report.
class StpcTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        AddEntry("00051", "Vendite", "m", "00051", "r");
        AddEntry("00052", "Merci", "cc", "00051", "r");
        AddEntry("00053", "Spese", "m", "00053", "c");
        AddEntry("00054", "Affitto", "cc", "00053", "c");
        AddEntry("00055", "Rossi Mario", "c", "00001");
        // The description fills exactly the 30 characters of its column, so no filling blanks come
        // before the amount's own 24.
        AddEntry("00056", "Trenta caratteri esatti 123456", "cc", "00053", "c");
        // Affitto: an invoice of 1000, a credit note of -200 and an amount outside VAT of 50.
        core::store::OpenArchives purchaseVatOpen({core::store::Archive::PurchaseVat});
        core::PurchaseVatRowRecord purchase;
        purchase.accountId = "00054";
        purchase.taxableAmount = 1000;
        // The total printed for Affitto is 850, that is 1000 - 200 + 50, so the 220 of VAT must
        // stay out of it.
        purchase.vatAmount = 220;
        ASSERT_EQ(core::store::Add(" 1", purchase), 0);
        // Only the taxable amount changes: the account and the VAT amount stay in the record for
        // the second row.
        purchase.taxableAmount = -200;
        ASSERT_EQ(core::store::Add(" 2", purchase), 0);
        purchaseVatOpen.Close();
        core::store::OpenArchives receiptsVatOpen({core::store::Archive::ReceiptsVat});
        core::ReceiptsVatRowRecord receipt;
        receipt.accountId = "00054";
        receipt.outsideVatAmount = 50;
        ASSERT_EQ(core::store::Add(" 3", receipt), 0);
        receiptsVatOpen.Close();
        core::store::OpenArchives salesVatOpen({core::store::Archive::SalesVat});
        core::SalesVatRowRecord sale;
        sale.accountId = "00052";
        sale.taxableAmount = 2500;
        ASSERT_EQ(core::store::Add(" 4", sale), 0);
        salesVatOpen.Close();
        // Set afresh for each test, because two of them lower this global to 8.
        core::gLinesPerPage = 65;
    }

    // Prints with the preview and answers the pages' texts.
    std::vector<QStringList> Print(bool alphabetical) {
        // Stays empty when no preview opens, which is how a refused print is recognised.
        std::vector<QStringList> pages;
        messages->otherDialogs = [&](QDialog& dialog) {
            // The cast to a reference throws std::bad_cast for a dialog of another class, instead
            // of giving a null to check.
            auto& preview = dynamic_cast<core::ANTEP&>(dialog);
            for (const auto& page : preview.VSPrinter->Document().pages)
                pages.push_back(page.Texts());
        };
        accounts::STPC window;
        // Order by master is the choice the window opens with, so it is checked before either
        // option is set.
        EXPECT_TRUE(window.Option2->isChecked());
        (alphabetical ? window.Option1 : window.Option2)->setChecked(true);
        window.Check3->setChecked(true);
        // The handler runs inside this call, so the pages are complete when it returns.
        window.command1Click();
        return pages;
    }

    // The second line is as wide as the rule for a one-digit page number: 6 + 10 + 26 + 15 + 31 +
    // 6 + 1 = 95. A two-digit number would make it one character longer.
    QStringList Heading(int page) {
        return {kRule,
                "Data: " + core::runtime::Now().toString("dd/MM/yyyy") + QString(26, ' ') +
                    "PIANO DEI CONTI" + QString(31, ' ') + "Pag.  " + QString::number(page),
                core::store::CompanyInUse().companyName, kRule,
                "Descrizione" + QString(25, ' ') + "Totale importi registrati"};
    }
};

TEST_F(StpcTest, AlphabeticalWithTotals) {
    const auto pages = Print(true);
    ASSERT_EQ(pages.size(), 1u);
    // Masters carry an asterisk and no amount, accounts a leading blank and a total. Both kinds
    // are mixed in one alphabetical list, and the customer Rossi Mario is left out.
    QStringList expected = Heading(1);
    expected << " Affitto" + QString(23, ' ') + QString("850,00").rightJustified(24)
             << " Merci" + QString(25, ' ') + QString("2.500,00").rightJustified(24) << "*Spese"
             << " Trenta caratteri esatti 123456" + QString("0,00").rightJustified(24) << "*Vendite"
             << kRule;
    EXPECT_EQ(pages[0], expected);
    EXPECT_EQ(expected[1].size(), 95);
}

TEST_F(StpcTest, ByMasterRevenuesThenCosts) {
    const auto pages = Print(false);
    ASSERT_EQ(pages.size(), 1u);
    // Each master has a blank line before it and one more separates the revenues from the costs,
    // hence the two blanks before Spese. Account lines have one blank more after the description
    // than in alphabetical order.
    QStringList expected = Heading(1);
    expected << " "
             << "Vendite"
             << " Merci " + QString(25, ' ') + QString("2.500,00").rightJustified(24) << " "
             << " "
             << "Spese"
             << " Affitto " + QString(23, ' ') + QString("850,00").rightJustified(24)
             << " Trenta caratteri esatti 123456 " + QString("0,00").rightJustified(24) << kRule;
    EXPECT_EQ(pages[0], expected);
}

TEST_F(StpcTest, ByMasterGapLinesCountButTheBreakWaitsForTheNextEntryLine) {
    // Vendite and Merci bring the counter to 8; the gap between the passes is not counted,
    // the gap before Spese takes it to 9 without a test, and the page ends after Spese.
    core::gLinesPerPage = 8;
    // The count includes the five heading lines: with the gap, Vendite and Merci it is 8, which
    // does not pass the limit; Spese makes it 10, which does.
    const auto pages = Print(false);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].mid(5),
              QStringList({" ", "Vendite",
                           accounts::ChartReportAccountLine(accounts::ChartReportOrder::ByMaster,
                                                            "Merci", platform::Currency::FromCents(250000)),
                           " ", " ", "Spese", kRule}));
    EXPECT_EQ(pages[1].mid(0, 5), Heading(2));
    // The new page goes on with the accounts alone: their master is not repeated and no gap line
    // comes before them.
    EXPECT_EQ(pages[1].size(), 5 + 2 + 1) << "Affitto, the 30-character account, closing rule";
}

TEST_F(StpcTest, PageBreakRepeatsTheHeadingWithTheNextNumber) {
    // Five heading lines and four entries make 9, the first count above 8, so the page closes
    // there and only the fifth entry is left for page two.
    core::gLinesPerPage = 8;
    const auto pages = Print(true);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 5 + 4 + 1) << "heading, four entries, rule";
    EXPECT_EQ(pages[0].last(), kRule);
    EXPECT_EQ(pages[1].mid(0, 5), Heading(2));
    EXPECT_EQ(pages[1].mid(5), QStringList({"*Vendite", kRule}));
}

// A full report page (heading, body and rule: 67 lines of Courier New 10 at 65 lines per page)
// is one sheet whatever the margins; so is a landscape page at 12 points.
TEST_F(StpcTest, EachReportPageIsOneSheetOfThePdf) {
    // The ids run from 00100 to 00249, clear of the six planted by SetUp. With the five entries
    // printed from those there are 155 lines; at 61 entry lines a page (66 less the heading) they
    // take three pages, of 61, 61 and 33.
    for (int i = 0; i < 150; ++i)
        AddEntry(QString::number(100 + i).rightJustified(5, '0'),
                 QStringLiteral("Conto %1").arg(i, 3, 10, QLatin1Char('0')), "cc", "00053", "c");
    struct Case {
        const char* margin;
        int orientation;
        int fontSize;
    } cases[] = {{"10mm", 0, 10}, {"20mm", 0, 10}, {"20mm", 1, 12}};
    // Margin and font size are globals that outlive the test, so they are saved here and put back
    // after the cases.
    const QString savedMargin = core::gPrintMarginTop;
    const std::int16_t savedSize = core::gPrintFontSize;
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        core::gPrintMarginTop = c.margin;
        // The orientation is kept in the parameters record, not in a global like the other two,
        // and goes back to 0 at the end.
        ChangeSessionParameters([&](core::ParametersRecord& p) {
            p.printOrientation = static_cast<std::int16_t>(c.orientation);
        });
        core::gPrintFontSize = static_cast<std::int16_t>(c.fontSize);
        const QString file = folder.filePath(QStringLiteral("piano.pdf"));
        int reportPages = 0;
        messages->otherDialogs = [&](QDialog& dialog) {
            const platform::PrintDocument& document =
                dynamic_cast<core::ANTEP&>(dialog).VSPrinter->Document();
            // The title stands once in each heading, so counting it counts the report pages. If a
            // page's lines ran over onto another, that one would have no title and the count would
            // fall short of PageCount().
            for (const auto& page : document.pages)
                reportPages += page.Texts().filter(QStringLiteral("PIANO DEI CONTI")).size();
            EXPECT_EQ(reportPages, document.PageCount());
            // A failed ASSERT leaves only the lambda, so the checks after the click still run.
            ASSERT_TRUE(platform::WritePdf(document, file));
        };
        // Done without Print(), whose handler would replace the one that writes the PDF.
        accounts::STPC window;
        window.Option1->setChecked(true);
        window.Check3->setChecked(true);
        window.command1Click();
        EXPECT_GE(reportPages, 3);
        EXPECT_EQ(testsupport::PdfPageCount(file), reportPages);
    }
    core::gPrintMarginTop = savedMargin;
    core::gPrintFontSize = savedSize;
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.printOrientation = 0; });
}

// Checks the line builder by itself: a blank, the description filled to 30 characters, then the
// amount right-aligned in 24. So -123450 cents give the nine characters of -1.234,50 after 15
// blanks. The widest sum takes 23 characters and leaves one blank.
TEST_F(StpcTest, AccountLineColumns) {
    EXPECT_EQ(accounts::ChartReportAccountLine(accounts::ChartReportOrder::Alphabetical, "Cassa",
                                               platform::Currency::FromCents(-123450)),
              " Cassa" + QString(25, ' ') + QString("-1.234,50").rightJustified(24));
    EXPECT_EQ(accounts::ChartReportAccountLine(accounts::ChartReportOrder::ByMaster, "Cassa",
                                               platform::Currency()),
              " Cassa " + QString(25, ' ') + QString("0,00").rightJustified(24));
    // The widest sum the money type holds, whole after a blank in its column.
    EXPECT_EQ(accounts::ChartReportAccountLine(accounts::ChartReportOrder::Alphabetical, "Cassa",
                                               -core::LargestValue(core::Domain::ShownTotal)),
              " Cassa" + QString(25, ' ') + " -922.337.203.685.477,58");
}

// Two sales on one account within the money type whose sum is not: the print says so and
// nothing is shown or printed.
TEST_F(StpcTest, ATotalBeyondTheMoneyTypeIsReportedAndNothingIsPrinted) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    {
        core::store::OpenArchives open({core::store::Archive::SalesVat});
        core::SalesVatRowRecord sale;
        sale.accountId = "00052";
        // One such sale fits the money type, which ends at 922.337.203.685.477,58. Two make
        // 1.000.000.000.000.000, even before the 2500 already on the account.
        sale.taxableAmount = 5e14;
        ASSERT_EQ(core::store::Add(" 5", sale), 0);
        ASSERT_EQ(core::store::Add(" 6", sale), 0);
    }
    for (const bool alphabetical : {true, false}) {
        // Cleared so that each order has to give its own single message.
        messages->shown.clear();
        // No pages means that the preview never opened.
        EXPECT_TRUE(Print(alphabetical).empty());
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_TRUE(messages->shown[0].text.startsWith("Importo fuori limite"))
            << messages->shown[0].text.toStdString();
    }
}

}  // namespace
