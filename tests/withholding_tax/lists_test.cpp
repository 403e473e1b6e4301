// The view of the entries between two dates and the cancellation of one entry; an entry that
// cannot be read in each window that scans the entries.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "core/records/withholding_budget_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/date_field.h"
#include "core/windows/message_window.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "support/fixtures/damaged_archive.h"
#include "withholding_fixture.h"
#include "withholding_tax/entry_operations.h"
#include "withholding_tax/windows/certification_window.h"
#include "withholding_tax/windows/entries_view_window.h"
#include "withholding_tax/windows/entry_cancellation_window.h"
#include "withholding_tax/windows/summary_window.h"

namespace withholding_tax {
namespace {

class ListsTest : public WithholdingTest {
protected:
    // The ids do not follow the dates: 00000001 is of 15/03, 00000002 of 01/01 and 00000003 of
    // 31/12. A list by date and a scan by id thus give different orders, which the tests below
    // rely on.
    void SetUp() override {
        WithholdingTest::SetUp();
        AddChartEntry("00045", "Verdi & Figli", "f", "00002");
        AddEntry("00000001", "20110315", "00042", 1234.56, 246.91, 0, 20, "Consulenza");
        AddEntry("00000002", "20110101", "00045", 50, 10.00, 0, 20, "Perizia & stima");
        AddEntry("00000003", "20111231", "00099", 27.75, 5.55);  // supplier gone from the chart
    }
};

TEST_F(ListsTest, TheViewListsTheEntriesBetweenItsDatesWithTheirTotal) {
    VISRA window;
    window.show();
    QApplication::setActiveWindow(&window);
    // Both dates are included: 15/03 and 31/12 stand on the limits of the first case and are
    // listed. Its total is 246,91 + 5,55 = 252,46, and the last case adds the 10,00 of 01/01.
    const struct {
        const char* from;
        const char* to;
        QStringList dates;
        const char* total;
    } cases[] = {
        {"15/03/2011", "31/12/2011", {"15/03/2011", "31/12/2011"}, "252,46"},
        {"15/03/2011", "__/__/____", {"15/03/2011"}, "246,91"},  // to today, 20/06/2011
        {"01/01/2011", "31/12/2011", {"01/01/2011", "15/03/2011", "31/12/2011"}, "262,46"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        window.text1->setText(QString::fromLatin1(c.from));
        window.text2->setText(QString::fromLatin1(c.to));
        // Leaving the second date with Tab is what fills the list. The same window serves all the
        // cases, so each filling must replace the rows and the total of the one before.
        TabFrom(window.text2, window.XPLV1);
        QStringList dates;
        for (int i = 0; i < window.XPLV1->topLevelItemCount(); ++i)
            dates << window.XPLV1->topLevelItem(i)->text(0);
        EXPECT_EQ(dates, c.dates);
        EXPECT_EQ(window.Label3->text(), c.total);
    }
    // The row of the entry of 15/03: eight cells; "&" once; a supplier gone has no name.
    QTreeWidgetItem* row = window.XPLV1->topLevelItem(1);
    QStringList cells;
    for (int i = 0; i < 8; ++i) cells << row->text(i);
    // The last case left all three entries listed, so row 1 is that of 15/03. The seventh cell is
    // the amount less the tax withheld: 1.234,56 - 246,91 = 987,65.
    EXPECT_EQ(cells, (QStringList{"15/03/2011", "ROSSI & C.", "1.234,56", "20,00", "246,91", "0,00",
                                  "987,65", "Consulenza"}));
    EXPECT_EQ(window.XPLV1->topLevelItem(0)->text(7), "Perizia & stima");
    EXPECT_EQ(window.XPLV1->topLevelItem(2)->text(1), "");
    EXPECT_EQ(window.XPLV1->headerItem()->text(4), "Rit. acconto");
    EXPECT_TRUE(messages->shown.empty());
    // Esc closes the window from the list as from a date.
    Press(window.XPLV1, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    window.show();
    Press(window.text1, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ListsTest, AViewDateThatIsNotValidIsRefusedAndKeepsTheFocus) {
    VISRA window;
    window.show();
    QApplication::setActiveWindow(&window);
    // A well-formed date is refused too. Being later than today is not the reason by itself, as
    // 31/12/2011 is accepted with today at 20/06/2011.
    window.text1->setText(QStringLiteral("01/01/2012"));
    TabFrom(window.text1, window.text2);
    // Pending events are handled before the focus is looked at, so that a return to the refused
    // date that was queued has taken place.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window.text1);
    // The first date is made valid again, so the second refusal can only come from the unfinished
    // day "3_" in the other field.
    window.text1->setText(QStringLiteral("01/01/2011"));
    window.text2->setText(QStringLiteral("3_/12/2011"));
    TabFrom(window.text2, window.XPLV1);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window.text2);
    EXPECT_EQ(window.XPLV1->topLevelItemCount(), 0);
    EXPECT_EQ(messages->texts(), (std::vector<QString>{"La data inserita non è valida",
                                                      "La data inserita non è valida"}));
}

TEST_F(ListsTest, TheCancellationDeletesTheSelectedEntryOnlyAfterYes) {
    ANNRA window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.text1->setText(QStringLiteral("15/03/2011"));
    TabFrom(window.text1, window.List1);
    // The list starts from the date typed, so the entry of 01/01 is not offered.
    ASSERT_EQ(window.List1->count(), 2);
    // The line has fixed columns: 11 characters for the date and its blank, 30 for the name, 19
    // for the amount, 30 blanks, then the id from position 90. A change of width would move the
    // id.
    const QString line = window.List1->item(0)->text();
    // The withheld amount in a column that holds the widest amount after a blank.
    EXPECT_EQ(line, "15/03/2011 " + QStringLiteral("ROSSI & C.").leftJustified(30) +
                        QStringLiteral("246,91").rightJustified(19) + QString(30, ' ') +
                        "00000001");

    window.command1->click();  // nothing selected
    EXPECT_TRUE(messages->shown.empty());
    window.List1->setCurrentRow(0);
    // One answer is queued, so the first press gets No and leaves the entries as they were; the
    // second press finds the queue used up and is taken as Yes.
    messages->answers = {core::kAnswerNo};
    window.command1->click();
    EXPECT_EQ(EntryIds(), (QStringList{"00000001", "00000002", "00000003"}));
    window.command1->click();  // Yes
    EXPECT_EQ(messages->shown.back().text, "Cancellare la registrazione selezionata?");
    EXPECT_EQ(messages->shown.back().style, core::kStyleQuestionNoDefault);
    EXPECT_EQ(messages->shown.back().title, "Attenzione");
    EXPECT_EQ(EntryIds(), (QStringList{"00000002", "00000003"}));
    // The list is read again after the deletion, so the cancelled line goes and the one of 31/12
    // moves up to the top.
    ASSERT_EQ(window.List1->count(), 1);
    EXPECT_TRUE(window.List1->item(0)->text().endsWith("00000003"));
    EXPECT_EQ(messages->shown.size(), 2u);
    Press(&window, Qt::Key_Escape);  // only "&Annulla" closes it
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ListsTest, ACancellationOfAnIdThatIsNotAnEntryDoesNothing) {
    // An unused id, one a digit short, one of letters and an empty one all end as Gone, with no
    // message: the single message counted below comes from the failed write.
    for (const char* id : {"00000009", "0000001", "abcdefgh", ""})
        EXPECT_EQ(CancelEntry(QString::fromLatin1(id)), CancelResult::Gone) << id;
    EXPECT_EQ(EntryIds().size(), 3);
    {
        // The first write is made to fail, and only within this block. The cancellation must then
        // report Failed, tell the user once and leave the entry in the archive.
        isam::testing::WriteFault fault(1, isam::kFailed);
        EXPECT_EQ(CancelEntry("00000001"), CancelResult::Failed);
    }
    EXPECT_EQ(EntryIds().size(), 3);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.contains("ritenute acconto"));
    EXPECT_TRUE(messages->shown[0].text.contains("Posizione:  8539")) << messages->shown[0].text.toStdString();
}

TEST_F(ListsTest, AnEntryThatCannotBeReadIsToldAndWhatWasReadBeforeItIsShown) {
    // Entries 00000001 (01/01), 00000002 (15/03) and 00000003 (31/12); the one of 15/03, the
    // second in both orders, can no longer be read.
    core::WithholdingTaxRecord damaged = Entry("00000001");
    // The long reason makes the record spill onto overflow pages, the ones damaged below. The
    // entry hit is 00000001 of 15/03: second by date, first by id.
    damaged.reason = QString(20000, 'x');
    core::store::OpenArchives withholdingOpen({core::store::Archive::Withholding});
    ASSERT_EQ(core::store::Store("00000001", damaged), 0);
    // The archive is closed before its file is damaged, so the new record is on disk and the
    // windows open the file afresh.
    withholdingOpen.Close();
    testsupport::DamageOverflowPages(core::YearArchiveName("ra") + ".ISD");
    // Every window must tell the fault once, with the position of its own scan. The messages are
    // cleared at the end so that the next block counts from none.
    const auto told = [&](const char* position) {
        EXPECT_EQ(messages->shown.size(), 1u);
        for (const auto& message : messages->shown) {
            EXPECT_TRUE(message.text.contains("ritenute acconto")) << message.text.toStdString();
            EXPECT_TRUE(message.text.contains(QStringLiteral("Posizione:  ") + position))
                << message.text.toStdString();
        }
        messages->shown.clear();
    };
    {
        VISRA window;
        window.text2->setText(QStringLiteral("31/12/2011"));
        window.ListWithholdingEntries();
        // The scan goes by date and stops at the damaged entry: 01/01 is kept, 31/12 is not
        // reached, and the total is the 10,00 of the row shown.
        ASSERT_EQ(window.XPLV1->topLevelItemCount(), 1);
        EXPECT_EQ(window.XPLV1->topLevelItem(0)->text(0), "01/01/2011");
        EXPECT_EQ(window.Label3->text(), "10,00");
        told("8853");
    }
    {
        ANNRA window;
        window.ListCancellableEntries();
        ASSERT_EQ(window.List1->count(), 1);
        EXPECT_TRUE(window.List1->item(0)->text().startsWith("01/01/2011"));
        told("8854");
    }
    {
        STARA window;  // its scan in id order meets the damaged entry first
        // In id order the damaged entry is the first one met, so there is no supplier read before
        // it to show.
        EXPECT_EQ(window.Combo1->count(), 0);
        told("8855");
    }
    {
        // A certification reads its supplier's entries only: another's damage is not met.
        STARA2 window;
        window.Check1->setChecked(true);
        window.text50->setText(QStringLiteral("Verdi & Figli"));
        window.command1->click();
        ASSERT_EQ(documents.size(), 1u);
        EXPECT_TRUE(documents[0][0].join('\n').contains("01/01/2011 Perizia & stima"));
        EXPECT_TRUE(messages->shown.empty());
        window.text50->setText(QStringLiteral("ROSSI & C."));
        window.command1->click();
        // The count is still that of the earlier certification: this print is given up whole,
        // where the lists above keep the rows already read.
        EXPECT_EQ(documents.size(), 1u) << "nothing printed for an entry that cannot be read";
        told("8856");
    }
}

}  // namespace
}  // namespace withholding_tax
