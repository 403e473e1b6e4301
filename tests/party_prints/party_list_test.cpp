// The parametric party lists sps and spsforn, checked on the print control's document.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/windows/print_preview_window.h"
#include "core/store/record_calls.h"
#include "party_prints/party_list.h"
#include "party_prints/windows/address_book_window.h"
#include "party_prints/windows/party_list_window.h"
#include "party_prints_fixture.h"
#include "platform/print_control.h"
#include "platform/print_document.h"
#include "platform/print_render.h"
#include "support/pdf_text.h"

namespace {

using namespace party_prints;

// The rule of a list narrower than its heading stays 70 wide, even over columns that take 6; with
// every column ticked the rule is 263 long instead.
const QString kRule(70, QChar(0x00AF));

// Drives the real window: boxes are clicked, the print button's handler runs, and the tests read
// the document that the fixture's hooks recorded.
class PartyListTest : public PartyPrintsTest {
protected:
    // The base goes first, since AddParty writes into the session it opens. Two customers and a
    // supplier are added; NERI's post code 10100 would show up at once if a customer list let
    // suppliers in.
    void SetUp() override {
        PartyPrintsTest::SetUp();
        AddParty({.id = "00060", .name = "VERDI", .town = "ROMA"});
        AddParty({.id = "00061", .name = "BIANCHI", .postCode = "20100"});
        AddParty({.id = "00062", .name = "NERI", .type = "f", .postCode = "10100"});
    }

    // Ticks the boxes and prints with the preview; the document shown.
    platform::PrintDocument Print(PartyListWindow& window, const std::vector<int>& boxes) {
        // A click toggles, so a box the test has already ticked would be cleared here. Passing no
        // boxes prints whatever is ticked at that moment, as the width test does.
        for (int box : boxes) window.Check2[box]->click();
        // Check1 sends the document to the preview, where the fixture's dialog hook puts it in
        // `previewed`; unticked, the same button prints to `printed`.
        window.Check1->setChecked(true);
        previewed.clear();
        window.command1Click();
        // An ASSERT cannot stand in a function that returns a value, so the miss is recorded here
        // and the next line returns an empty document instead of calling front() on an empty
        // vector.
        EXPECT_EQ(previewed.size(), 1u);
        return previewed.empty() ? platform::PrintDocument{} : previewed.front();
    }
};

// Customers come in name order, BIANCHI then VERDI. VERDI has no post code and still takes a row
// of six blanks, so a row is kept even when its only ticked column is empty.
TEST_F(PartyListTest, OnlyThePostCodeOfTheCustomers) {
    PartyListWindow window(CustomerList());
    EXPECT_EQ(window.windowTitle(), "Stampa parametrica clienti");
    EXPECT_EQ(window.Label13->text(), "");
    const platform::PrintDocument document = Print(window, {3});
    // The label counts the characters of the ticked columns: a post code of 5 and the blank after
    // it make 6.
    EXPECT_EQ(window.Label13->text(), "6");
    ASSERT_EQ(document.PageCount(), 1);
    // The heading adds up to 70: 16 for the date, 20 blanks, 14 for the title, 14 blanks and 6 for
    // the page. Then come the company, the column titles between rules, one line per party, a
    // closing rule and an empty line.
    const QStringList expected = {
        kRule,
        "Data: 05/03/2024" + QString(20, ' ') + "STAMPA CLIENTI" + QString(14, ' ') + "Pag. 1",
        "ROSSI SRL", kRule, "CAP   ", "20100 ", QString(6, ' '), kRule, ""};
    EXPECT_EQ(Texts(document), expected);
    EXPECT_EQ(expected[1].size(), 70);
}

TEST_F(PartyListTest, TheSupplierListHasItsOwnTitleAndParties) {
    PartyListWindow window(SupplierList());
    EXPECT_EQ(window.objectName(), "spsforn");
    const QStringList lines = Texts(Print(window, {0}));
    // The gaps are the same as in the customer list, so the title, two characters longer, moves
    // the page number two places right.
    EXPECT_EQ(lines[1], "Data: 05/03/2024" + QString(20, ' ') + "STAMPA FORNITORI" +
                            QString(14, ' ') + "Pag. 1");
    EXPECT_EQ(lines.mid(4), QStringList({"Ragione sociale" + QString(16, ' '),
                                         "NERI" + QString(27, ' '), kRule, ""}));
}

TEST_F(PartyListTest, WidthsAndTheOrderOfTheColumns) {
    PartyListWindow window(CustomerList());
    // Clicking goes by the box number of the column, not by a running index, because the numbers
    // have a gap: 11 and 12 have no box and hold null.
    for (const PartyColumn& column : PartyColumns()) window.Check2[column.box]->click();
    EXPECT_EQ(window.Label13->text(), "263");
    EXPECT_EQ(window.lineWidth, 263);
    EXPECT_EQ(window.Check2[11], nullptr);
    EXPECT_EQ(window.Check2[12], nullptr);
    // The boxes are already ticked, so none are passed; naming them again would clear them.
    const QStringList lines = Texts(Print(window, {}));
    EXPECT_EQ(lines[0].size(), 263);
    EXPECT_TRUE(lines[4].endsWith("Cellulare" + QString(16, ' ') + "Pagamento" + QString(22, ' ')))
        << lines[4].toStdString();
    // All off again: nothing to print.
    for (const PartyColumn& column : PartyColumns()) window.Check2[column.box]->click();
    EXPECT_EQ(window.Label13->text(), "0");
    previewed.clear();
    window.command1Click();
    EXPECT_TRUE(previewed.empty());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "Non è stato selezionato nessun dato da stampare");
    EXPECT_EQ(messages->shown[0].style, 48);
    EXPECT_EQ(messages->shown[0].title, "Vemla");
}

// Whether two words' boxes cover each other (by more than a rounding).
bool Overlap(const QRectF& a, const QRectF& b) {
    // Shrinking one box by 0.3 on its four sides lets neighbours touch or overlap slightly: boxes
    // from 0 to 10 and from 9.8 to 20 do not count, because the first then ends at 9.7.
    constexpr double kRounding = 0.3;
    return a.adjusted(kRounding, kRounding, -kRounding, -kRounding).intersects(b);
}

// One choice of columns and what it must lead to; `width` is in characters and must match the
// window's lineWidth.
struct WideListCase {
    std::vector<int> boxes;
    int width;
    bool wrapped;  // each party on two lines
};

// Checks the finished PDF rather than the document alone: the words must lie on the paper, keep
// clear of one another and stay wide enough to read, and the preview must tell the user what was
// done to fit them.
TEST_F(PartyListTest, AWideListIsPrintedReadablyTurnedAndBrokenAndSaysSo) {
    for (int i = 0; i < 70; ++i) {
        // Two digits keep the searches below apart: without the zero, "CLIENTE1" would also be the
        // start of "CLIENTE10".
        const QString n = QString::number(i).rightJustified(2, '0');
        // The long values fill their columns (a name of 30 in 31 places), which leaves a single
        // blank between neighbours, the tightest case for overlaps. They have no blank inside, so
        // a party is found by how a word starts.
        AddParty({.id = QString::number(100 + i).rightJustified(5, '0'),
                  .name = ("CLIENTE" + n).leftJustified(30, 'N'),
                  .postCode = "20100",
                  .town = ("CITTA" + n).leftJustified(25, 'C'),
                  .province = "MI",
                  .address = ("VIA" + n).leftJustified(30, 'V'),
                  .name2 = ("SECONDO" + n).leftJustified(30, 'S'),
                  .phone = QString(24, '2'),
                  .mobile = QString(24, '3'),
                  .fax = QString(24, '4'),
                  .vatNumber = "12345678901",
                  .taxCode = "RSSMRA80A01F205X",
                  .paymentTerm = ("TERMINE" + n).leftJustified(30, 'T')});
    }
    // 159 characters fit once the sheet is turned; 263 do not fit even then, and the line is
    // broken as well.
    const WideListCase cases[] = {
        {{0, 1, 2, 3, 4, 5, 10}, 159, false},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}, 263, true},
    };
    for (const WideListCase& c : cases) {
        SCOPED_TRACE(c.width);
        PartyListWindow window(CustomerList());
        QString note;
        // This replaces the fixture's hook, so it must go on filling `previewed`, which Print
        // relies on. The note is read here, while the preview dialog is at hand.
        messages->otherDialogs = [&](QDialog& dialog) {
            if (auto* preview = dynamic_cast<core::ANTEP*>(&dialog)) {
                previewed.push_back(preview->VSPrinter->Document());
                note = preview->fitNote->text();
            }
        };
        const platform::PrintDocument document = Print(window, c.boxes);
        EXPECT_EQ(window.lineWidth, c.width);
        EXPECT_EQ(note, c.wrapped ? "Righe più larghe del foglio, anche in orizzontale: ognuna "
                                    "continua a capo sulla riga seguente."
                                  : "Righe più larghe del foglio verticale: pagine stampate in "
                                    "orizzontale.");

        QTemporaryDir folder;
        const QString pdf = folder.filePath("list.pdf");
        ASSERT_TRUE(platform::WritePdf(document, pdf));
        const std::vector<testsupport::PdfSheet> sheets = testsupport::PdfSheets(pdf);
        // One PDF sheet per document page shows that the turning and breaking were settled in the
        // document, not added while writing the file.
        ASSERT_EQ(static_cast<int>(sheets.size()), document.PageCount());
        // Ten-point characters never narrower than a condensed printer's.
        const double narrowest = core::gPrintFontSize * 0.6 *
                                 platform::DocumentBuilder::kNarrowestStretch / 100 - 0.01;
        QString text;
        for (const testsupport::PdfSheet& sheet : sheets) {
            EXPECT_GT(sheet.size.width(), sheet.size.height()) << "landscape";
            const QRectF paper(QPointF(0, 0), sheet.size);
            for (std::size_t i = 0; i < sheet.words.size(); ++i) {
                const testsupport::PdfWord& word = sheet.words[i];
                EXPECT_TRUE(paper.contains(word.box)) << word.text.toStdString();
                // Box width over character count gives the average width of a character, to hold
                // against the limit above.
                EXPECT_GE(word.box.width() / word.text.size(), narrowest) << word.text.toStdString();
                // Starting at i + 1 compares each pair once and no word with itself.
                for (std::size_t j = i + 1; j < sheet.words.size(); ++j)
                    EXPECT_FALSE(Overlap(word.box, sheet.words[j].box))
                        << word.text.toStdString() << " " << sheet.words[j].text.toStdString();
                // The blank after each word makes "Pag. 1 " match the number 1 alone, not the
                // start of a 10 or 12.
                text += word.text + ' ';
            }
        }
        EXPECT_TRUE(text.contains("STAMPA CLIENTI")) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains("Pag. 1 ")) << "the number apart from its label";
        EXPECT_TRUE(text.contains("Pag. 2 "));
        // Every party, its name and its payment term: on one line, or the term on the line
        // under the name when the line was broken.
        for (int i = 0; i < 70; ++i) {
            const QString n = QString::number(i).rightJustified(2, '0');
            const testsupport::PdfWord* name = nullptr;
            const testsupport::PdfWord* term = nullptr;
            for (const testsupport::PdfSheet& sheet : sheets)
                for (const testsupport::PdfWord& word : sheet.words) {
                    if (word.text.startsWith("CLIENTE" + n)) name = &word;
                    if (word.text.startsWith("TERMINE" + n)) term = &word;
                }
            ASSERT_TRUE(name && term) << n.toStdString();
            // The distance is counted in line heights: 0 is the same line, 1 the line below. Tops
            // are measured on their own sheet, so a party split between two sheets would fail here
            // too.
            const double lines = (term->box.top() - name->box.top()) / name->box.height();
            EXPECT_NEAR(lines, c.wrapped ? 1 : 0, 0.05) << n.toStdString();
        }
    }
}

TEST_F(PartyListTest, ALongTextIsCutSoThatTheColumnsKeepTheirPlaces) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    AddParty({.id = "00063", .name = "AAAA" + QString(31, 'X'), .town = "MILANO"});
    PartyListWindow window(CustomerList());
    const QStringList lines = Texts(Print(window, {0, 4}));
    // The last five X are dropped and the separating blank stays, so the town still starts at
    // place 31.
    EXPECT_EQ(lines[5], "AAAA" + QString(26, 'X') + " " + "MILANO" + QString(20, ' '));
}

// The 59 added here and the two of SetUp make 61; NERI is a supplier and does not count.
TEST_F(PartyListTest, SixtyOneCustomersFillAPageAndTheCloseGoesOnTheNext) {
    for (int i = 0; i < 59; ++i)
        AddParty({.id = QString::number(100 + i).rightJustified(5, '0'),
                  .name = QStringLiteral("CLIENTE %1").arg(i, 2, 10, QLatin1Char('0'))});
    PartyListWindow window(CustomerList());
    window.Check2[0]->click();
    window.command1Click();  // to the printer
    ASSERT_EQ(printed.size(), 1u);
    const platform::PrintDocument& document = printed.front();
    ASSERT_EQ(document.PageCount(), 2);
    // Five heading lines, 61 rows and the rule that ends the full page.
    EXPECT_EQ(Texts(document, 0).size(), 5 + 61 + 1);
    EXPECT_EQ(Texts(document, 0).last(), kRule);
    const QStringList second = Texts(document, 1);
    // The second page repeats the five heading lines and has no party, just the closing rule and
    // the empty line: 5 + 2 = 7.
    ASSERT_EQ(second.size(), 7);
    EXPECT_TRUE(second[1].endsWith("Pag. 2")) << second[1].toStdString();
    EXPECT_EQ(second.mid(5), QStringList({kRule, ""}));

    QTemporaryDir folder;
    const QString pdf = folder.filePath("list.pdf");
    ASSERT_TRUE(platform::WritePdf(document, pdf));
    EXPECT_EQ(testsupport::PdfPageCount(pdf), 2);
    const QStringList pages = testsupport::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("STAMPA CLIENTI")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("CLIENTE 58"));
    EXPECT_TRUE(pages[1].contains("Pag. 2"));
}

// A party that cannot be read after one that can: the failure is told, and the list makes no
// paper of what was read before it (a list cut short that reads as the whole).
TEST_F(PartyListTest, AFailedReadIsReportedAndMakesNoPaper) {
    // ZETA comes after the damaged VERDI, so a list that skipped the bad entry and went on would
    // be noticed as well as one that stopped there.
    AddParty({.id = "00064", .name = "ZETA"});
    DamageChartEntry("00060");  // VERDI, after BIANCHI in name order
    PartyListWindow window(CustomerList());
    window.Check2[0]->click();
    window.Check1->setChecked(true);
    previewed.clear();
    window.command1Click();
    EXPECT_TRUE(previewed.empty());
    EXPECT_TRUE(printed.empty());
    ASSERT_EQ(messages->shown.size(), 1u);
    const QString& text = messages->shown[0].text;
    EXPECT_TRUE(text.contains("lettura dati") && text.contains("piano conti") &&
                text.contains("1701"))
        << text.toStdString();
}

// A fax number alone does not bring a party in, so CARLO stays out, as do the parties of SetUp,
// which have no numbers. The "&" in the texts must come through unchanged.
TEST_F(PartyListTest, TheAddressBookListsThoseWithAPhoneOrAMobile) {
    AddParty({.id = "00070", .name = "A & B SNC", .town = "C & D", .phone = "02 123"});
    AddParty({.id = "00071", .name = "CARLO", .fax = "02 999"});
    AddParty({.id = "00072", .name = "DINO", .type = "f", .mobile = "333 1"});
    RUBRICA window;
    ASSERT_EQ(window.XPLV1->columnCount(), 6);
    EXPECT_EQ(window.XPLV1->headerItem()->text(3), "Città");
    // Reads the list as it stands at each call, one string per row with its six cells joined by
    // "|", so empty cells show as well.
    auto rows = [&] {
        QStringList out;
        for (int i = 0; i < window.XPLV1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = window.XPLV1->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < 6; ++c) cells << item->text(c);
            out << cells.join('|');
        }
        return out;
    };
    EXPECT_EQ(rows(), QStringList({"A & B SNC|02 123||C & D||"}));
    window.Option2->click();
    EXPECT_EQ(rows(), QStringList({"DINO||333 1|||"}));
    // Going back to the customers must refill the list: a row left over from the suppliers would
    // make it two.
    window.Option1->click();
    EXPECT_EQ(rows().size(), 1);

    // The window has to be visible first, or the last check would hold without any closing. The
    // key goes to the list, where the focus would be, and must still reach the window.
    window.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window.XPLV1, &escape);  // Esc in the list closes the window
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
