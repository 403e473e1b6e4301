// The deadline reports of STSCAD on the print control's document: the lists with their page
// rule and total, the party statement with its balance, and the window's checks.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/counters.h"
#include "core/dates.h"
#include "core/store/archive_list.h"
#include "core/store/open_archives.h"
#include "core/store/session_records.h"
#include "core/windows/date_field.h"
#include "core/windows/print_preview_window.h"
#include "core/store/record_calls.h"
#include "deadlines/deadline_reports.h"
#include "deadlines/windows/deadline_print_window.h"
#include "deadlines_fixture.h"
#include "isam/isam.h"
#include "platform/masked_edit.h"
#include "platform/print_control.h"

namespace deadlines {
namespace {

// The design's rules, as much wider as the amount columns grew to hold the widest amount of a
// deadline (8 characters each).
const QString kListRule(92 + 8, QChar(0x00AF));
// The statement has two amount columns, Dare and Avere, each 8 characters wider: 87 + 16 = 103,
// against 100 for the customer list with its single amount.
const QString kStatementRule(87 + 16, QChar(0x00AF));
// Stands in the expected lines wherever an amount column was widened, which keeps the original
// spacing readable beside it.
const QString kGrowth(8, ' ');

// Prints into the preview dialog and compares the text of its pages line by line. Store puts
// deadlines in the archive, a print call opens ANTEP, and the handler set in SetUp copies the page
// texts into `pages`. The expected lines are written out with their blanks, so a column that moves
// by one character fails.
class ReportsTest : public DeadlinesTest {
protected:
    void SetUp() override {
        DeadlinesTest::SetUp();
        // Page length, margins and font are globals the reports read, so they are fixed here
        // before each test; a test that needs shorter pages changes gLinesPerPage after this.
        core::gLinesPerPage = 65;
        core::gPrintMarginTop = QStringLiteral("10mm");
        core::gPrintMarginLeft = QStringLiteral("5mm");
        core::gPrintFontName = QStringLiteral("Courier New");
        core::gPrintFontSize = 10;
        AddParty("00042", "Rossi Mario", "c");
        AddParty("00043", "Bianchi Srl", "f");
        // Runs while the preview is open, and copies the texts because the document belongs to the
        // dialog. The pages of the previous print are dropped first, while `previews` keeps
        // counting. A dialog of another type makes the reference cast throw, which fails the test.
        messages->otherDialogs = [this](QDialog& dialog) {
            auto& preview = dynamic_cast<core::ANTEP&>(dialog);
            pages.clear();
            for (const auto& page : preview.VSPrinter->Document().pages) pages.push_back(page.Texts());
            ++previews;
        };
    }
    // The blanks before "Pag." are passed in because the two lists pad their titles differently:
    // the customers' title carries blanks of its own and takes 15 more, the suppliers' takes 40.
    QString TitleLine(const QString& title, int blanks, int page) {
        return "Data: " + core::gToday + QString(10, ' ') + title + QString(blanks, ' ') + "Pag.  " +
               QString::number(page);
    }
    QString CompanyName() { return core::store::CompanyInUse().companyName; }

    // Holds the latest print and is left as it was when a call opens no preview, so a test that
    // expects no print has to compare `previews`.
    std::vector<QStringList> pages;
    int previews = 0;
};

TEST_F(ReportsTest, TheCustomerListPrintsItsHeadingDetailsAndTotal) {
    // Of the five, the last two are due one day after and one day before the range 10/03 to 31/03,
    // and must stay out. The other three add up to 1234.50 + 75 - 20 = 1289.50, so a negative
    // amount lowers the total.
    Store(DeadlineSide::Customers, MakeDeadline("00000001", "00042", "00012", 1234.5, "20260310"));
    Store(DeadlineSide::Customers, MakeDeadline("00000002", "00042", "A1", 75, "20260320", "20260321", "rb"));
    Store(DeadlineSide::Customers, MakeDeadline("00000003", "00042", "7", -20, "20260331"));
    Store(DeadlineSide::Customers, MakeDeadline("00000004", "00042", "8", 99, "20260401"));
    Store(DeadlineSide::Customers, MakeDeadline("00000005", "00042", "9", 1, "20260309"));
    PrintDeadlineList(DeadlineSide::Customers, PaymentFilter::All, {"20260310", "20260331", true});
    ASSERT_EQ(pages.size(), 1u);
    // The number stored as "00012" prints as "12" in a column of 7. The 11 blanks after the due
    // date are the separator and the ten places of a payment date that is missing.
    const QString open = "12     05/01/2026  " + QStringLiteral("Rossi Mario").leftJustified(30) +
                         kGrowth + "      1.234,50  10/03/2026" + QString(11, ' ') + "   rd";
    EXPECT_EQ(open.size(), 99);
    const QString paid = "A1     05/01/2026  " + QStringLiteral("Rossi Mario").leftJustified(30) +
                         kGrowth + "         75,00  20/03/2026 21/03/2026   rb";
    const QStringList expected = {kListRule,
                                  TitleLine("     SCADENZARIO CLIENTI           ", 15, 1),
                                  CompanyName(),
                                  kListRule,
                                  " N. e data fatt.   Cliente                              " +
                                      kGrowth + "Importo  Scadenza   Data pag.   Tipo",
                                  open,
                                  paid,
                                  "7      05/01/2026  " +
                                      QStringLiteral("Rossi Mario").leftJustified(30) + kGrowth +
                                      "        -20,00  31/03/2026" + QString(11, ' ') + "   rd",
                                  kListRule,
                                  "Totale importo: 1.289,50"};
    EXPECT_EQ(pages[0], expected);

    // Same records under the other filters; the first five lines are the heading, so the details
    // start at index 5.
    PrintDeadlineList(DeadlineSide::Customers, PaymentFilter::Paid, {"20260301", "20261231", true});
    EXPECT_EQ(pages[0].mid(5), QStringList({paid, kListRule, "Totale importo: 75,00"}));
    // A range of a single day shows that both ends are included: five heading lines, the one
    // deadline, the rule and the total make 8.
    PrintDeadlineList(DeadlineSide::Customers, PaymentFilter::Open, {"20260401", "20260401", true});
    ASSERT_EQ(pages[0].size(), 8);
    EXPECT_TRUE(pages[0][5].startsWith("8      "));
}

TEST_F(ReportsTest, TheOpenListPassesOverPaidDeadlinesAmongOpenOnesAndStopsPastTheRange) {
    // In due-date order: paid at the from-date, open, paid, open, then past the to-date a paid
    // and an open one. Each open line shows its own columns, none of the paid ones before it.
    Store(DeadlineSide::Customers,
          MakeDeadline("00000001", "00042", "21", 10, "20260310", "20260311", "rb", "20260102"));
    // Left with the default document date and kind, unlike its paid neighbours with their "rb" and
    // their own dates, so a column carried over from a skipped record would show.
    Store(DeadlineSide::Customers, MakeDeadline("00000002", "00042", "22", 20, "20260312"));
    Store(DeadlineSide::Customers,
          MakeDeadline("00000003", "00043", "23", 30, "20260315", "20260316", "rb", "20260103"));
    Store(DeadlineSide::Customers, MakeDeadline("00000004", "00042", "24", 40, "20260320"));
    Store(DeadlineSide::Customers,
          MakeDeadline("00000005", "00042", "25", 50, "20260401", "20260402"));
    Store(DeadlineSide::Customers, MakeDeadline("00000006", "00042", "26", 60, "20260402"));
    // The amount is set right in 22 places, the 14 of the design and the 8 it grew by.
    const auto line = [](const QString& number, const QString& amount, const QString& due) {
        return number.leftJustified(7) + "05/01/2026  " +
               QStringLiteral("Rossi Mario").leftJustified(30) + amount.rightJustified(22) + "  " +
               due + QString(11, ' ') + "   rd";
    };
    // Just the open deadlines inside the range count: 20 + 40 = 60. The paid 10 and 30 are passed
    // over, and the 50 and 60 are due after the to-date.
    PrintDeadlineList(DeadlineSide::Customers, PaymentFilter::Open, {"20260310", "20260331", true});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].mid(5),
              QStringList({line("22", "20,00", "12/03/2026"), line("24", "40,00", "20/03/2026"),
                           kListRule, "Totale importo: 60,00"}));
}

TEST_F(ReportsTest, TheSupplierListHasItsOwnColumns) {
    Store(DeadlineSide::Suppliers, MakeDeadline("00000001", "00043", "FT-2026/12", 10, "20260310", {}, "rb"));
    PrintDeadlineList(DeadlineSide::Suppliers, PaymentFilter::All, {"20260101", "20261231", true});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][0], QString(100 + 8, QChar(0x00AF)));
    EXPECT_EQ(pages[0][1], TitleLine("SCADENZARIO FORNITORI", 40, 1));
    // The number takes 17 places here against the customers' 7, and the kind follows two blanks
    // instead of three, so the line is 99 + 10 - 1 = 108 long, as wide as its rule.
    const QString line = "FT-2026/12       05/01/2026  " +
                         QStringLiteral("Bianchi Srl").leftJustified(30) + kGrowth +
                         "         10,00  10/03/2026" + QString(11, ' ') + "  rb";
    EXPECT_EQ(line.size(), 108);
    EXPECT_EQ(pages[0][5], line);
}

// 125 deadlines fill pages of 61, 61 and 3. A full page has 5 heading lines, 61 details and the
// closing rule, 67 in all, and the total is printed on the last page alone.
TEST_F(ReportsTest, APageHoldsSixtyOneDeadlinesAndTheNextOpensPageTwo) {
    {
        // The archive has to be open before its handle is used for the batch, and the block ends
        // both before the report opens it. The batch makes the 125 additions one commit.
        const core::store::OpenArchives open({SideArchive(DeadlineSide::Customers)});
        isam::Batch many(core::store::Handle(core::store::Archive::CustomerDeadlines));
        for (int i = 1; i <= 125; ++i)
            ASSERT_EQ(AddDeadline(DeadlineSide::Customers, core::ZeroPaddedKey(i, 8),
                                  MakeDeadline({}, "00042", QString::number(i), 1, "20260310")), 0);
        ASSERT_EQ(many.Commit(), 0);
    }
    PrintDeadlineList(DeadlineSide::Customers, PaymentFilter::All, {"20260301", "20260331", true});
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), 5 + 61 + 1);
    EXPECT_EQ(pages[0].last(), kListRule);
    // Index 65 is the 61st detail, as the five heading lines take indexes 0 to 4.
    EXPECT_TRUE(pages[0][65].startsWith("61     "));
    EXPECT_EQ(pages[1][1], TitleLine("     SCADENZARIO CLIENTI           ", 15, 2));
    EXPECT_TRUE(pages[1][5].startsWith("62     ")) << "the 62nd is the sixth line of page 2";
    EXPECT_EQ(pages[1].size(), 67);
    // The three details are compared with themselves, so what this checks is their number and that
    // the rule and the total follow them directly.
    EXPECT_EQ(pages[2].mid(5), QStringList({pages[2][5], pages[2][6], pages[2][7], kListRule,
                                            "Totale importo: 125,00"}));
}

// With no deadline to print the report still opens a preview, with the rule and the total straight
// after the heading.
TEST_F(ReportsTest, AnEmptyListHasItsHeadingAndAZeroTotal) {
    PrintDeadlineList(DeadlineSide::Customers, PaymentFilter::Open, {"20260101", "20261231", true});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].mid(5), QStringList({kListRule, "Totale importo: 0,00"}));
}

TEST_F(ReportsTest, TheStatementPrintsAPaidDeadlineOnTwoLinesAndTheOpenBalance) {
    // The balance counts what is open: 1234.50 - 2000 = -765.50, printed without its sign as "a
    // credito". The paid 500 appears once under Dare and once under Avere and cancels out. Number
    // 15 belongs to another party and 16 is due after the range, so neither is printed.
    Store(DeadlineSide::Customers, MakeDeadline("00000001", "00042", "00012", 1234.5, "20260310"));
    Store(DeadlineSide::Customers, MakeDeadline("00000002", "00042", "13", 500, "20260315", "20260316", "rb"));
    Store(DeadlineSide::Customers, MakeDeadline("00000003", "00042", "14", -2000, "20260320"));
    Store(DeadlineSide::Customers, MakeDeadline("00000004", "00099", "15", 7, "20260320"));
    Store(DeadlineSide::Customers, MakeDeadline("00000005", "00042", "16", 7, "20260401"));
    PrintPartyDeadlineStatement(DeadlineSide::Customers, "Rossi Mario", {"20260310", "20260331", true});
    ASSERT_EQ(pages.size(), 1u);
    const QStringList expected = {
        kStatementRule,
        "Data: " + core::gToday + QString(10, ' ') + "CLIENTE: Rossi Mario",
        CompanyName(),
        kStatementRule,
        "N. e data fatt.     " + kGrowth + "        Dare " + kGrowth +
            "        Avere  Scadenza    Data pag.    Tipo",
        "12     05/01/2026 " + kGrowth + "      1.234,50" + kGrowth + "                10/03/2026" +
            QString(12, ' ') + "   rd",
        "13     05/01/2026 " + kGrowth + "        500,00" + kGrowth +
            "                15/03/2026  16/03/2026   rb",
        "13     05/01/2026 " + kGrowth + kGrowth +
            "                      500,00  15/03/2026  16/03/2026   rb",
        "14     05/01/2026 " + kGrowth + "     -2.000,00" + kGrowth + "                20/03/2026" +
            QString(12, ' ') + "   rd",
        kStatementRule,
        "Totale a credito: 765,50"};
    EXPECT_EQ(pages[0], expected);
    EXPECT_EQ(expected[5].size(), 91);

    // A name with no party behind it still gets its heading and a zero balance, and zero is worded
    // "a debito".
    PrintPartyDeadlineStatement(DeadlineSide::Customers, "Nessuno", {"20260101", "20261231", true});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].mid(5), QStringList({kStatementRule, "Totale a debito: 0,00"}));
    EXPECT_EQ(pages[0][1], "Data: " + core::gToday + QString(10, ' ') + "CLIENTE: Nessuno");

    // `pages` would still hold the statement of "Nessuno" after a call that prints nothing, so the
    // preview count is what tells.
    const int before = previews;
    PrintPartyDeadlineStatement(DeadlineSide::Customers, "", {"20260101", "20261231", true});
    EXPECT_EQ(previews, before) << "an empty party prints nothing";
}

// The reports read only their range: the list stops at the first deadline due after the
// to-date, the statement reads the party's own deadlines. A deadline due on the to-date that
// was stored after later ones, and another party's deadlines between the party's, are where a
// range read that ends or starts one key off would show.
TEST_F(ReportsTest, TheReportsPrintTheirRangeWhateverTheOrderOfTheStores) {
    AddParty("00041", "Anselmi Ugo", "c");
    // The amounts are distinct powers of two, so a total shows exactly which deadlines were added
    // up.
    Store(DeadlineSide::Customers, MakeDeadline("00000001", "00043", "1", 1, "20260401"));
    Store(DeadlineSide::Customers, MakeDeadline("00000002", "00042", "2", 2, "20260331"));
    Store(DeadlineSide::Customers, MakeDeadline("00000003", "00041", "3", 4, "20260331"));
    Store(DeadlineSide::Customers, MakeDeadline("00000004", "00042", "4", 8, "20260401"));
    Store(DeadlineSide::Customers, MakeDeadline("00000005", "00042", "5", 16, "20260331"));
    Store(DeadlineSide::Customers, MakeDeadline("00000006", "00042", "6", 32, "20260301"));
    Store(DeadlineSide::Customers, MakeDeadline("00000007", "00041", "7", 64, "20260228"));
    // Drops the five heading lines and the closing rule and total, 7 in all, and keeps the
    // document number at the start of each detail.
    const auto numbers = [this] {
        QStringList printed;
        for (const QString& line : pages[0].mid(5, pages[0].size() - 7)) printed << line.left(2).trimmed();
        return printed;
    };
    PrintDeadlineList(DeadlineSide::Customers, PaymentFilter::All, {"20260301", "20260331", true});
    // Number 6 is due first; 2, 3 and 5 share the to-date and follow in the order of their ids.
    // The total is 32 + 2 + 4 + 16 = 54.
    EXPECT_EQ(numbers(), QStringList({"6", "2", "3", "5"}));
    EXPECT_EQ(pages[0].last(), "Totale importo: 54,00");

    PrintPartyDeadlineStatement(DeadlineSide::Customers, "Rossi Mario", {"20260301", "20260331", true});
    // Number 3 has the same due date but belongs to party 00041, so it leaves the statement: 32 +
    // 2 + 16 = 50.
    EXPECT_EQ(numbers(), QStringList({"6", "2", "5"}));
    EXPECT_EQ(pages[0].last(), "Totale a debito: 50,00");
    // The from-date is the due date of number 7 itself, which shows that the lower end is included
    // for the party's first deadline.
    PrintPartyDeadlineStatement(DeadlineSide::Customers, "Anselmi Ugo", {"20260228", "20260331", true});
    EXPECT_EQ(numbers(), QStringList({"7", "3"}));
    PrintPartyDeadlineStatement(DeadlineSide::Customers, "Rossi Mario", {"20260401", "20261231", true});
    EXPECT_EQ(numbers(), QStringList({"4"}));
}

// The statement prints a party's deadlines due in its range: a record whose party and
// due-date key lies in the range while its party code or due date does not is passed over,
// for a party code of ASCII and for one of other characters alike.
TEST_F(ReportsTest, TheStatementPassesOverRecordsWhoseKeySaysAnotherPartyOrDueDate) {
    // Has to live until the end of the test, since the records with a mismatched key are stored
    // throughout it.
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    AddParty(QStringLiteral("0004à"), QStringLiteral("Città Srl"), "c");
    // Replaces the key after MakeDeadline has filled the record, so that the key and the party
    // code or due date disagree.
    const auto keyed = [](Deadline deadline, const QString& party, const QString& due) {
        deadline.partyDueKey = PartyDueKey(party, due);
        return deadline;
    };
    // The key places it under 00042 on 10 March, but the record's own party is 00041.
    Store(DeadlineSide::Customers,
          keyed(MakeDeadline("00000001", "00041", "1", 1, "20260310"), "00042", "20260310"));
    // The key says 15 March while the record is due on 1 April, after the range.
    Store(DeadlineSide::Customers,
          keyed(MakeDeadline("00000002", "00042", "2", 2, "20260401"), "00042", "20260315"));
    Store(DeadlineSide::Customers, MakeDeadline("00000003", "00042", "3", 4, "20260320"));
    Store(DeadlineSide::Customers, MakeDeadline("00000004", QStringLiteral("0004à"), "4", 8, "20260305"));
    // The plain "0004a" is filed under the key of "0004à": a comparison that folded accents would
    // wrongly print it for Città Srl.
    Store(DeadlineSide::Customers, keyed(MakeDeadline("00000005", "0004a", "5", 16, "20260306"),
                                         QStringLiteral("0004à"), "20260306"));
    // The key says 7 March, but the due date "20260230" comes before the from-date "20260301" when
    // compared as text.
    Store(DeadlineSide::Customers,
          keyed(MakeDeadline("00000006", QStringLiteral("0004à"), "6", 32, "20260230"),
                QStringLiteral("0004à"), "20260307"));
    const auto numbers = [this] {
        QStringList printed;
        for (const QString& line : pages[0].mid(5, pages[0].size() - 7)) printed << line.left(2).trimmed();
        return printed;
    };
    PrintPartyDeadlineStatement(DeadlineSide::Customers, "Rossi Mario", {"20260301", "20260331", true});
    EXPECT_EQ(numbers(), QStringList({"3"}));
    // The totals confirm that a record passed over is not added either: 4 is number 3 alone, and 8
    // below is number 4 alone.
    EXPECT_EQ(pages[0].last(), "Totale a debito: 4,00");
    PrintPartyDeadlineStatement(DeadlineSide::Customers, QStringLiteral("Città Srl"),
                                {"20260301", "20260331", true});
    EXPECT_EQ(numbers(), QStringList({"4"}));
    EXPECT_EQ(pages[0].last(), "Totale a debito: 8,00");
}

TEST_F(ReportsTest, TheStatementsNextPagesCarryTheTitleAndPageNumber) {
    // Replaces the 65 set by SetUp. The five heading lines and two paid deadlines of two lines
    // each bring the count to 9, past 8, so the third deadline opens page 2. The page turns
    // between deadlines, and the two lines of a paid one stay together.
    core::gLinesPerPage = 8;
    for (int i = 1; i <= 3; ++i)
        Store(DeadlineSide::Suppliers, MakeDeadline(core::ZeroPaddedKey(i, 8), "00043", "FT" + QString::number(i),
                                                    10, "20260310", "20260311"));
    PrintPartyDeadlineStatement(DeadlineSide::Suppliers, "Bianchi Srl", {"20260301", "20260331", true});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 5 + 4 + 1) << "two paid deadlines bring the count to 9";
    // From page 2 on the heading carries the general title of the suppliers' schedule and the page
    // number.
    EXPECT_EQ(pages[1][1], "Data: " + core::gToday + QString(10, ' ') + "SCADENZARIO FORNITORI" +
                               QString(20, ' ') + "Pag.  2");
    EXPECT_EQ(pages[1][5], "FT3              05/01/2026 " + kGrowth + "         10,00" + kGrowth +
                               "                10/03/2026  11/03/2026   rd");
    EXPECT_EQ(pages[1][5].size(), 101);
    // The three deadlines are paid, so their Dare and Avere lines cancel and nothing is left open.
    EXPECT_EQ(pages[1].last(), "Totale a debito: 0,00");
}

// A row's texts are read side by side: a text of other characters than ASCII among them, and
// the row after it, keep their own characters.
TEST_F(ReportsTest, TheStatementPrintsTextsOfOtherCharactersWhole) {
    // Both the number and the kind hold accented characters, at the two ends of the row, and the
    // plain FT2 row that follows would show any text or offset left over from them.
    Store(DeadlineSide::Suppliers,
          MakeDeadline("00000001", "00043", QStringLiteral("Città-Nº7"), 10, "20260310", "20260311",
                       QStringLiteral("rè")));
    Store(DeadlineSide::Suppliers, MakeDeadline("00000002", "00043", "FT2", 20, "20260312"));
    PrintPartyDeadlineStatement(DeadlineSide::Suppliers, "Bianchi Srl", {"20260301", "20260331", true});
    ASSERT_EQ(pages.size(), 1u);
    // Here padding counts characters, not bytes: "Città-Nº7" takes 9 of its 16 places. The two
    // amounts take 22 places each, and an empty one leaves its column blank.
    const auto line = [](const QString& number, const QString& dare, const QString& avere,
                         const QString& due, const QString& paid, const QString& kind) {
        return number.leftJustified(16) + " 05/01/2026 " + dare.rightJustified(22) +
               avere.rightJustified(22) + "  " + due + "  " + paid.leftJustified(10) + "   " + kind;
    };
    EXPECT_EQ(pages[0].mid(5, 3),
              QStringList({line(QStringLiteral("Città-Nº7"), "10,00", "", "10/03/2026", "11/03/2026",
                                QStringLiteral("rè")),
                           line(QStringLiteral("Città-Nº7"), "", "10,00", "10/03/2026", "11/03/2026",
                                QStringLiteral("rè")),
                           line("FT2", "20,00", "", "12/03/2026", "", "rd")}));
    EXPECT_EQ(pages[0].last(), "Totale a debito: 20,00");
}

TEST_F(ReportsTest, TheWindowChecksTheRangeAndChoosesThePrint) {
    Store(DeadlineSide::Customers, MakeDeadline("00000001", "00042", "1", 10, "20260310"));
    STSCAD window;
    window.Check1->setChecked(true);
    window.text1->setText("01/03/2026");
    // An empty to-date is refused as not valid, and a to-date before the from-date gets its own
    // message; neither click opens a preview.
    window.text2->setText("");
    window.command1->click();
    window.text2->setText("28/02/2026");
    window.command1->click();
    EXPECT_EQ(messages->texts(), std::vector<QString>({"La data inserita non è valida",
                                                       "La data finale è minore della data iniziale"}));
    EXPECT_EQ(previews, 0);

    window.text2->setText("31/03/2026");
    window.Option5->click();
    // Option7 asks for a single party: it leaves Option2 checked, even though Option5 was clicked
    // just before, and disables Option4 until Option6 is chosen.
    window.Option7->click();
    EXPECT_TRUE(window.Option2->isChecked());
    EXPECT_FALSE(window.Option4->isEnabled());
    window.text10->setText("Rossi Mario");
    window.command1->click();
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(pages[0][1].endsWith("CLIENTE: Rossi Mario"));

    // Changing to suppliers renames Option7 and empties the party field, so the customer's name
    // does not remain as the party of a supplier statement.
    window.Option3->click();
    EXPECT_EQ(window.Option7->text(), "Singolo fornitore");
    EXPECT_TRUE(window.text10->text().isEmpty());
    // Back from the single party to the list: Option4 is available again, and the print needs no
    // party name.
    window.Option6->click();
    EXPECT_TRUE(window.Option4->isEnabled());
    window.command1->click();
    ASSERT_EQ(previews, 2);
    EXPECT_EQ(pages[0][1], TitleLine("SCADENZARIO FORNITORI", 40, 1));
}

}  // namespace
}  // namespace deadlines
