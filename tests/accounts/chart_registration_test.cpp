// Master and account registration RPC.
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "accounts/windows/chart_registration_window.h"
#include "accounts_fixture.h"
#include "core/records/company_year_records.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"

namespace {

// Drives the registration window as a user would: choose master or account, type a description,
// pick a master from the list and press the button. The tests then read back the stored entry, the
// messages and the id counter. They check how ids, full codes and natures are derived, and that a
// refused or failed save uses up no id. The counter stands at 50 when a test starts, so the first
// id drawn is 00051.
class RpcTest : public AccountsTest {
protected:
    // The mode is set before the text because changing mode empties the description. An empty
    // masterLine leaves the list's selection as it is, so a case can run with no master chosen. If
    // masterLine is not found exactly once the helper ends before the click, but the calling test
    // goes on.
    void Register(accounts::RPC& window, bool master, const QString& description,
                  const QString& masterLine = {}, bool revenues = false) {
        (master ? window.Option1 : window.Option2)->setChecked(true);
        if (revenues) window.Option6->setChecked(true);
        window.text1->setText(description);
        if (!masterLine.isEmpty()) {
            const auto found = window.List1->findItems(masterLine, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            window.List1->setCurrentItem(found.first());
        }
        window.command1Click();
    }
};

TEST_F(RpcTest, FirstMasterAndItsAccountOnANewCompany) {
    accounts::RPC window;
    EXPECT_TRUE(window.Option2->isChecked()) << "opens in account mode";
    // The blanks around the description are dropped before it is stored.
    Register(window, true, "  Spese generali ");
    EXPECT_EQ(messages->texts(), std::vector<QString>{});
    // A master's full code is its own number and five zeros; an account's is its master's number
    // and its own id, as in 0005100052 below.
    const core::ChartEntryRecord master = Entry("00051");
    EXPECT_EQ(master.description, "Spese generali");
    EXPECT_EQ(master.entryType, "m");
    EXPECT_EQ(master.masterNumber, "00051");
    EXPECT_EQ(master.fullCode, "0005100000");
    EXPECT_EQ(master.nature, "c") << "master mode presets Costi";
    EXPECT_EQ(window.List1->count(), 1) << "the new master is listed at once";
    EXPECT_EQ(window.text1->text(), "");

    Register(window, false, "Cancelleria", "Spese generali");
    const core::ChartEntryRecord account = Entry("00052");
    EXPECT_EQ(account.entryType, "cc");
    EXPECT_EQ(account.masterNumber, "00051");
    EXPECT_EQ(account.fullCode, "0005100052");
    EXPECT_EQ(account.nature, "c");
    // Several accounts in a row under the same master.
    window.text1->setText("Postali");
    // The save emptied the text but kept the master selected, so a new description is enough for
    // the next account.
    window.command1Click();
    EXPECT_EQ(Entry("00053").fullCode, "0005100053");
    EXPECT_EQ(CounterValue("conto"), 53);
}

TEST_F(RpcTest, RevenueMasterGivesItsNatureToItsAccounts) {
    // Entries planted this way do not move the counter, so the new account's id is looked up by
    // its description.
    AddEntry("00060", "Vendite", "m", "00060", "r");
    accounts::RPC window;
    ASSERT_EQ(window.List1->count(), 1) << "the masters are listed at load";
    Register(window, false, "Vendite merci", "Vendite");
    // No nature was chosen in the window, so the r can come only from the master.
    const core::ChartEntryRecord account = Entry(IdOf("Vendite merci"));
    EXPECT_EQ(account.nature, "r");
    EXPECT_EQ(account.fullCode, "00060" + IdOf("Vendite merci"));
}

TEST_F(RpcTest, RefusesAndWritesNothing) {
    AddEntry("00060", "Vendite", "m", "00060", "r");
    AddEntry("00061", "Rossi Mario", "c", "00001");
    // ROSSI MARIO matches a customer, so descriptions are compared without regard to case and
    // across entry types, not just among masters and accounts.
    struct Case {
        const char* name;
        bool master;
        const char* description;
        const char* masterLine;
        const char* message;
    } cases[] = {
        {"blank", true, "   ", "", "Non è stata inserita nessuna descrizione"},
        {"duplicate", true, "Vendite", "", "Descrizione già registrata"},
        {"duplicate with a leading blank", true, " Vendite", "", "Descrizione già registrata"},
        {"duplicate in other letters", false, "ROSSI MARIO", "Vendite", "Descrizione già registrata"},
        {"no master chosen", false, "Nuovo conto", "", "Non è stato associato nessun mastro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that no selection in the list is carried over from the
        // one before.
        accounts::RPC window;
        messages->shown.clear();
        Register(window, c.master, QString::fromUtf8(c.description), QString::fromUtf8(c.masterLine));
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages->shown[0].title, "Errore");
        EXPECT_EQ(CounterValue("conto"), 50) << "no counter value spent";
    }
}

TEST_F(RpcTest, AMasterGoneSinceTheListWasFilledIsRefusedBeforeAnIdIsDrawn) {
    AddEntry("00060", "Vendite", "m", "00060", "r");
    accounts::RPC window;
    // The list was filled when the window loaded and still shows the master, so the save has to
    // look for it again in the archive.
    ASSERT_EQ(core::store::Remove<core::ChartEntryRecord>("00060"), 0);
    Register(window, false, "Vendite merci", "Vendite");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "Il mastro selezionato non è più presente nel piano dei conti");
    EXPECT_EQ(IdOf("Vendite merci"), "");
    EXPECT_EQ(CounterValue("conto"), 50);
    EXPECT_EQ(window.text1->text(), "Vendite merci");
}

TEST_F(RpcTest, ATakenIdIsSkippedAndAFailedWriteKeepsTheDescriptionAndTheList) {
    AddEntry("00051", "Occupato", "cc", "00099", "c");  // the id the counter gives next
    accounts::RPC window;
    // Id 00051 is drawn and found taken, so 00052 is used and the counter ends at 52.
    Register(window, true, "Nuovo mastro");
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(IdOf("Nuovo mastro"), "00052");

    {
        // The fault lasts for this block only. The counter is still 52 afterwards, so the failed
        // save has used up no id.
        isam::testing::WriteFault fault(1, isam::kFailed);
        Register(window, true, "Altro mastro");
    }
    ASSERT_EQ(messages->shown.size(), 1u) << "the archive error";
    EXPECT_EQ(window.text1->text(), "Altro mastro");
    EXPECT_EQ(window.List1->count(), 1);
    EXPECT_EQ(CounterValue("conto"), 52);
}

TEST_F(RpcTest, SwitchingModeEmptiesTheDescription) {
    accounts::RPC window;
    window.text1->setText("abc");
    // The window opens in account mode, so this is a real change. Master mode presets a nature;
    // account mode clears both options, since an account takes its master's.
    window.Option1->setChecked(true);
    EXPECT_EQ(window.text1->text(), "");
    EXPECT_TRUE(window.Option5->isChecked());
    window.text1->setText("abc");
    window.Option2->setChecked(true);
    EXPECT_EQ(window.text1->text(), "");
    EXPECT_FALSE(window.Option5->isChecked());
    EXPECT_FALSE(window.Option6->isChecked());
}

}  // namespace
