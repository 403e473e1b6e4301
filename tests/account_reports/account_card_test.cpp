// The account card STASCHE: its rows, order, total, pages and refusals.
#include "account_reports/account_card.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <string>

#include "account_reports/windows/account_card_print_window.h"
#include "accounts/windows/search_picker_window.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "core/store/record_calls.h"
#include "core/utf8_text.h"
#include "core/windows/print_preview_window.h"
#include "platform/kept_room.h"
#include "platform/masked_edit.h"
#include "platform/printers.h"
#include "reports_fixture.h"
#include "support/fixtures/own_handle.h"
#include "support/pdf_text.h"

namespace account_reports {
namespace {

using platform::Currency;

// The amount column holds the widest sum of the money type: 11 wider than the design's 13.
const QString kCardColumns =
    "Data reg.   Prot. Data doc.  Num.             Descrizione          "
    "                " +
    QString(11, ' ') + "Importo";

// Builds an expected row of 101 characters: 10 + 6 + 10 + 16 for the first four columns, a blank
// after each, 31 for the description and 24 for the amount. The justifying calls pad but do not
// cut, so a value longer than its column would make the expected row longer too.
QString CardLine(const QString& date, const QString& protocol, const QString& documentDate,
                 const QString& number, const QString& description, const QString& amount) {
    return date + " " + protocol.rightJustified(6) + " " + documentDate.leftJustified(10) + " " +
           number.leftJustified(16) + " " + description.leftJustified(31) +
           amount.rightJustified(24);
}

class AccountCardTest : public ReportsTest {
protected:
    // Prints the card of `account` with the preview over the period.
    void PrintCard(const QString& account, const QString& from, const QString& to) {
        // Kept in the fixture so that a test can look at the window, or print from it again, after
        // the card is made.
        window = std::make_unique<STASCHE>();
        window->show();
        window->text1->setText(account);
        window->Text2->setText(from);
        window->text3->setText(to);
        window->Check1->setChecked(true);
        window->PrintAccountCard();
    }

    std::unique_ptr<STASCHE> window;
};

TEST_F(AccountCardTest, TheCardOfAnAccountInItsPeriod) {
    PrintCard("Merci c/acquisti", "01/01/2024", "31/03/2024");
    ASSERT_EQ(pages.size(), 1u);
    // The first five lines of a page are the heading; the rows start at index 5.
    EXPECT_EQ(pages[0].mid(0, 5), Heading("SCHEDA CONTABILE: Merci c/acquisti", kCardColumns));
    const QStringList body = pages[0].mid(5);
    // The total follows from the rows: 1.000,00 - 200,00 + 375,50 = 1.175,50. The second document
    // counts as negative, and the receipt has neither protocol nor document.
    EXPECT_EQ(body,
              QStringList({
                  CardLine("10/03/2024", "7", "05/03/2024", "FA/123", "Rossi & C. srl", "1.000,00"),
                  CardLine("10/03/2024", "8", "08/03/2024", "NC/4", "Rossi & C. srl", "-200,00"),
                  CardLine("10/03/2024", "", "", "", "Rimborso spese", "375,50"),
                  "",
                  "Totale: 1.175,50",
              }));
    EXPECT_TRUE(body[0].startsWith("10/03/2024      7 05/03/2024 FA/123           Rossi & C. srl"));
    EXPECT_EQ(body[0].size(), 101) << "1.000,00 ends at column 101";
    EXPECT_EQ(kCardColumns.size(), 101);
    EXPECT_TRUE(window->isVisible()) << "the window stays open for the next card";
    EXPECT_EQ(window->text1->text(), "Merci c/acquisti");
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(AccountCardTest, RowsOfOneDateComePurchasesSalesReceiptsEachInIndexOrder) {
    // The rows are added out of order on purpose: receipt first, B2 before A1, P13 before P12, and
    // the earliest date last. An answer in the order of writing would fail.
    AddReceipt("00071", "20240105", 1, 0, "Incasso");
    AddSale("00071", "B2", "05/01/2024", 2, "00081");
    AddPurchase("00071", "00013", "P13", "05/01/2024", "05/01/2024", 3);
    AddSale("00071", "A1", "05/01/2024", 4, "00081");
    AddPurchase("00071", "00012", "P12", "05/01/2024", "05/01/2024", 5, "00099");
    AddPurchase("00071", "00014", "P14", "04/01/2024", "04/01/2024", 0, {}, 6, "Spesa varia");
    const AccountCardRows rows =
        CollectAccountCardRows("00071", {.from = "20240101", .last = "20240105"});
    QStringList seen;
    // A receipt has no document number, so its text shows two blanks between the date and the
    // description.
    for (const AccountCardRow& row : rows)
        seen << row.dateKey + " " + core::TextOf(row.documentNumber) + " " + row.description;
    EXPECT_EQ(seen, QStringList({"20240104 P14 Spesa varia", "20240105 P12 ", "20240105 P13 ",
                                 "20240105 A1 Bianchi spa", "20240105 B2 Bianchi spa",
                                 "20240105  Incasso"}))
        << "a supplier missing from the chart gives an empty description; a row without one "
           "its own text";
    // The first row is P14, added last with 0 and 6 as its amounts: the 6 is what reaches the
    // card, as 600 cents.
    EXPECT_EQ(rows[0].amount, Currency::FromCents(600));
}

// An account of many lines comes in the same rows and order whichever index its register is
// read on: its 1110 lines of January, written newest first, are read on the sales' date index
// for January and February (2212 lines: no more than twice its own) and on its own index, then
// put in the date index's order, for the quarter (2612 lines).
TEST_F(AccountCardTest, ALongAccountsRowsComeAlikeWhicheverIndexIsRead) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    constexpr int kLines = 1110;
    // Five digits with leading zeros make text order equal number order: 5 gives L00005.
    const auto number = [](int n) { return QStringLiteral("L%1").arg(n, 5, 10, QLatin1Char('0')); };
    // Spreads the lines over days 1 to 28, which exist in every month. With 1110 lines, n = 0
    // gives day 1 and n = 1109 gives 1 + 31052 / 1110 = 28 in whole division. A larger n never
    // gets an earlier day.
    const auto day = [](int n, int month, int lines) {
        return QStringLiteral("%1/%2/2024")
            .arg(1 + n * 28 / lines, 2, 10, QLatin1Char('0'))
            .arg(month, 2, 10, QLatin1Char('0'));
    };
    {
        // Written in one batch on a handle of the test's own.
        const OwnHandle sales(core::YearArchiveName("iv"));
        ASSERT_TRUE(sales.opened());
        // The handle is declared first, so the batch is destroyed before the handle it writes
        // through.
        isam::Batch batch(sales.handle());
        int id = 0;
        const auto add = [&](const QString& account, int n, int month, int lines) {
            // The ids count up across all three accounts, so none repeats, while the numbers start
            // again from 0 for each account.
            ASSERT_EQ(core::store::Add(QStringLiteral("L%1").arg(++id, 7, 10, QLatin1Char('0')),
                                       SaleRow(account, number(n), day(n, month, lines), 1), sales),
                      0);
        };
        // Counting down makes the order of writing the reverse of the date order, so rows read on
        // the account's own index need sorting to match.
        for (int n = kLines - 1; n >= 0; --n) add("00072", n, 1, kLines);
        // Other accounts' lines set the size of each period. Twice the account's own lines is
        // 2220: the 2212 of the first two months stay under it, and the 400 of March bring the
        // quarter to 2612, over it.
        for (int n = 0; n < 1100; ++n) add("00073", n, 2, 1100);
        for (int n = 0; n < 400; ++n) add("00074", n, 3, 400);
        ASSERT_EQ(batch.Commit(), 0);
    }
    std::vector<QStringList> cards;  // each row's date key and number
    // Both periods contain all of the account's lines, which are in January, so only the way of
    // reading can make the two cards differ.
    for (const char* last : {"20240229", "20240331"}) {
        QStringList seen;
        for (const AccountCardRow& row : CollectAccountCardRows("00072", {"20240101", last}))
            seen << row.dateKey + " " + core::TextOf(row.documentNumber);
        cards.push_back(seen);
    }
    ASSERT_EQ(cards[0].size(), kLines);
    // Compares only the first eight characters, the date key, as the numbers within a day are not
    // judged here.
    EXPECT_TRUE(
        std::is_sorted(cards[0].begin(), cards[0].end(),
                       [](const QString& a, const QString& b) { return a.left(8) < b.left(8); }));
    // A set drops duplicates, so a full count means that no line came twice.
    EXPECT_EQ(QSet<QString>(cards[0].begin(), cards[0].end()).size(), kLines);
    EXPECT_EQ(cards[1], cards[0]) << "sorted from the order written, as the date index gives them";
}

// A card dropped keeps its lists' room for the next card, which is made in it.
TEST_F(AccountCardTest, TheNextCardIsMadeInTheRoomOfTheLast) {
    std::size_t kept = 0;
    std::size_t first = 0;
    {
        // The block decides when the first card is dropped: kept is measured while the card still
        // holds its lists, and the next measure comes after they are released.
        const AccountCardRows rows =
            CollectAccountCardRows("00071", {.from = "20240101", .last = "20241231"});
        first = rows.size();
        // An empty card would have no row's room to give back, and the comparison below would
        // prove nothing.
        ASSERT_GT(first, 0u);
        kept = platform::KeptBytes();
    }
    EXPECT_GE(platform::KeptBytes(), kept + sizeof(AccountCardRow));
    const std::size_t dropped = platform::KeptBytes();
    const AccountCardRows again =
        CollectAccountCardRows("00071", {.from = "20240101", .last = "20241231"});
    // Taking room for the second card must lower the kept bytes; memory newly allocated would
    // leave them as they were.
    EXPECT_LT(platform::KeptBytes(), dropped);
    EXPECT_EQ(again.size(), first);
}

// Runs that are not in date order (a register whose date index key disagrees with a line's
// registration date) are put in it, keeping within a date the registers' order and each
// run's own order, read through it where it has one.
TEST_F(AccountCardTest, RowsOutOfDateOrderAreSortedKeepingRunsAndOrdersWithinADate) {
    // The second field, the protocol, serves as a tag: the letter tells the run and the digit the
    // row's place in it.
    const auto row = [](const char* key, const char* name) {
        return AccountCardRow{key, name, {}, {}, {}, {}};
    };
    AccountCardRows::Runs runs;
    runs[0].rows = {row("20240310", "a0"), row("20240105", "a1"), row("20240310", "a2")};
    runs[1].rows = {row("20240201", "b0"), row("20240105", "b1"), row("20240105", "b2")};
    // Tells b1 and b2 apart: they share a date, so without this order b1 would come first. The
    // expected result has b2 before b1, both after a1 of the first run and before c0 of the third.
    runs[1].order = {2, 0, 1};  // b2 b0 b1
    runs[2].rows = {row("20240105", "c0")};
    const AccountCardRows rows(std::move(runs));
    QStringList order;
    for (const AccountCardRow& card : rows)
        order << card.dateKey + "/" + core::TextOf(card.protocol);
    EXPECT_EQ(order, QStringList({"20240105/a1", "20240105/b2", "20240105/b1", "20240105/c0",
                                  "20240201/b0", "20240310/a0", "20240310/a2"}));
    EXPECT_EQ(rows.size(), 7u);
    // Access by index must follow the sorted order as well, not the order of the runs.
    EXPECT_EQ(core::TextOf(rows[6].protocol), "a2");
}

// A long text is cut to its column; an amount is never cut and keeps a blank before it, so
// that it never touches the description.
TEST_F(AccountCardTest, LongValuesAreCutToTheirColumnAmountsNever) {
    // Each text is longer than its column: 7 characters for 6, 11 for 10, 20 for 16 and 40 for 31.
    // The amount takes 15, more than the design's 13 but within the 24 of its column, which leaves
    // nine blanks before it.
    AccountCardRow row{"20240310",       "1234567",
                       "05/03/2024x",    "12345678901234567890",
                       QString(40, 'D'), Currency::FromDouble(-123456789)};
    EXPECT_EQ(AccountCardLine(row), "10/03/2024 123456 05/03/2024 1234567890123456 " +
                                        QString(31, 'D') +
                                        QString("-123.456.789,00").rightJustified(24));
}

TEST_F(AccountCardTest, ARefusedAccountBeepsWithoutAMessage) {
    for (const char* name : {"Merci", "Acquisti", "Rossi & C. srl", "Nessuno"}) {
        SCOPED_TRACE(name);
        // Starts each name from zero, so the counts below are one for the print and one for
        // leaving the field. The last name leaves 2, which the check after the loop relies on.
        beeps = 0;
        STASCHE card;
        card.show();
        card.text1->setText(name);
        card.PrintAccountCard();
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(card.focusWidget(), card.text1);
        // Puts the focus on the account again so that the Tab below really leaves that field.
        card.text1->setFocus();
        TabFrom(card.text1, card.Text2);
        EXPECT_EQ(beeps, 2) << "leaving the field";
    }
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(previews, 0);

    STASCHE card;
    card.PrintAccountCard();
    // The count is still the 2 of the last name: no beep was added.
    EXPECT_EQ(beeps, 2) << "an empty account does nothing";
}

TEST_F(AccountCardTest, APeriodThatEndsBeforeItStartsIsRefused) {
    STASCHE card;
    card.show();
    // Written in small letters on purpose: the only message expected is the one about the dates,
    // so the account is found whatever the case.
    card.text1->setText("merci c/acquisti");
    card.Text2->setText("01/04/2024");
    card.text3->setText("31/03/2024");
    card.PrintAccountCard();
    EXPECT_EQ(messages->texts(),
              std::vector<QString>{"La data finale è minore della data iniziale"});
    // The focus goes to the final date, the field the message speaks of.
    EXPECT_EQ(card.focusWidget(), card.text3);
    EXPECT_EQ(previews, 0);
}

TEST_F(AccountCardTest, F5OpensTheAccountsPicker) {
    STASCHE card;
    card.text1->setText("Merci");
    // Set before the key press, because it acts on the picker while that dialog is open.
    messages->otherDialogs = [](QDialog& dialog) {
        auto& picker = dynamic_cast<accounts::SearchPicker&>(dialog);
        EXPECT_EQ(picker.kind(), accounts::PickerKind::ricerca5);
        const QList<QListWidgetItem*> found =
            picker.List1->findItems("Merci c/acquisti", Qt::MatchExactly);
        // Inside the lambda a failed ASSERT leaves only the lambda; the test goes on and then
        // fails on the text at the end.
        ASSERT_EQ(found.size(), 1);
        picker.List1->setCurrentItem(found.front());
        picker.List1DblClick();
    };
    Press(card.text1, Qt::Key_F5);
    EXPECT_EQ(card.text1->text(), "Merci c/acquisti");
}

TEST_F(AccountCardTest, AFullPageHoldsTheLinesPerPageLessFourRowsAndItsPdfTwoSheets) {
    // 59 receipts of 1,00 in February and the three rows of 10 March make 62, one more than a page
    // holds. The first page takes the receipts and two March rows; the third goes to the second
    // page with the total, 59,00 + 1.175,50 = 1.234,50.
    for (int i = 0; i < 59; ++i)
        AddReceipt("00071", QString("202402%1").arg(1 + i % 28, 2, 10, QChar('0')), 1, 0, "Riga");
    PrintCard("Merci c/acquisti", "01/01/2024", "31/03/2024");
    ASSERT_EQ(pages.size(), 2u);
    // Five heading lines, 61 rows and the closing rule.
    EXPECT_EQ(pages[0].size(), 5 + 61 + 1);
    EXPECT_EQ(pages[0].last(), QString(101, QChar(0x00AF))) << "as long as the column heading";
    EXPECT_EQ(pages[1].mid(0, 5), Heading("SCHEDA CONTABILE: Merci c/acquisti", kCardColumns));
    EXPECT_EQ(pages[1].mid(5),
              QStringList({CardLine("10/03/2024", "", "", "", "Rimborso spese", "375,50"), "",
                           "Totale: 1.234,50"}));

    // Printed without the preview on the PDF printer: the file has the same two pages.
    platform::SetCurrentPrinter(platform::PdfPrinterName());
    // The same window prints again with its fields unchanged; only the preview is turned off.
    window->Check1->setChecked(false);
    window->PrintAccountCard();
    const QStringList files = QDir(core::gDataDir + "Temp").entryList({"*.pdf"}, QDir::Files);
    // Exactly one file: the preview before it must not have written a PDF.
    ASSERT_EQ(files.size(), 1);
    const QString file = core::gDataDir + "Temp/" + files[0];
    QProcess info;
    // Runs the external pdfinfo program, which must be installed; the wait returns false if it
    // cannot start.
    info.start("pdfinfo", {file});
    ASSERT_TRUE(info.waitForFinished(-1));
    // The line break after the 2 keeps a count such as 20 from matching.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+2\\n")));
    const QStringList pdf = testsupport::PdfPages(file);
    ASSERT_EQ(pdf.size(), 2);
    EXPECT_TRUE(pdf[0].contains("SCHEDA CONTABILE: Merci c/acquisti"));
    EXPECT_TRUE(pdf[1].contains("Totale: 1.234,50"));
    // The current printer is not part of the window, so it is put back to empty for the tests that
    // follow.
    platform::SetCurrentPrinter({});
}

}  // namespace
}  // namespace account_reports
