// The deadline browser VISSCA and the change window VARSCA: their lines, filters and limits,
// the change that keeps a payment, and the deletion.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/dates.h"
#include "core/records/deadline_records.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/date_field.h"
#include "core/windows/message_window.h"
#include "deadlines/deadline_line.h"
#include "deadlines/windows/deadline_browser_window.h"
#include "deadlines/windows/deadline_change_window.h"
#include "deadlines_fixture.h"
#include "isam/isam.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"
#include "support/fixtures/record_reads.h"

namespace deadlines {
namespace {

// The texts of a list from top to bottom, so that a whole list can be compared in one expectation.
QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// An amount in the lists' amount column, as wide as the widest amount of a deadline.
QString Amount(const QString& text) { return text.rightJustified(ListAmountWidth()); }

// Stores deadlines that each test one filter: open and paid, kind "rb" and others, due before and
// after the dates asked for. Customer 00000005 belongs to party 00077, which is not registered,
// and 00000006 has the kind "xx". The counts in the tests below rest on these nine records, so a
// record added here changes them.
class BrowserTest : public DeadlinesTest {
protected:
    void SetUp() override {
        DeadlinesTest::SetUp();
        AddParty("00042", "Rossi Mario", "c");
        AddParty("00043", "Bianchi & Figli", "f");
        Store(DeadlineSide::Customers, MakeDeadline("00000001", "00042", "00012", 1234.5, "20260310"));
        Store(DeadlineSide::Customers, MakeDeadline("00000002", "00042", "0", 50, "20260310", {}, "rb"));
        Store(DeadlineSide::Customers, MakeDeadline("00000003", "00042", "A1", 75, "20260320", "20260321"));
        Store(DeadlineSide::Customers, MakeDeadline("00000004", "00042", "3", 10, "20260301"));
        Store(DeadlineSide::Customers, MakeDeadline("00000005", "00077", "4", -20, "20260401"));
        Store(DeadlineSide::Customers, MakeDeadline("00000006", "00042", "5", 30, "20260402", {}, "xx"));
        Store(DeadlineSide::Suppliers, MakeDeadline("00000001", "00043", "A/12", 99.9, "20260315", {}, "rb"));
        Store(DeadlineSide::Suppliers, MakeDeadline("00000002", "00043", "FT-2026/000123456789", 5, "20260316", {}, ""));
        Store(DeadlineSide::Suppliers, MakeDeadline("00000003", "00043", "B", 7, "20260317", "20260318"));
    }
    // Calls the lost-focus handler directly, since setting the text moves no focus. That handler
    // is what fills the list, so the window need not be shown.
    static void From(VISSCA& window, const QString& date) {
        window.text1->setText(date);
        window.text1LostFocus();
    }
};

// From 10/03 the first list leaves out 00000002 (kind "rb"), 00000003 (paid), 00000004 (due on
// 01/03) and 00000006 (kind "xx"). Two lines remain, and the one for the unregistered party has a
// blank name.
TEST_F(BrowserTest, TheThreeListsShowTheOpenDeadlinesFromTheDate) {
    VISSCA window;
    From(window, "10/03/2026");
    const QString rossi = QStringLiteral("Rossi Mario").leftJustified(30);
    const QStringList directRemittances = {
        "12" + QString(14, ' ') + " 05/01/2026 " + rossi + Amount("1.234,50") + " 10/03/2026",
        "4" + QString(15, ' ') + " 05/01/2026 " + QString(30, ' ') + Amount("-20,00") + " 01/04/2026"};
    EXPECT_EQ(Lines(window.List1), directRemittances);
    // The columns add up as 16 for the number, a blank, 10 for the date, a blank, 30 for the name,
    // 22 for the amount, a blank and 10 for the due date: 91.
    EXPECT_EQ(directRemittances[0].size(), 91);

    // Choosing another list empties the lines and the from-date, so each part of this test has to
    // set its date again before it reads the list.
    window.Option2->click();
    EXPECT_EQ(window.Label2->text(),
              "N. fatt.         Data fatt. Cliente                                     Importo  "
              "Scadenza  ");
    EXPECT_EQ(window.List1->count(), 0);
    EXPECT_EQ(window.text1->text(), core::kNoDate);
    From(window, "01/03/2026");
    // The document number "0" is shown as blanks, which is why the line starts with 16 of them.
    EXPECT_EQ(Lines(window.List1),
              QStringList({QString(16, ' ') + " 05/01/2026 " + rossi + Amount("50,00") + " 10/03/2026"}));

    window.Option3->click();
    EXPECT_EQ(window.Label2->text(),
              "N. fatt.         Data fatt. Fornitore                                   Importo  "
              "Scadenza  ");
    From(window, "15/03/2026");
    const QStringList suppliers = Lines(window.List1);
    ASSERT_EQ(suppliers.size(), 2);
    EXPECT_EQ(suppliers[0], "A/12" + QString(12, ' ') + " 05/01/2026 " +
                                QStringLiteral("Bianchi & Figli").leftJustified(30) +
                                Amount("99,90") + " 15/03/2026 rb");
    // A supplier line is a customer line of 91 plus a blank and the two letters of the kind,
    // because this list mixes the kinds.
    EXPECT_EQ(suppliers[0].size(), 94);
    // The number column has 16 places, so "FT-2026/000123456789" ends after "FT-2026/00012345" and
    // the date keeps its place.
    EXPECT_TRUE(suppliers[1].startsWith("FT-2026/00012345 05/01/2026")) << "a long number is cut";
    EXPECT_TRUE(suppliers[1].endsWith("16/03/2026 ")) << "an empty kind";
}

// The amount column holds the widest amount of a deadline after a blank: the widest lines keep
// every column where an everyday line has it, under the heading's "Importo".
TEST_F(BrowserTest, TheAmountColumnHoldsTheWidestFigures) {
    // The largest negative total takes 21 characters, "-9.999.999.999.999,99", which with the
    // blank before it fills the column's 22.
    Store(DeadlineSide::Suppliers, MakeDeadline("00000009", "00043", "W", -9999999999999.99, "20260501"));
    Store(DeadlineSide::Suppliers, MakeDeadline("00000010", "00043", "X", 121999999999.99, "20260502"));
    VISSCA window;
    window.Option3->click();
    // The suppliers stored by the fixture fall due from 15 to 17 March, so this date leaves just
    // the two wide lines.
    From(window, "20/03/2026");
    const QStringList lines = Lines(window.List1);
    ASSERT_EQ(lines.size(), 2);
    // The amount starts at 58, after 16 + 1 + 10 + 1 + 30 characters, and runs to 80.
    EXPECT_EQ(lines[0].mid(58, 22), " -9.999.999.999.999,99");
    EXPECT_EQ(lines[1].mid(58, 22), "    121.999.999.999,99");
    for (const QString& line : lines) EXPECT_EQ(line.size(), 94) << line.toStdString();
    EXPECT_EQ(window.Label2->text().indexOf("Importo") + 7, 58 + 22 - 1)
        << "the caption one character left of the column's end, as designed";
}

TEST_F(BrowserTest, TheFromDateFieldPresetsTheYearAndLeftEmptyListsFromToday) {
    VISSCA window;
    // Entering the field puts the year mask in it; leaving it with the mask untouched counts as no
    // date given, and today's takes its place without a message.
    window.text1GotFocus();
    EXPECT_EQ(window.text1->text(), core::gYearDateMask);
    window.text1LostFocus();
    EXPECT_EQ(window.text1->text(), core::gToday);
    EXPECT_TRUE(messages->shown.empty());

    From(window, "31/02/2026");  // refused, and still listed from 20260231 on: March 1 on
    EXPECT_EQ(messages->texts(), std::vector<QString>({"La data inserita non è valida"}));
    // The due dates compare as yyyymmdd text, so 20260231 falls between the end of February and
    // 20260301. The open direct deadlines of 1 March, 10 March and 1 April follow it.
    EXPECT_EQ(window.List1->count(), 3);
}

TEST_F(BrowserTest, AFillStopsAfterTheLineDueOnTheDateAndFiveHundredMore) {
    {
        // The archive must be open before the batch takes its handle, and the block ends before
        // the window is made, so the window opens the archive on its own. One batch covers all 520
        // additions, and its Commit has to succeed for the counts below to mean anything.
        const core::store::OpenArchives open({SideArchive(DeadlineSide::Customers)});
        isam::Batch many(core::store::Handle(core::store::Archive::CustomerDeadlines));
        // The ids run from 00000100 to 00000619, clear of the six customer ids the fixture has
        // stored.
        for (int i = 0; i < 520; ++i)
            ASSERT_EQ(AddDeadline(DeadlineSide::Customers, QStringLiteral("%1").arg(100 + i, 8, 10, QChar('0')),
                                  MakeDeadline({}, "00042", "9", 1, "20260501")), 0);
        ASSERT_EQ(many.Commit(), 0);
    }
    VISSCA window;
    // The first line due on the date itself does not count towards the limit, so 501 of the 520
    // are listed. From 30/04 no line is due on the date, and the fill stops at 500.
    From(window, "01/05/2026");
    EXPECT_EQ(window.List1->count(), 1 + VISSCA::kMaxLines);
    From(window, "30/04/2026");
    EXPECT_EQ(window.List1->count(), VISSCA::kMaxLines);
}

// Works on the same stored deadlines through the change window. Its From hides the one inherited
// for the browser, so tests of this class reach only the VARSCA form by that name.
class ChangeTest : public BrowserTest {
protected:
    static void From(VARSCA& window, const QString& date) {
        window.text1->setText(date);
        window.text1LostFocus();
    }
    // Selects the row and then runs the click handler directly, which is what loads the line's
    // amount and due date into the fields.
    static void Choose(VARSCA& window, int row) {
        window.List1->setCurrentRow(row);
        window.List1Click();
    }
};

TEST_F(ChangeTest, EveryDeadlineIsListedWithItsPaymentAndId) {
    VARSCA window;
    EXPECT_EQ(window.text1->text(), core::gYearDateMask) << "the window opens in the from-date";
    From(window, "10/03/2026");
    const QStringList lines = Lines(window.List1);
    // Unlike the browser, this list takes the paid deadline, kind "rb" and kind "xx" as well; only
    // 00000004, due on 01/03, stays out.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], "A1" + QString(14, ' ') + " 05/01/2026 " +
                            QStringLiteral("Rossi Mario").leftJustified(30) +
                            Amount("75,00") + " 20/03/2026 21/03/2026" + QString(9, ' ') +
                            "00000003");
    // The 91 characters of a browser line are followed by a blank, 10 for the payment date, 9
    // blanks and the 8 of the id: 119.
    EXPECT_EQ(lines[2].size(), 119);
    EXPECT_EQ(lines[0].mid(92, 10), QString(10, ' ')) << "an open deadline";
    for (const QString& line : lines) EXPECT_EQ(line.size(), 119);

    window.Option3->click();
    EXPECT_EQ(window.List1->count(), 0);
    From(window, "17/03/2026");
    // A supplier line has 7 blanks between payment date and id where a customer line has 9, hence
    // 117. The id stands at the very end in both.
    EXPECT_EQ(Lines(window.List1).last().size(), 117);
    EXPECT_TRUE(Lines(window.List1).last().endsWith("18/03/2026       00000003"));
}

TEST_F(ChangeTest, AChangeRewritesAmountAndDueDateAndKeepsThePayment) {
    {
        const core::store::OpenArchives open({SideArchive(DeadlineSide::Customers)});
        Deadline paid;
        ASSERT_EQ(ReadDeadline(DeadlineSide::Customers, "00000003", paid), 0);
        // Writes the amount and due date the record already has, so its contents are the same when
        // the window opens.
        ASSERT_EQ(RewriteAmountAndDueDate(DeadlineSide::Customers, "00000003", 75, "20260320"), 0);
    }
    VARSCA window;
    From(window, "10/03/2026");
    // Row 2 is the third line from 10/03: the two deadlines due that day come first, then
    // 00000003, due on the 20th.
    Choose(window, 2);
    EXPECT_EQ(window.text3->text(), "20/03/2026");
    EXPECT_DOUBLE_EQ(window.Text2->value(), 75);
    // A payment registered at another workstation meanwhile.
    {
        // The record changes after the window has loaded the line. A save that wrote back what was
        // read at the choice would wipe out this payment movement, so the save has to start from
        // the record as it stands now.
        const core::store::OpenArchives open({SideArchive(DeadlineSide::Customers)});
        core::CustomerDeadlineRecord record;
        ASSERT_EQ(ReadById("00000003", record), 0);
        record.paymentMovementId = "00000077";
        ASSERT_EQ(core::store::Rewrite("00000003", record), 0);
    }
    window.Text2->setText("80,5");
    window.text3->setText("05/03/2026");
    window.command1->click();
    EXPECT_TRUE(messages->shown.empty());
    const core::CustomerDeadlineRecord changed = CustomerRecord("00000003");
    EXPECT_DOUBLE_EQ(changed.amount, 80.5);
    EXPECT_EQ(changed.dueDate, "20260305");
    // The key joins party code and due date, "00042" and "20260305", so a new due date has to
    // renew it as well, or lookups by the key would find the old date.
    EXPECT_EQ(changed.partyDueKey, "0004220260305");
    EXPECT_EQ(changed.paymentDate, "20260321");
    EXPECT_EQ(changed.paymentMovementId, "00000077");
    EXPECT_EQ(changed.documentNumber, "A1");
    EXPECT_EQ(window.List1->count(), 4) << "listed again: the new due date is before the from-date";
    EXPECT_TRUE(window.Text2->text().isEmpty());
}

TEST_F(ChangeTest, TheChangeChecksItsFields) {
    VARSCA window;
    window.show();
    // The last check asks which field has the focus, and Qt reports that only within the active
    // window.
    QApplication::setActiveWindow(&window);
    From(window, "10/03/2026");
    // The beep counter is shared and keeps growing, so the test compares with its value before the
    // click.
    const int beepsBefore = beeps;
    window.command1->click();
    EXPECT_EQ(beeps, beepsBefore + 1) << "no line: a beep";
    Choose(window, 0);
    // Each click breaks a different rule: an amount of zero, then a date left at the mask, then a
    // 30 February. The fault before is put right first, so the messages come one by one in this
    // order.
    window.Text2->setText("0");
    window.command1->click();
    window.Text2->setText("5");
    window.text3->setText(core::gYearDateMask);
    window.command1->click();
    window.text3->setText("30/02/2026");
    window.command1->click();
    EXPECT_EQ(messages->texts(),
              std::vector<QString>({"Non è stato inserito l'importo", "Non è stata inserita la data",
                                    "La data inserita non è valida"}));
    EXPECT_TRUE(window.text3->hasFocus());
    // The stored amount shows that none of the refused clicks wrote anything.
    EXPECT_DOUBLE_EQ(CustomerRecord("00000001").amount, 1234.5);
}

TEST_F(ChangeTest, ADeadlineDeletedElsewhereIsReportedAndNothingIsWritten) {
    VARSCA window;
    From(window, "10/03/2026");
    Choose(window, 0);
    {
        // Deletes the record while the window still shows its line, as another workstation could;
        // the block closes the archive before the save is tried.
        const core::store::OpenArchives open({SideArchive(DeadlineSide::Customers)});
        ASSERT_EQ(DeleteDeadlineRecord(DeadlineSide::Customers, "00000001"), 0);
    }
    window.Text2->setText("1");
    window.command1->click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.contains("Posizione:  1801"));
    // Five of the six customers remain: the failed change must not store the missing deadline
    // again.
    EXPECT_EQ(Stored(DeadlineSide::Customers).size(), 5u);
    EXPECT_EQ(window.List1->count(), 4) << "the list is filled again";
}

TEST_F(ChangeTest, TheDeletionAsksFirst) {
    VARSCA window;
    From(window, "10/03/2026");
    Choose(window, 2);
    // Only the first question is answered No. The second click finds this list used up and gets
    // the recorder's usual answer, Yes.
    messages->answers = {core::kAnswerNo};
    window.command2->click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "Confermare l'operazione?");
    EXPECT_EQ(messages->shown[0].style, 292);
    EXPECT_EQ(messages->shown[0].title, "");
    EXPECT_EQ(Stored(DeadlineSide::Customers).size(), 6u);

    // No line is chosen again: the refusal leaves the selection in place, and this click deletes
    // the same deadline.
    window.command2->click();  // Yes
    EXPECT_EQ(Stored(DeadlineSide::Customers).size(), 5u);
    const QStringList lines = Lines(window.List1);
    EXPECT_EQ(lines.size(), 4);
    // Reads the id from the end of each line, so the check proves that the right deadline went and
    // not merely that the list is one shorter.
    for (const QString& line : lines) EXPECT_NE(IdOfChangeLine(line), "00000003");
    EXPECT_TRUE(window.Text2->text().isEmpty());
}

TEST_F(ChangeTest, EscClosesTheWindows) {
    VARSCA change;
    change.show();
    // The key goes to a field inside the window, not to the window itself, so it must find its way
    // from there to close the whole window. A list and a text field are both tried.
    Press(change.List1, Qt::Key_Escape);
    EXPECT_FALSE(change.isVisible());
    VISSCA browser;
    browser.show();
    Press(browser.text1, Qt::Key_Escape);
    EXPECT_FALSE(browser.isVisible());
}

}  // namespace
}  // namespace deadlines
