// The yearly summary and the certification, checked on the document they write.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/records/company_year_records.h"
#include "core/records/parameters_record.h"
#include "core/records/withholding_budget_records.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/print_preview_window.h"
#include "platform/print_control.h"
#include "platform/print_render.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/session_records.h"
#include "support/pdf_text.h"
#include "withholding_fixture.h"
#include "withholding_tax/certification_report.h"
#include "withholding_tax/windows/certification_window.h"
#include "withholding_tax/windows/summary_window.h"

namespace withholding_tax {
namespace {

// Eighty macrons, U+00AF, close the heading and each supplier's block. The lines are compared
// whole, so a change of the character or of the count in the printed rule must be made here too.
QString Rule() { return QString(80, QChar(0x00AF)); }

// A sum as the summary prints it: right-aligned after a blank in a column that holds the widest
// sum of the money type.
QString Figure(const char* text) { return QString::fromLatin1(text).rightJustified(24); }

// Four suppliers have something withheld in 2011, with taxable sums of 50, 100, 150 and 200 that
// make 500, and withheld sums of 10, 20, 30 and 40 that make 100. The totals expected below rest
// on these figures, so a new entry here changes them.
class SummaryTest : public WithholdingTest {
protected:
    void SetUp() override {
        WithholdingTest::SetUp();
        AddChartEntry("00051", "Alfa", "f", "00002");
        AddChartEntry("00052", "Beta", "f", "00002");
        AddChartEntry("00053", "Gamma", "ag", "00002");
        AddChartEntry("00054", "Delta", "f", "00002");
        AddChartEntry("00055", "Epsilon", "f", "00002");
        AddEntry("00000001", "20110110", "00051", 50, 10);
        // Nothing withheld, at a rate of 0: Beta must stay out of the list, the blocks and the
        // totals. Were it counted, the taxable total would be 600 instead of 500.
        AddEntry("00000002", "20110110", "00052", 100, 0, 0, 0);
        AddEntry("00000003", "20110110", "00053", 100, 20);
        AddEntry("00000004", "20110110", "00054", 150, 30);
        AddEntry("00000005", "20110110", "00055", 200, 40);
        AddEntry("00000006", "20101231", "00051", 500, 100);  // another year: not summed
    }
    // Opens the window, prints with the preview and answers the document's pages.
    std::vector<QStringList> Print(STARA& window) {
        // The choice is made before the click because the pages are collected from the preview
        // dialog, in the fixture's documents.
        window.Check1->setChecked(true);
        window.command1->click();
        // An ASSERT returns without a value and would not compile in a method that returns pages.
        // The expectation records the failure instead, and the next line keeps back() from being
        // called on an empty vector.
        EXPECT_EQ(documents.size(), 1u);
        return documents.empty() ? std::vector<QStringList>{} : documents.back();
    }
    // The rows are taken in their shown order, so a comparison with the result checks the sorting
    // as well as the content.
    static QStringList Items(const QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }
};

TEST_F(SummaryTest, ThreeSuppliersToAPageThenTheTotals) {
    STARA window;
    const QString gap(30, ' ');
    // The order is by name and not by code: Delta, 00054, comes before Gamma, 00053. Thirty blanks
    // stand between name and code whatever the length of the name.
    EXPECT_EQ(Items(window.Combo1), (QStringList{"Alfa" + gap + "00051", "Delta" + gap + "00054",
                                                 "Epsilon" + gap + "00055", "Gamma" + gap + "00053"}));
    const std::vector<QStringList> pages = Print(window);
    // Four suppliers at three to a page take two pages, and the totals always take one of their
    // own, although the second page has room left.
    ASSERT_EQ(pages.size(), 3u);
    // A block takes 17 lines: the names stand at 7, 24 and 41 on a full page. Three blocks end at
    // 2 + 3 * 17 = 53 lines, and a single one at 2 + 17 = 19, its last line being the rule at
    // index 18.
    EXPECT_EQ(pages[0].size(), 53);
    EXPECT_EQ(pages[1].size(), 19);
    // The date is the session's today as the fixture sets it, not the real one. The same four
    // lines must open each page, that of the totals included.
    const QStringList heading{Rule(), "Data: 20/06/2011" + QString(12, ' ') +
                                          "RIEPILOGO RITENUTE D'ACCONTO",
                              "ROSSI SRL", Rule()};
    EXPECT_EQ(pages[0].mid(0, 4), heading);
    EXPECT_EQ(pages[0][7], "Cognome Nome:         Alfa");
    EXPECT_EQ(pages[0][17], "Ritenute operate:     " + Figure("10,00"));
    EXPECT_EQ(pages[0][14], "Lordo corrisposto:    " + Figure("50,00"));
    EXPECT_EQ(pages[0][18], Rule());
    EXPECT_EQ(pages[1].mid(0, 4), heading);
    // Gamma is fourth by name, so it opens the second page at the same index where Alfa opens the
    // first.
    EXPECT_EQ(pages[1][7], "Cognome Nome:         Gamma");
    EXPECT_EQ(pages[2].mid(0, 4), heading);
    EXPECT_EQ(pages[2].size(), 10);
    EXPECT_EQ(pages[2][9], "Totale Ritenute operate:     " + Figure("100,00"));
    EXPECT_EQ(pages[2][8], "Totale Imponibile:           " + Figure("500,00"));
    EXPECT_FALSE(window.isVisible());
}

// The window makes its list when it is built, but the amounts and the personal data are read again
// at printing. The changes are therefore made between the constructor and the click, to set the
// list against the records.
TEST_F(SummaryTest, SuppliersWithNothingWithheldAtPrintTimeAreLeftOutWithoutLosingTheHeading) {
    STARA window;
    // Delta's entry is cancelled after the list was made; Alfa's chart entry is deleted.
    core::store::OpenArchives withholdingOpen({core::store::Archive::Withholding});
    ASSERT_EQ(core::store::Remove<core::WithholdingTaxRecord>("00000004"), 0);
    withholdingOpen.Close();
    ASSERT_EQ(core::store::Remove<core::ChartEntryRecord>("00051"), 0);
    const std::vector<QStringList> pages = Print(window);
    // The list still holds four suppliers, but Delta drops out before it takes a place on the
    // page. The three that are left fill one page and the totals follow on the second.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 53);
    // The title is 28 characters long, so this compares the end of the heading's second line
    // without its date.
    EXPECT_EQ(pages[0][1].right(28), "RIEPILOGO RITENUTE D'ACCONTO");
    // With the chart entry gone the block is still printed: the code stands in for the name and
    // the other labels keep their place with nothing after them.
    EXPECT_EQ(pages[0][6], "Codice fiscale:       ");
    EXPECT_EQ(pages[0][7], "Cognome Nome:         00051");
    EXPECT_EQ(pages[0][8], "Data nascita:         ");
    EXPECT_EQ(pages[0][24], "Cognome Nome:         Epsilon");
    EXPECT_EQ(pages[0][41], "Cognome Nome:         Gamma");
    // Alfa's 10 still count without its chart entry, and only Delta's 30 are missing: 100 - 30 =
    // 70.
    EXPECT_EQ(pages[1][9], "Totale Ritenute operate:     " + Figure("70,00"));
}

TEST_F(SummaryTest, AYearWithoutWithholdingPrintsTheTotalsOfZero) {
    core::store::OpenArchives withholdingOpen({core::store::Archive::Withholding});
    // The four entries with something withheld are removed. Beta's stays in the year with nothing
    // withheld, and so does Alfa's of 2010, so the list is empty although the archive is not.
    for (const char* id : {"00000001", "00000003", "00000004", "00000005"})
        core::store::Remove<core::WithholdingTaxRecord>(id);
    withholdingOpen.Close();
    STARA window;
    EXPECT_EQ(window.Combo1->count(), 0);
    const std::vector<QStringList> pages = Print(window);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][9], "Totale Ritenute operate:     " + Figure("0,00"));
}

// The gross is what the supplier was owed before the withholding, not the net paid.
TEST_F(SummaryTest, TheGrossIsTheTaxableAndTheAmountNotSubjectInTheBlockAndTheTotal) {
    core::store::OpenArchives withholdingOpen({core::store::Archive::Withholding});
    for (const char* id : {"00000001", "00000003", "00000004", "00000005"})
        core::store::Remove<core::WithholdingTaxRecord>(id);
    withholdingOpen.Close();
    // The gross is 1000 + 200 = 1200. The net paid would be 1200 - 200 = 1000, the same figure as
    // the taxable amount, so only a gross of 1200 tells the right sum from the net.
    AddEntry("00000007", "20110301", "00051", 1000, 200, 200);
    STARA window;
    const std::vector<QStringList> pages = Print(window);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].mid(14, 4), (QStringList{"Lordo corrisposto:    " + Figure("1.200,00"),
                                                "Somme non soggette:   " + Figure("200,00"),
                                                "Imponibile:           " + Figure("1.000,00"),
                                                "Ritenute operate:     " + Figure("200,00")}));
    // The totals repeat the order of the block's four amounts, at 6 to 9 instead of 14 to 17.
    EXPECT_EQ(pages[1].mid(6, 4),
              (QStringList{"Totale Lordo corrisposto:    " + Figure("1.200,00"),
                           "Totale Somme non soggette:   " + Figure("200,00"),
                           "Totale Imponibile:           " + Figure("1.000,00"),
                           "Totale Ritenute operate:     " + Figure("200,00")}));
}

// Sums of a hundred thousand million and more stand whole, each ending where the others end.
TEST_F(SummaryTest, WideSumsStandWholeInTheirColumn) {
    core::store::OpenArchives withholdingOpen({core::store::Archive::Withholding});
    for (const char* id : {"00000001", "00000003", "00000004", "00000005"})
        core::store::Remove<core::WithholdingTaxRecord>(id);
    withholdingOpen.Close();
    AddEntry("00000007", "20110301", "00051", 99999999999.99, 20000000000, 99999999999.99);
    AddEntry("00000008", "20110302", "00051", 1000, 200, 200);
    STARA window;
    const std::vector<QStringList> pages = Print(window);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].mid(14, 4),
              (QStringList{"Lordo corrisposto:    " + Figure("200.000.001.199,98"),
                           "Somme non soggette:   " + Figure("100.000.000.199,99"),
                           "Imponibile:           " + Figure("100.000.000.999,99"),
                           "Ritenute operate:     " + Figure("20.000.000.200,00")}));
    EXPECT_EQ(pages[1][9], "Totale Ritenute operate:     " + Figure("20.000.000.200,00"));
}

TEST_F(SummaryTest, InLandscapeAtSize12ThePdfHasAsManySheetsAsTheDocumentPages) {
    // The orientation and the font size are set before the window exists, so that everything it
    // prints is made with them.
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.printOrientation = 1; });
    core::gPrintFontSize = 12;
    const QString file = data->path() + "riepilogo.pdf";
    STARA window;
    window.Check1->setChecked(true);
    // This replaces the fixture's own handler, which collects the pages, so the test has to add to
    // documents itself. Dialogs other than the preview are passed over.
    messages->otherDialogs = [&](QDialog& dialog) {
        auto* preview = qobject_cast<core::ANTEP*>(&dialog);
        if (preview == nullptr) return;
        // Only the number of pages is compared later, so empty pages of the right count are enough
        // here.
        documents.push_back(std::vector<QStringList>(preview->VSPrinter->PageCount()));
        ASSERT_TRUE(platform::WritePdf(preview->VSPrinter->Document(), file));
    };
    window.command1->click();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].size(), 3u);
    // One sheet for each document page means that the full page of 53 lines still fits its sheet
    // at this size and orientation. If its lines ran over, the file would have more than three.
    EXPECT_EQ(testsupport::PdfPageCount(file), 3);
    const QStringList text = testsupport::PdfPages(file);
    ASSERT_EQ(text.size(), 3);
    EXPECT_TRUE(text[2].contains("Totale Ritenute operate:")) << text[2].toStdString();
}

// The entry numbers run against the dates on purpose: 00000001 is of March, 00000002 and 00000003
// are of January. A table printed in number order would show at once.
class CertificationTest : public WithholdingTest {
protected:
    void SetUp() override {
        WithholdingTest::SetUp();
        AddChartEntry("00046", "Verdi Anna", "f", "00002");
        core::ChartEntryRecord rossi;
        // The record is read, changed and stored again, so the fields not set here keep the values
        // the base fixture gave them.
        ReadById("00042", rossi);
        rossi.taxCode = "RSSMRA70A01H501U";
        rossi.birthTown = "Roma";
        rossi.birthDate = "01/01/1970";
        rossi.town = "Milano";
        rossi.province = "MI";
        rossi.address = "Via Dante 1";
        ASSERT_EQ(core::store::Store("00042", rossi), 0);
        AddEntry("00000001", "20110305", "00042", 100, 20, 0, 20, "Perizia");
        AddEntry("00000002", "20110110", "00042", 1234.56, 246.91, 0, 20, "Consulenza");
        // The one entry of this supplier with an amount not subject: it pays 10 + 5 - 2 = 13,
        // which the totals of the table need.
        AddEntry("00000003", "20110110", "00042", 10, 2, 5, 20, "Spese");
        AddEntry("00000004", "20100110", "00042", 999, 199.8);  // another year
    }
    std::unique_ptr<STARA2> Window() {
        auto window = std::make_unique<STARA2>();
        window->Check1->setChecked(true);
        return window;
    }
};

TEST_F(CertificationTest, OneSupplierInDateOrderWithTotalsUnderTheirColumns) {
    auto window = Window();
    // The list of every supplier is the window's own: only the supplier certified shows.
    EXPECT_FALSE(window->Combo1->isVisibleTo(window.get()));
    window->text50->setText("ROSSI & C.");
    window->text2[1]->setText("Nota uno");
    window->command1->click();
    ASSERT_EQ(documents.size(), 1u);
    ASSERT_EQ(documents[0].size(), 1u);
    const QStringList& lines = documents[0][0];
    // The title is the twelfth line of the page. The fixed indexes here and below break as soon as
    // a line is added above them.
    EXPECT_EQ(lines[11], QString(20, ' ') +
                             "CERTIFICAZIONE DEI COMPENSI ASSOGGETTATI A RITENUTA D'ACCONTO");
    EXPECT_EQ(lines[15], "Cognome e nome:          ROSSI & C.");
    EXPECT_EQ(lines[16], "Luogo e data di nascita: Roma 01/01/1970");
    EXPECT_EQ(lines[18], "Comune di residenza:     Milano  MI");
    const int table = 24;  // the second heading line of the table
    EXPECT_EQ(lines[table - 1].size(), 96);
    EXPECT_EQ(lines[table].size(), 98);
    // The amounts end at 54, 72, 85 and 98, the ends of the slices taken from the totals line
    // below. A row that fits its columns is 98 characters wide, like the dashes under the table.
    EXPECT_EQ(lines[table + 1], "10/01/2011 Consulenza" + QString(25, ' ') +
                                    "1.234,56  20,00     246,91         0,00       987,65");
    EXPECT_TRUE(lines[table + 2].startsWith("10/01/2011 Spese"));
    EXPECT_TRUE(lines[table + 3].startsWith("05/03/2011 Perizia"));
    // The dashes come straight after the third row, which shows that the entry of 2010 was left
    // out.
    EXPECT_EQ(lines[table + 4], QString(98, '-'));
    const QString totals = lines[table + 5];
    EXPECT_EQ(totals.size(), 98);
    EXPECT_EQ(totals.left(6), "Totali");
    // The sums are 100 + 1234,56 + 10 taxable, 20 + 246,91 + 2 withheld, 5 not subject and 80 +
    // 987,65 + 13 paid. Each slice is a column's place, so a sum under the wrong heading fails
    // too.
    EXPECT_EQ(totals.mid(42, 12).trimmed(), "1.344,56");
    EXPECT_EQ(totals.mid(60, 12).trimmed(), "268,91");
    EXPECT_EQ(totals.mid(73, 12).trimmed(), "5,00");
    EXPECT_EQ(totals.mid(86, 12).trimmed(), "1.080,65");
    EXPECT_EQ(lines[table + 10], "Nota uno");
    // The last five lines are the notes, and the one filled in is the first of them. The four left
    // empty still take a line each.
    EXPECT_EQ(lines.size(), table + 15);  // the five notes last
}

TEST_F(CertificationTest, EveryEntryPrintsAndAWideAmountPushesTheLineRight) {
    // The ids run from 10000000 to 10000197, clear of those added in SetUp and of the one added
    // next.
    for (int i = 0; i < 198; ++i)
        AddEntry(QStringLiteral("1%1").arg(i, 7, 10, QChar('0')), "20110601", "00042", 10, 2, 0,
                 20, "Riga");
    AddEntry("00000005", "20111201", "00042", 6172839.45, 1234567.89, 0, 20, "Grande");
    core::gPrintFontSize = 12;
    platform::PrintDocument document;
    // The handler is copied before it is replaced, then called from the new one, so that documents
    // is still filled while the test also keeps the laid-out document for its measures.
    const auto texts = messages->otherDialogs;
    messages->otherDialogs = [&](QDialog& dialog) {
        if (auto* preview = qobject_cast<core::ANTEP*>(&dialog))
            document = preview->VSPrinter->Document();
        texts(dialog);
    };
    auto window = Window();
    window->text50->setText("ROSSI & C.");
    window->command1->click();
    ASSERT_EQ(documents.size(), 1u);
    QStringList all;
    for (const QStringList& page : documents[0]) all << page;
    // A row begins with its date followed by a blank, so this text counts rows on whatever page
    // they fall.
    EXPECT_EQ(all.filter("/2011 ").size(), 202);  // 3 + 198 + 1 rows
    // The table flows onto further sheets, its lines at their own pitch, none below the
    // bottom margin.
    ASSERT_GE(document.PageCount(), 3);
    for (const platform::PrintPage& page : document.pages) {
        // Each line is compared with the one above it, so the first has nothing to be measured
        // against. The small tolerance allows for rounding in the positions.
        for (std::size_t i = 1; i < page.lines.size(); ++i) {
            const platform::PrintLine& above = page.lines[i - 1];
            EXPECT_GE(page.lines[i].top - above.top,
                      platform::MeasureLine(above.font).height - 1e-6);
        }
        const platform::PrintLine& last = page.lines.back();
        // The margin is that of a default page setup: the whole height of the last line, not just
        // its top, must end above it.
        EXPECT_LE(last.top + platform::MeasureLine(last.font).height,
                  page.size.height() - platform::PageSetup{}.marginBottom + 1e-6);
    }
    const QStringList wide = all.filter("Grande");
    ASSERT_EQ(wide.size(), 1);
    // The rate ends at 61 and the withheld column at 72. One blank and the 12 characters of
    // 1.234.567,89 reach 74, so the line moves two places right rather than losing a digit or the
    // blank.
    EXPECT_TRUE(wide[0].contains("  20,00 1.234.567,89 ")) << wide[0].toStdString();
}

TEST_F(CertificationTest, AllSuppliersGiveOneDocumentEachANameThatIsNoSupplierNone) {
    // Verdi Anna has no entry in SetUp. This one makes her a supplier to certify, and so gives the
    // second document.
    AddEntry("00000009", "20110201", "00046", 10, 2);
    auto window = Window();
    window->Option2->click();
    EXPECT_FALSE(window->text50->isEnabled());
    window->command1->click();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0][0][15], "Cognome e nome:          ROSSI & C.");
    EXPECT_EQ(documents[1][0][15], "Cognome e nome:          Verdi Anna");

    // A supplier deleted from the chart after the list was made: its code, no other data.
    ASSERT_EQ(core::store::Remove<core::ChartEntryRecord>("00046"), 0);
    documents.clear();
    window->command1->click();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[1][0][15], "Cognome e nome:          00046");
    // Town and date are both empty, but the blank after the label and the one between them are
    // still printed.
    EXPECT_EQ(documents[1][0][16], "Luogo e data di nascita:  ");
    EXPECT_EQ(documents[0][0][16], "Luogo e data di nascita: Roma 01/01/1970");

    documents.clear();
    window->Option1->click();
    // An empty name is passed over in silence, while a customer's name and a name of nobody's beep
    // once each: three clicks and two beeps, without a message or a document.
    for (const char* name : {"", "Bianchi spa", "Nessuno"}) {
        window->text50->setText(QString::fromLatin1(name));
        window->command1->click();
    }
    EXPECT_TRUE(documents.empty());
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(messages->shown.empty());
}

}  // namespace
}  // namespace withholding_tax
