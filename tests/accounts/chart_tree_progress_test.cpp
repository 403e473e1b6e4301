// The chart tree LISTAPC and the named counters window PROGRES.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "accounts/protocol_counter.h"
#include "accounts/windows/accounting_progress_window.h"
#include "accounts/windows/chart_tree_window.h"
#include "accounts_fixture.h"
#include "core/records/company_year_records.h"
#include "core/store/archive_list.h"
#include "isam/isam.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/write_faults.h"

namespace {

// Covers two windows. The chart tree is read through its nodes, found by key and listed by their
// children's texts, after entries have been planted out of order; a null node gives an empty list.
// The counters window is driven through its two buttons and the stored counter is read back: the
// first button must open the change before the second saves it. A failed save must leave both the
// stored number and the typed one as they were.
QStringList Children(QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i) texts << node->child(i)->text(0);
    return texts;
}

using ListapcTest = AccountsTest;

TEST_F(ListapcTest, RevenuesAndCostsWithTheirMastersAndAccounts) {
    AddEntry("00051", "Spese", "m", "00051", "c");
    AddEntry("00052", "Zeta costi", "cc", "00051", "c");
    AddEntry("00053", "Alfa costi", "cc", "00051", "c");
    AddEntry("00054", "Vendite", "m", "00054", "r");
    AddEntry("00055", "Merci", "cc", "00054", "r");
    AddEntry("00056", "Orfano", "cc", "00099", "c");
    AddEntry("00057", "Altro", "m", "00057", "c");
    AddEntry("00058", "Rossi Mario", "c", "00001");
    accounts::LISTAPC window;
    // Nodes are found by key: a master's is x and its number, an account's is x and its full code,
    // so Alfa costi is x0005100053.
    QTreeWidgetItem* root = window.node("piano");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Piano dei conti");
    EXPECT_FALSE(root->isExpanded());
    EXPECT_EQ(Children(root), QStringList({"Ricavi", "Costi"}));
    // Siblings are sorted by description, not by id: Altro is 00057 and Spese 00051. A master
    // without accounts is listed too.
    EXPECT_EQ(Children(window.node("costi")), QStringList({"Altro", "Spese"}));
    EXPECT_EQ(Children(window.node("ricavi")), QStringList({"Vendite"}));
    EXPECT_EQ(Children(window.node("x00051")), QStringList({"Alfa costi", "Zeta costi"}));
    EXPECT_EQ(Children(window.node("x00054")), QStringList({"Merci"}));
    EXPECT_EQ(window.node("x0009900056"), nullptr) << "an account without its master is left out";

    window.TreeView1NodeClick(window.node("x0005100053"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Alfa costi");
}

TEST_F(ListapcTest, EmptyChartShowsTheRootAndItsHalves) {
    accounts::LISTAPC window;
    EXPECT_EQ(window.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(Children(window.node("piano")), QStringList({"Ricavi", "Costi"}));
    EXPECT_EQ(Children(window.node("costi")), QStringList());
}

using ProgresTest = AccountsTest;

TEST_F(ProgresTest, ShowsTheCountersAndWritesTheProtocolOnlyAfterVariazione) {
    SetCounter("prot1", 17, "xx");
    // The month shown comes from the counter's text, not its value: 03 gives Marzo and an empty
    // text an empty label.
    SetCounter("regia1", 0, "03");
    SetCounter("regiv1", 0, "");
    {
        accounts::PROGRES window;
        EXPECT_EQ(window.findChild<QLineEdit*>("nprot_1"), window.nprot) << "element 1 of its array";
        EXPECT_EQ(window.findChild<QLabel*>("ria_1"), window.ria);
        EXPECT_EQ(window.findChild<QLabel*>("riv_1"), window.riv);
        EXPECT_EQ(window.nprot->text(), "17");
        EXPECT_TRUE(window.nprot->isReadOnly());
        EXPECT_EQ(window.ria->text(), "Marzo");
        EXPECT_EQ(window.riv->text(), "");
        // A read-only QLineEdit still takes setText, so the click that follows shows that the save
        // itself depends on Variazione.
        window.nprot->setText("99");
        window.command2Click();
        EXPECT_EQ(CounterValue("prot1"), 17) << "OK without Variazione writes nothing";
    }
    // The comma is the decimal mark and halves go to the even number: 2,5 gives 2 and 3,5 gives 4.
    // With a dot, 2.5 gives 2 and not 25, so the dot is not dropped as a thousands mark. Each
    // result differs from the number stored just before it, so a save that wrote nothing would
    // show.
    const struct {
        const char* typed;
        int written;
    } cases[] = {{"25", 25}, {"2,5", 2}, {"3,5", 4}, {"2.5", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        accounts::PROGRES window;
        window.command1Click();
        EXPECT_FALSE(window.command1->isEnabled());
        EXPECT_FALSE(window.nprot->isReadOnly());
        window.nprot->setText(c.typed);
        window.command2Click();
        EXPECT_EQ(CounterValue("prot1"), c.written);
    }
    core::CounterRecord protocol;
    ASSERT_EQ(ReadById("prot1", protocol), 0);
    EXPECT_EQ(protocol.counterText, "xx") << "the text of the counter is kept";
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ProgresTest, TheProtocolIsWrittenWholeOrNotAtAllAndTheWindowKeepsTheNumberTyped) {
    SetCounter("prot1", 17, "xx");
    // After each failed run the number is still 17 and one message has been shown; it is cleared
    // so that the next failure is counted alone.
    FailEachWrite(
        2,  // the counter and the commit
        [] { return accounts::ChangeLastProtocol(25); },
        [&] {
            EXPECT_EQ(CounterValue("prot1"), 17);
            EXPECT_EQ(messages->shown.size(), 1u);
            messages->shown.clear();
        });
    EXPECT_EQ(CounterValue("prot1"), 25);

    // Raised by a purchase invoice on another workstation while the window is open: the text
    // kept is the one stored at the save.
    accounts::PROGRES window;
    // Shown because the checks below tell a window kept open from a closed one by isVisible().
    window.show();
    window.command1Click();
    SetCounter("prot1", 30, "yy");
    window.nprot->setText("40");
    {
        isam::testing::WriteFault fault(1, isam::kFailed);
        window.command2Click();
    }
    EXPECT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.nprot->text(), "40");
    EXPECT_EQ(CounterValue("prot1"), 30);
    // The failure left the window in change mode, so a second OK saves without another Variazione.
    // The 40 typed replaces the 30 stored meanwhile, while the text stays yy and does not go back
    // to the xx that was there when the window opened.
    window.command2Click();
    EXPECT_FALSE(window.isVisible());
    core::CounterRecord protocol;
    ASSERT_EQ(ReadById("prot1", protocol), 0);
    EXPECT_EQ(protocol.counterValue, 40);
    EXPECT_EQ(protocol.counterText, "yy");
}

}  // namespace
