// The cost and revenue summary RIEP1 and the general summary print riep2 on the fixture's
// chart and registers.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "account_reports/registered_amounts.h"
#include "account_reports/revenue_cost_report.h"
#include "account_reports/windows/general_summary_print_window.h"
#include "account_reports/windows/revenue_cost_summary_window.h"
#include "core/report_watch.h"
#include "core/windows/print_preview_window.h"
#include "core/store/record_calls.h"
#include "platform/masked_edit.h"
#include "platform/print_control.h"
#include "reports_fixture.h"

namespace account_reports {
namespace {

using platform::Currency;

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// Each amount in a column that holds the widest sum of the money type, after a blank.
QString Line(const QString& name, const QString& amount) {
    // The amount ends at column 30 + 24 = 54. Padding never shortens, so a name over 30 characters
    // would push the amount right; the test on cut names spells out its line instead.
    return name.leftJustified(30) + amount.rightJustified(24);
}

const QString kSummaryColumns = "Descrizione" + QString(25, ' ') + "Totale importi registrati";

// PrintSummary drives riep2 from its fields to the preview, whose pages the fixture collects, and
// SummaryBody gives the lines expected below the five of the heading.
class SummariesTest : public ReportsTest {
protected:
    // Prints riep2 with the preview over the period; answers whether the window closed.
    bool PrintSummary(const QString& from, const QString& to) {
        auto window = std::make_unique<riep2>();
        window->show();
        window->text1->setText(from);
        window->Text2->setText(to);
        // The preview is what fills `pages`; the fixture's handler sees no print that goes without
        // it.
        window->Check1->setChecked(true);
        window->command1Click();
        // Visibility is read while the window still exists; it is destroyed on return.
        return !window->isVisible();
    }

    // Holds for the fixture's chart alone, with one master of each nature. "Varie" has none and so
    // appears in neither block.
    static QStringList SummaryBody(const QString& revenues, const QString& costs,
                                   const QString& difference) {
        const QString shortRule(45 + 10, '-');
        return {Line("Vendite & servizi", revenues),
                shortRule,
                Line("Totale ricavi:", revenues),
                "",
                "",
                Line("Acquisti", costs),
                shortRule,
                Line("Totale costi:", costs),
                "",
                "",
                Line("Ricavi - Costi:", difference)};
    }
};

TEST_F(SummariesTest, CostRevenueSummaryListsEachMasterOfItsNatureWithTheTotals) {
    RIEP1 window;
    EXPECT_EQ(Items(window.List1), QStringList{Line("Vendite & servizi", "820,00")});
    // No period is set here, so the 500 registered on 01/04 counts: 1.175,50 + 500 = 1.675,50.
    EXPECT_EQ(Items(window.list2), QStringList{Line("Acquisti", "1.675,50")});
    // "820,00" is six characters long, so its start plus 6 is the column where it ends.
    EXPECT_EQ(Items(window.List1)[0].indexOf("820,00") + 6, 54) << "the amount ends at column 54";
    EXPECT_EQ(window.Label3->text(), "820,00");
    EXPECT_EQ(window.Label4->text(), "1.675,50");
    EXPECT_EQ(window.Label5->text(), "-855,50");
    EXPECT_TRUE(messages->shown.empty());

    window.show();
    Press(window.List1, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(window.isVisible()) << "Esc closes the window";
}

TEST_F(SummariesTest, RowsWithoutAnAccountOrWithAnUnknownOneCountForNoMaster) {
    // The 999 row has no account; one more row names an account that is not in the chart.
    AddSale("00099", "X1", "10/03/2024", 5000);
    // The empty argument sets no limits of date. Neither the 999 nor the 5000 may show up in the
    // amounts below.
    const std::vector<EntryAmount> totals = MasterTotals({});
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].amount, Currency::FromCents(82000));
    EXPECT_EQ(totals[1].amount, Currency::FromCents(167550));
    EXPECT_EQ(totals[2].entry.name, "Varie");
    // A master without rows is still listed, with a zero amount.
    EXPECT_EQ(totals[2].amount, Currency());
}

TEST_F(SummariesTest, RowsBookedOnAMasterCountForIt) {
    // Both parts of a receipt count: 10 + 0,005 = 10,005, which is 100050 ten-thousandths.
    // Rounding to cents at this stage would lose the half cent.
    AddReceipt("00062", "20240105", 10, 0.005);
    AddPurchase("00060", "00011", "A", "05/01/2024", "05/01/2024", 100);
    const std::vector<EntryAmount> totals = MasterTotals({});
    // 820 + 100 = 920: the purchase is added to its master's amount and not subtracted, although
    // the master is one of revenue.
    EXPECT_EQ(totals[0].amount, Currency::FromCents(92000)) << "a purchase on a revenue master";
    EXPECT_EQ(totals[2].amount, Currency::FromUnits(100050)) << "kept to the ten-thousandth";
}

TEST_F(SummariesTest, ShownAmountsAreRoundedAndTotalsAddWhatIsShown) {
    // Two revenue masters of 0,005 each: each shows 0,01, and the total is their sum.
    AddChartEntry("00063", "Altri ricavi", "m", "00063", "r");
    AddChartEntry("00064", "Ricavi vari", "m", "00064", "r");
    AddReceipt("00063", "20240105", 0, 0.005);
    AddReceipt("00064", "20240105", 0, 0.005);
    RIEP1 window;
    EXPECT_EQ(Items(window.List1).mid(1),
              QStringList({Line("Altri ricavi", "0,01"), Line("Ricavi vari", "0,01")}));
    // Adding first and rounding afterwards would give 820,01; adding the two shown amounts of 0,01
    // gives 820,02, so the total agrees with the list above it.
    EXPECT_EQ(window.Label3->text(), "820,02");
    EXPECT_EQ(window.Label5->text(), "-855,48");
}

TEST_F(SummariesTest, GeneralSummaryCountsTheRowsOfThePeriod) {
    // The first period leaves out the 500 of 01/04, and the last takes it in. The one-day period
    // shows that both ends are included: 1000 - 200 + 375,50 on 10/03, and no revenue that day.
    const struct {
        const char* from;
        const char* to;
        const char* revenues;
        const char* costs;
        const char* difference;
    } cases[] = {
        {"01/01/2024", "31/03/2024", "820,00", "1.175,50", "-355,50"},
        {"10/03/2024", "10/03/2024", "0,00", "1.175,50", "-1.175,50"},
        {"01/01/2024", "31/12/2024", "820,00", "1.675,50", "-855,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.to);
        EXPECT_TRUE(PrintSummary(c.from, c.to)) << "the window closes after the print";
        // One page for each print, as the handler drops the pages of the print before.
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].mid(0, 5), Heading("RIEPILOGO RICAVI E COSTI", kSummaryColumns));
        EXPECT_EQ(pages[0].mid(5), SummaryBody(c.revenues, c.costs, c.difference));
    }
    EXPECT_EQ(kSummaryColumns.size(), 61);
}

TEST_F(SummariesTest, GeneralSummaryRefusesAPeriodThatEndsBeforeItStarts) {
    riep2 window;
    window.show();
    window.text1->setText("31/03/2024");
    window.Text2->setText("30/03/2024");
    window.command1Click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "La data finale è minore della data iniziale");
    EXPECT_EQ(messages->shown[0].style, 48);
    EXPECT_EQ(messages->shown[0].title, "Errore");
    EXPECT_EQ(beeps, 2) << "the window's beep, then the message's own";
    // The order of the dates is blamed on the final one, so the focus goes there; a date that
    // doesn't exist, as below, gets the focus in its own field.
    EXPECT_EQ(window.focusWidget(), window.Text2);
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(window.isVisible());

    // The final date is still 30/03/2024, so only the first field is wrong as a date.
    window.text1->setText("31/02/2024");
    window.command1Click();
    EXPECT_EQ(messages->texts().back(), "La data inserita non è valida");
    EXPECT_EQ(window.focusWidget(), window.text1);
    EXPECT_EQ(previews, 0);
}

TEST_F(SummariesTest, GeneralSummaryBreaksThePageAfterTheLineThatPassesTheLinesPerPage) {
    for (int i = 1; i <= 70; ++i) {
        // Ids run from 10001 to 10070, the number padded to four digits, so these masters follow
        // the fixture's own in the table and print in the order of their numbers.
        AddChartEntry(QString("1%1").arg(i, 4, 10, QChar('0')), QString("Ricavi %1").arg(i), "m",
                      QString("1%1").arg(i, 4, 10, QChar('0')), "r");
    }
    PrintSummary("01/01/2024", "31/12/2024");
    ASSERT_EQ(pages.size(), 2u);
    const QString rule(95, QChar(0x00AF));
    // The break comes after the line that exceeds 65, not before it: 5 heading lines and 61
    // masters make 66, and the closing rule is the 67th.
    ASSERT_EQ(pages[0].size(), 5 + 61 + 1);
    EXPECT_EQ(pages[0][5], Line("Vendite & servizi", "820,00"));
    // "Vendite & servizi" is at index 5 and "Ricavi 1" at 6, so "Ricavi 60" is at 65 and "Ricavi
    // 61" opens the next page.
    EXPECT_EQ(pages[0][65], Line("Ricavi 60", "0,00"));
    EXPECT_EQ(pages[0].last(), rule);
    EXPECT_EQ(pages[1].mid(0, 5), Heading("RIEPILOGO RICAVI E COSTI", kSummaryColumns));
    EXPECT_EQ(pages[1][5], Line("Ricavi 61", "0,00"));
    EXPECT_EQ(pages[1].last(), Line("Ricavi - Costi:", "-855,50"));
}

TEST_F(SummariesTest, ATotalsBlockIsNotPageCheckedTheNextRowOfTheTableBreaksThePage) {
    // Heading 5 + 59 revenue lines = 64; the totals block takes the count to 68 without a
    // test. The cost pass tests after every master of the table, printed or not: the first
    // is the revenue master "Vendite & servizi", so the page breaks before any cost line.
    for (int i = 1; i <= 58; ++i) {
        const QString id = QString("1%1").arg(i, 4, 10, QChar('0'));
        AddChartEntry(id, QString("Ricavi %1").arg(i), "m", id, "r");
    }
    PrintSummary("01/01/2024", "31/12/2024");
    ASSERT_EQ(pages.size(), 2u);
    const QString rule(95, QChar(0x00AF));
    // After the heading and the 59 revenue lines come the four lines of the totals block and the
    // closing rule, with no cost line among them.
    EXPECT_EQ(pages[0].mid(5 + 59),
              QStringList({QString(45 + 10, '-'), Line("Totale ricavi:", "820,00"), "", "", rule}));
    EXPECT_EQ(pages[1].mid(5), QStringList({Line("Acquisti", "1.675,50"), QString(45 + 10, '-'),
                                            Line("Totale costi:", "1.675,50"), "", "",
                                            Line("Ricavi - Costi:", "-855,50")}));
}

TEST_F(SummariesTest, ACostMasterFirstInTheTablePrintsOnTheFullPageBeforeTheBreak) {
    // The mirror of the case above: the cost master is first in the table, so the cost pass prints
    // it before its first page test. The count is then 5 + 59 + 4 + 1 = 69, and the break follows
    // the line.
    std::vector<SummaryRow> rows = {{"Spese", "c", {Currency::FromCents(100)}}};
    for (int i = 1; i <= 59; ++i) rows.push_back({QString("Ricavi %1").arg(i), "r", {Currency()}});
    platform::PrintControl control;
    control.StartDoc();
    // The report is written straight to a print control with rows made by hand, so the order of
    // the table doesn't depend on the chart.
    WriteRevenueCostReport(control, rows,
                           {.heading = {.date = "15/04/2024",
                                        .title = "T",
                                        .companyName = "C",
                                        .columns = "D",
                                        .linesPerPage = 65}});
    // The document is ended before its pages are read.
    core::ReportWatch().EndDocument(control);
    const auto& document = control.Document();
    ASSERT_EQ(document.pages.size(), 2u);
    const QStringList first = document.pages[0].Texts();
    EXPECT_EQ(first.mid(first.size() - 3),
              QStringList({"", Line("Spese", "1,00"), QString(95, QChar(0x00AF))}));
    // The new page goes on with the rule and total of the costs, right after its own heading; the
    // master's line is not repeated.
    EXPECT_EQ(document.pages[1].Texts().mid(5, 2),
              QStringList({QString(45 + 10, '-'), Line("Totale costi:", "1,00")}));
}

TEST_F(SummariesTest, NamesAreCutToTheirColumnAndWideAmountsPrintWhole) {
    // Must stand before the rows are added and lasts until the end of the test.
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    AddChartEntry("00065", "Ricavi con un nome molto lungo oltre trenta", "m", "00065", "r");
    AddReceipt("00065", "20240105", -123456789, 0);
    RIEP1 window;
    // The name is cut to its first 30 characters. The amount takes 15 of its 24, so it prints
    // whole, with its sign and separators.
    EXPECT_EQ(Items(window.List1)[1],
              "Ricavi con un nome molto lungo" + QString("-123.456.789,00").rightJustified(24))
        << "a wide amount keeps a blank before it";
}

}  // namespace
}  // namespace account_reports
