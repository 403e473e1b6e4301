// Deletion of a chart entry (anpc, anpc1).
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "accounts/chart_deletion.h"
#include "accounts/windows/chart_entry_deletion_window.h"
#include "accounts/windows/registered_windows.h"
#include "accounts/windows/search_picker_window.h"
#include "accounts_fixture.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "main_window/window_registry.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/write_faults.h"

namespace {

// Drives the deletion window against a small chart in which nearly every entry stands for one
// reason to refuse or allow a deletion. "Spese" is a master with three accounts under it (00049,
// 00052, 00056), "Vuoto" a master with none, and the last two kinds are a customer (type "c") and
// a supplier (type "f"). A master carries its own id as master number. Tests that need a register
// row or a deadline add it themselves, so the chart alone blocks just "Predefinito" and "Spese".
class AnpcTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // anpc opens its confirmation anpc1 by name, handing it the entry.
        main_window::ClearWindowRegistry();
        accounts::RegisterWindows();
        AddEntry("00049", "Predefinito", "cc", "00051", "c");
        AddEntry("00051", "Spese", "m", "00051", "c");
        AddEntry("00052", "Cancelleria", "cc", "00051", "c");
        AddEntry("00053", "Vuoto", "m", "00053", "r");
        AddEntry("00054", "Rossi Mario", "c", "00001");
        AddEntry("00055", "Bianchi Srl", "f", "00002");
        AddEntry("00056", "Usato", "cc", "00051", "c");
    }

    void TearDown() override {
        // The registry outlives a single test, so it is emptied here as well as before
        // registering.
        main_window::ClearWindowRegistry();
        AccountsTest::TearDown();
    }

    // "&Elimina" on the description; the confirmation answered with OK or "&Annulla".
    int Delete(const QString& description, bool confirm = true) {
        // Returns how many confirmations were opened: 0 means the window refused before asking, 1
        // that the question was reached, whatever the answer.
        confirmations_ = 0;
        messages->otherDialogs = [&](QDialog& dialog) {
            // A cast to a reference throws when the dialog is of another type, so an unexpected
            // dialog fails the test instead of being clicked through.
            auto& confirmation = dynamic_cast<accounts::anpc1&>(dialog);
            ++confirmations_;
            EXPECT_EQ(confirmation.Label2->text(), description);
            (confirm ? confirmation.command1 : confirmation.Command2)->click();
        };
        accounts::anpc window;
        window.text1->setText(description);
        window.command1Click();
        return confirmations_;
    }

    // A member rather than a local, because the dialog handler raises it while Delete is still
    // inside command1Click.
    int confirmations_ = 0;
};

// Each refusal must come before the confirmation, show exactly one message and leave the entry in
// the chart.
TEST_F(AnpcTest, Refusals) {
    // One purchase row blocks two entries: the account "Usato" through accountId and the supplier
    // "Bianchi Srl" through supplierId. The sales row below does the same for the customer "Rossi
    // Mario".
    core::PurchaseVatRowRecord row;
    row.accountId = "00056";
    row.supplierId = "00055";
    core::store::OpenArchives purchaseVatOpen({core::store::Archive::PurchaseVat});
    ASSERT_EQ(core::store::Add(" 1", row), 0);
    // The register is open just for the insertion and closed again before any deletion is tried.
    purchaseVatOpen.Close();
    core::SalesVatRowRecord sale;
    sale.customerId = "00054";
    core::store::OpenArchives salesVatOpen({core::store::Archive::SalesVat});
    ASSERT_EQ(core::store::Add(" 1", sale), 0);
    salesVatOpen.Close();

    struct Case {
        const char* description;
        const char* message;
    } cases[] = {
        {"Predefinito", "Un conto predefinito non può essere annullato"},
        {"Spese", "Non può essere annullato - Risultano registrati conti associati"},
        {"Usato", "Non può essere annullato - Risultano effettuate delle registrazioni"},
        {"Bianchi Srl", "Non può essere annullato - Risultano effettuate delle registrazioni"},
        {"Rossi Mario", "Non può essere annullato - Risultano effettuate delle registrazioni"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // The recorder gathers messages across cases, so it is emptied for the comparison with a
        // single text.
        messages->shown.clear();
        EXPECT_EQ(Delete(QString::fromUtf8(c.description)), 0);
        EXPECT_EQ(messages->texts(), std::vector<QString>{QString::fromUtf8(c.message)});
        EXPECT_NE(IdOf(QString::fromUtf8(c.description)), "");
    }
}

// The steps build on each other: "Spese" can be deleted only after its three accounts have gone,
// so their order matters.
TEST_F(AnpcTest, DeletesAfterConfirmationOnly) {
    EXPECT_EQ(Delete("Vuoto", false), 1);
    EXPECT_TRUE(HasEntry("00053")) << "Annulla deletes nothing";
    EXPECT_EQ(Delete("Vuoto"), 1);
    EXPECT_FALSE(HasEntry("00053")) << "the last master of the order, without accounts";
    // A master can go once its accounts are gone.
    EXPECT_EQ(Delete("Cancelleria"), 1);
    EXPECT_EQ(Delete("Usato"), 1);
    // "Predefinito" is the third account under "Spese". The window refuses to delete it, so it is
    // removed straight from the store.
    ASSERT_EQ(core::store::Remove<core::ChartEntryRecord>("00049"), 0);
    EXPECT_EQ(Delete("Spese"), 1);
    EXPECT_FALSE(HasEntry("00051"));
    // A customer with deadlines but no sales line.
    core::CustomerDeadlineRecord deadline;
    // The deadline names the customer 00054, yet the deletion goes through without a message: in
    // Refusals it was the sales row that blocked the same customer.
    deadline.partyCode = "00054";
    deadline.partyDueKey = "0005420260101";
    core::store::OpenArchives customerDeadlinesOpen({core::store::Archive::CustomerDeadlines});
    ASSERT_EQ(core::store::Add("00000001", deadline), 0);
    customerDeadlinesOpen.Close();
    EXPECT_EQ(Delete("Rossi Mario"), 1);
    EXPECT_FALSE(HasEntry("00054"));
    EXPECT_TRUE(messages->shown.empty());
}

// F5 opens the search picker on the typed text. Leaving it with Escape empties the field and
// beeps; choosing with Return runs the refusal check immediately, without a click on the delete
// button.
TEST_F(AnpcTest, PickerChoiceIsCheckedAtOnce) {
    accounts::anpc window;
    messages->otherDialogs = [](QDialog& dialog) {
        Press(dynamic_cast<accounts::SearchPicker&>(dialog).List1, Qt::Key_Escape);
    };
    window.text1->setText("Pred");
    Press(window.text1, Qt::Key_F5);
    EXPECT_EQ(window.text1->text(), "");
    EXPECT_EQ(beeps, 1) << "cancelling the picker finds nothing";

    messages->otherDialogs = [](QDialog& dialog) {
        Press(dynamic_cast<accounts::SearchPicker&>(dialog).List1, Qt::Key_Return);
    };
    window.text1->setText("Predefinito");
    Press(window.text1, Qt::Key_F5);
    EXPECT_EQ(window.text1->text(), "Predefinito");
    EXPECT_EQ(messages->texts(), std::vector<QString>{"Un conto predefinito non può essere annullato"});
}

// Leaving the field runs the checks as well: an unknown description beeps, a predefined account
// shows its message.
TEST_F(AnpcTest, EntryCheckAndEmptyField) {
    accounts::anpc window;
    window.text1->setText("Nessuno");
    window.text1LostFocus();
    EXPECT_EQ(beeps, 1);
    window.text1->setText("Predefinito");
    window.text1LostFocus();
    EXPECT_EQ(messages->texts(), std::vector<QString>{"Un conto predefinito non può essere annullato"});
    window.text1->setText("Nessuno");
    window.command1Click();
    // The one message counted here is still that of "Predefinito" above.
    EXPECT_EQ(messages->shown.size(), 1u) << "an unknown description: nothing happens";
    window.text1->clear();
    window.command1Click();
    // With an empty field the button must not end the window as accepted, nor open a confirmation.
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(AnpcTest, TheDeletionIsWholeOrAbsent) {
    // The first lambda tells whether the deletion went through; the second runs after a failed
    // attempt. Its message list is emptied each time so that the next failure is again counted as
    // one. The check after the call shows that the entry does go once no write fails.
    FailEachWrite(
        2,  // the deletion and the commit
        [] { return accounts::DeleteChartEntry("00053") == accounts::ChartDeletion::Deleted; },
        [&] {
            EXPECT_TRUE(HasEntry("00053"));
            EXPECT_EQ(messages->shown.size(), 1u) << "the archive error, once";
            messages->shown.clear();
        });
    EXPECT_FALSE(HasEntry("00053"));
}

// The window's first checks pass in both cases, and the conflicting record is written while the
// confirmation is open. A deletion relying on the first checks would leave an account without its
// master, or a purchase line without its account.
TEST_F(AnpcTest, TheChecksAreMadeAgainAtTheConfirmation) {
    // Between the checks and the confirmation, another workstation registers an account under
    // the master "Vuoto", then a purchase line naming the account "Cancelleria".
    OwnHandle otherChart(core::YearArchiveName("pc"));
    ASSERT_EQ(otherChart.status(), 0);
    core::ChartEntryRecord account;
    account.description = "Nuovo conto";
    account.entryType = "cc";
    account.masterNumber = "00053";
    // Named function objects, since the cases below hold references to them and call them from
    // within the loop.
    const std::function<void()> registerAccount = [&] {
        ASSERT_EQ(core::store::Add("00057", account, otherChart), 0);
    };
    const std::function<void()> registerLine = [] {
        OwnHandle otherRegister(core::YearArchiveName("ia"));
        ASSERT_EQ(otherRegister.status(), 0);
        core::PurchaseVatRowRecord row;
        row.accountId = "00052";
        ASSERT_EQ(core::store::Add(" 9", row, otherRegister), 0);
        // Opened and closed inside the function, so the line is complete in the register before OK
        // is clicked.
        otherRegister.Close(0);
    };
    const struct {
        const char* description;
        const std::function<void()>& meanwhile;
        const char* message;
    } cases[] = {
        {"Vuoto", registerAccount, "Non può essere annullato - Risultano registrati conti associati"},
        {"Cancelleria", registerLine,
         "Non può essere annullato - Risultano effettuate delle registrazioni"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        messages->shown.clear();
        // -1 is no dialog result, so a confirmation that was never opened cannot pass for
        // Rejected, which is 0.
        int answer = -1;
        messages->otherDialogs = [&](QDialog& dialog) {
            c.meanwhile();
            auto& confirmation = dynamic_cast<accounts::anpc1&>(dialog);
            confirmation.command1->click();
            // Read inside the handler, while the confirmation surely still exists.
            answer = confirmation.result();
        };
        accounts::anpc window;
        window.text1->setText(QString::fromUtf8(c.description));
        window.command1Click();
        EXPECT_EQ(messages->texts(), std::vector<QString>{QString::fromUtf8(c.message)});
        EXPECT_EQ(answer, QDialog::Rejected);
        EXPECT_NE(IdOf(QString::fromUtf8(c.description)), "") << "nothing deleted";
    }
    otherChart.Close(0);
}

}  // namespace
