// The view of the entries between two dates and the cancellation of one entry.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "core/message_window.h"
#include "isam/fault_hook.h"
#include "platform/masked_edit.h"
#include "withholding_fixture.h"
#include "withholding_tax/annra.h"
#include "withholding_tax/entry_operations.h"
#include "withholding_tax/visra.h"

namespace withholding {
namespace {

class ListsTest : public WithholdingTest {
protected:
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
    window.text1->setText(QStringLiteral("01/01/2012"));
    TabFrom(window.text1, window.text2);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window.text1);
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
    ASSERT_EQ(window.List1->count(), 2);
    const QString line = window.List1->item(0)->text();
    EXPECT_EQ(line, "15/03/2011 ROSSI & C." + QString(27, ' ') + "246,91" + QString(30, ' ') +
                        "00000001");

    window.command1->click();  // nothing selected
    EXPECT_TRUE(messages->shown.empty());
    window.List1->setCurrentRow(0);
    messages->answers = {core::kAnswerNo};
    window.command1->click();
    EXPECT_EQ(EntryIds(), (QStringList{"00000001", "00000002", "00000003"}));
    window.command1->click();  // Yes
    EXPECT_EQ(messages->shown.back().text, "Cancellare la registrazione selezionata?");
    EXPECT_EQ(messages->shown.back().style, core::kStyleQuestionNoDefault);
    EXPECT_EQ(EntryIds(), (QStringList{"00000002", "00000003"}));
    ASSERT_EQ(window.List1->count(), 1);
    EXPECT_TRUE(window.List1->item(0)->text().endsWith("00000003"));
    EXPECT_EQ(messages->shown.size(), 2u);
    Press(&window, Qt::Key_Escape);  // only "&Annulla" closes it
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ListsTest, ACancellationOfAnIdThatIsNotAnEntryDoesNothing) {
    for (const char* id : {"00000009", "0000001", "abcdefgh", ""})
        EXPECT_EQ(CancelEntry(QString::fromLatin1(id)), CancelResult::Gone) << id;
    EXPECT_EQ(EntryIds().size(), 3);
    {
        isam::testing::WriteFault fault(1, isam::kFailed);
        EXPECT_EQ(CancelEntry("00000001"), CancelResult::Failed);
    }
    EXPECT_EQ(EntryIds().size(), 3);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.contains("ritenute acconto"));
    EXPECT_TRUE(messages->shown[0].text.contains("Posizione:  8539")) << messages->shown[0].text.toStdString();
}

}  // namespace
}  // namespace withholding
