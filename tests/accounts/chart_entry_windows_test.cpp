// Change (VARPC) and view (vispc) of masters and accounts.
#include <QLabel>
#include <QLineEdit>

#include "accounts/windows/chart_entry_change_window.h"
#include "accounts/windows/chart_entry_view_window.h"
#include "accounts_fixture.h"
#include "core/records/codec.h"
#include "core/records/company_year_records.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"

namespace {

// Gives both windows a revenue master with one account ("r"), a cost master without accounts
// ("c"), and a customer, which neither window may accept as a master or account.
class ChartEntryWindowsTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        AddEntry("00051", "Vendite", "m", "00051", "r");
        AddEntry("00052", "Vendite merci", "cc", "00051", "r");
        AddEntry("00053", "Spese", "m", "00053", "c");
        AddEntry("00054", "Rossi Mario", "c", "00001");
    }
};

TEST_F(ChartEntryWindowsTest, ChangeRewritesOnlyTheDescription) {
    core::ChartEntryRecord before = Entry("00052");
    // Gives a field that the test never enters in the window a value of its own, so that a save
    // rebuilding the record from the window's fields would lose it and be noticed.
    before.reservedAmount1 = 12.5;
    ASSERT_EQ(core::store::Rewrite("00052", before), 0);

    accounts::VARPC window;
    // Typed in small letters on purpose: the lookup must still find "Vendite merci".
    window.text7->setText("vendite merci");
    window.text7LostFocus();
    EXPECT_EQ(window.loadedId(), "00052");
    window.text1->setText(" Merci vendute ");
    window.command1Click();
    EXPECT_TRUE(messages->shown.empty());
    core::ChartEntryRecord after = Entry("00052");
    EXPECT_EQ(after.description, "Merci vendute") << "stored without the blanks at its ends";
    // With the description made equal again, comparing the encoded records covers all other stored
    // fields at once.
    after.description = before.description;
    EXPECT_EQ(core::records::Encode(after), core::records::Encode(before));
    EXPECT_EQ(window.text7->text(), "");
    EXPECT_EQ(window.text1->text(), "");
    EXPECT_EQ(window.loadedId(), "") << "a save forgets the entry";
}

// "Vendite" belongs to another entry and is refused, while "SPESE" matches only the entry being
// changed and is saved.
TEST_F(ChartEntryWindowsTest, ChangeOfCapitalsOnlyIsSavedAndADuplicateRefused) {
    accounts::VARPC window;
    window.text7->setText("Spese");
    window.text7LostFocus();
    window.text1->setText("Vendite");
    window.command1Click();
    ASSERT_EQ(messages->texts(), std::vector<QString>{"Descrizione già registrata"});
    EXPECT_EQ(Entry("00053").description, "Spese");
    EXPECT_EQ(window.text1->text(), "Vendite") << "the typed text stays";

    window.text1->setText("SPESE");
    // The entry is not looked up again: a refused save keeps it loaded, unlike a successful one.
    window.command1Click();
    EXPECT_EQ(Entry("00053").description, "SPESE");
}

TEST_F(ChartEntryWindowsTest, ChangeRefusesWhatIsNoMasterOrAccount) {
    accounts::VARPC window;
    // A master found first, then a customer typed: the master is forgotten.
    window.text7->setText("Spese");
    window.text7LostFocus();
    window.text7->setText("Rossi Mario");
    window.text7LostFocus();
    EXPECT_EQ(beeps, 1);
    // The failed lookup must clear the id, or the save below would rename "Spese" while the field
    // shows the customer.
    EXPECT_EQ(window.loadedId(), "");
    window.text1->setText("Nuovo nome");
    window.command1Click();
    EXPECT_EQ(messages->texts(),
              std::vector<QString>{"Non è stato scelto nessun mastro o conto da variare"});
    EXPECT_EQ(Entry("00054").description, "Rossi Mario");
    EXPECT_EQ(Entry("00053").description, "Spese");

    // Deleted between the lookup and the save.
    messages->shown.clear();
    window.text7->setText("Spese");
    window.text7LostFocus();
    ASSERT_EQ(core::store::Remove<core::ChartEntryRecord>("00053"), 0);
    // text1 still holds "Nuovo nome" from the refused save, so this attempt gets past the
    // description check and reaches the missing entry.
    window.command1Click();
    EXPECT_EQ(messages->texts(),
              std::vector<QString>{"Il mastro o conto scelto non è più presente nel piano dei conti"});
    EXPECT_FALSE(HasEntry("00053"));

    messages->shown.clear();
    // Blanks alone count as no description.
    window.text1->setText("  ");
    window.command1Click();
    EXPECT_EQ(messages->texts(), std::vector<QString>{"Non è stata inserita la descrizione"});
}

// The nature "r" is shown as "Ricavi" and "c" as "Costi". Both the button and leaving the field
// fill the labels. The master's name appears for an account, while for a master the label is
// empty.
TEST_F(ChartEntryWindowsTest, ViewShowsNatureAndMaster) {
    accounts::vispc window;
    window.text7->setText("Vendite merci");
    window.command1Click();
    EXPECT_EQ(window.Label1->text(), "Ricavi");
    EXPECT_EQ(window.Label3->text(), "Mastro: Vendite");
    window.text7->setText("Spese");
    window.text7LostFocus();
    EXPECT_EQ(window.Label1->text(), "Costi");
    EXPECT_EQ(window.Label3->text(), "");
    window.text7->setText("Rossi Mario");
    window.command1Click();
    // A customer is answered with a beep, and the labels are left alone.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(window.Label1->text(), "Costi") << "the labels keep the last entry";
    window.text7->clear();
    window.command1Click();
    EXPECT_EQ(beeps, 1) << "an empty field does nothing";
}

}  // namespace
