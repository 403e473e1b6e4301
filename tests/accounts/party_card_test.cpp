// The customer and supplier cards VISCLI and visforn.
#include "accounts/windows/party_card_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "accounts/windows/search_picker_window.h"
#include "accounts_fixture.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/record_calls.h"

namespace {

// Returns the rows in the order shown, so comparing the result checks sorting as well as content.
QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

class PartyCardTest : public AccountsTest {
protected:
    // Customers 00051 and 00052 share master 00001 and supplier 00053 sits under 00002, which lets
    // the tests tell a wrong kind from a wrong party. The first customer is built by hand because
    // AddEntry is given no town or payment term, and the card's labels are checked against both.
    void SetUp() override {
        AccountsTest::SetUp();
        core::ChartEntryRecord customer;
        customer.description = "Rossi Mario";
        customer.entryType = "c";
        customer.masterNumber = "00001";
        customer.town = "Milano";
        customer.paymentTerm = "Rimessa diretta a vista";
        ASSERT_EQ(core::store::Add("00051", customer), 0);
        AddEntry("00052", "Rossi Paolo", "c", "00001");
        AddEntry("00053", "Bianchi Srl", "f", "00002");
        // The archive has to be open while Deadline() adds to it. It is closed again before a test
        // creates its card.
        core::store::OpenArchives customerDeadlinesOpen({core::store::Archive::CustomerDeadlines});
        // The ids do not follow the due dates: 00000002 falls due in January, before 00000001 in
        // March, so a list in id order would fail. The row of 00052 has the earliest date of all
        // and would come first if the card did not filter by party.
        Deadline("00000001", "00051", "0012", 100, "20260315", "");
        Deadline("00000002", "00051", "15/B", 30, "20260110", "20260112");
        Deadline("00000003", "00051", "A1", 2500, "20260420", "20260421");
        Deadline("00000004", "00052", "7", 999, "20260101", "");
        customerDeadlinesOpen.Close();
    }

    // A failed ASSERT here leaves only this helper, not the test that called it.
    void Deadline(const QString& id, const QString& party, const QString& number, double amount,
                  const QString& due, const QString& paid) {
        core::CustomerDeadlineRecord deadline;
        deadline.documentNumber = number;
        deadline.documentDate = "20260105";
        deadline.partyCode = party;
        deadline.amount = amount;
        deadline.dueDate = due;
        deadline.paymentDate = paid;
        // The key joins party and due date, as in "00051" + "20260315" = "0005120260315", so its
        // order groups a party's deadlines and sorts them by date.
        deadline.partyDueKey = party + due;
        deadline.kind = "rd";
        ASSERT_EQ(core::store::Add(id, deadline), 0);
    }
};

TEST_F(PartyCardTest, ListsTheDeadlinesOfTheFilterInDueDateOrder) {
    accounts::VISCLI card;
    card.text1->setText("rossi mario");
    card.LoadPartyCard();
    EXPECT_EQ(card.text1->text(), "Rossi Mario");
    EXPECT_EQ(card.Label8->text(), "Milano");
    EXPECT_EQ(card.Label29->text(), "Rimessa diretta a vista");
    // The customer card shows the document number as the number it starts with: "15/B" gives 15,
    // "0012" gives 12 and "A1", which starts with no digit, gives 0. An unpaid row keeps blanks
    // where the payment date would stand.
    const QString paid1 = "15     05/01/2026                  30,00 10/01/2026 12/01/2026  rd";
    const QString open = "12     05/01/2026                 100,00 15/03/2026             rd";
    const QString paid2 = "0      05/01/2026               2.500,00 20/04/2026 21/04/2026  rd";
    EXPECT_EQ(Lines(card.List2), QStringList({paid1, open, paid2}));
    EXPECT_TRUE(card.Label83->isHidden());

    // Option2 leaves the unpaid rows and is the one filter here that shows the total in Label83;
    // Option3 leaves the paid rows and hides it again.
    card.Option2->click();
    EXPECT_EQ(Lines(card.List2), QStringList({open}));
    EXPECT_FALSE(card.Label83->isHidden());
    EXPECT_EQ(card.Label83->text(), "100,00");

    card.Option3->click();
    EXPECT_EQ(Lines(card.List2), QStringList({paid1, paid2}));
    EXPECT_TRUE(card.Label83->isHidden());
}

// The refused name empties the deadline list, but Label1 still shows the party loaded before. The
// beep count stays at 1 after the second step because an empty field returns without beeping.
TEST_F(PartyCardTest, AnotherKindBeepsAndKeepsThePreviousParty) {
    accounts::VISCLI card;
    card.text1->setText("Rossi Mario");
    card.LoadPartyCard();
    card.text1->setText("Bianchi Srl");
    card.LoadPartyCard();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(card.List2->count(), 0);
    EXPECT_EQ(card.Label1->text(), "Rossi Mario");
    card.text1->clear();
    card.LoadPartyCard();
    EXPECT_EQ(beeps, 1) << "an empty field does nothing";
}

TEST_F(PartyCardTest, SupplierCardReadsItsOwnDeadlines) {
    core::store::OpenArchives supplierDeadlinesOpen({core::store::Archive::SupplierDeadlines});
    core::SupplierDeadlineRecord deadline;
    deadline.documentNumber = "FT-2026/0012";
    deadline.documentDate = "20260105";
    deadline.partyCode = "00053";
    deadline.amount = 10;
    deadline.dueDate = "20260205";
    // Written out by hand, since Deadline() builds customer records only; it must agree with
    // partyCode and dueDate above.
    deadline.partyDueKey = "0005320260205";
    deadline.kind = "rb";
    ASSERT_EQ(core::store::Add("00000001", deadline), 0);
    supplierDeadlinesOpen.Close();
    accounts::visforn card;
    card.text1->setText("Bianchi Srl");
    card.LoadPartyCard();
    // Unlike the customer card, this one shows the document number whole, as text.
    EXPECT_EQ(
        Lines(card.List2),
        QStringList(
            {"FT-2026/0012     05/01/2026                  10,00 05/02/2026               rb"}));
}

TEST_F(PartyCardTest, PickerChoiceAndEnterLoadTheCardAtOnce) {
    accounts::VISCLI card;
    // The handler must be in place before F5 is pressed, because it acts on the picker while that
    // key press is still being handled.
    messages->otherDialogs = [](QDialog& dialog) {
        auto& picker = dynamic_cast<accounts::SearchPicker&>(dialog);
        EXPECT_EQ(picker.objectName(), "ricerca2");
        Press(picker.List1, Qt::Key_Return);
    };
    card.text1->setText("rossi p");
    Press(card.text1, Qt::Key_F5);
    EXPECT_EQ(card.Label1->text(), "Rossi Paolo");
    EXPECT_EQ(card.List2->count(), 1);

    // No call to LoadPartyCard here: Enter alone loads the card and rewrites the field with the
    // description as stored.
    card.text1->setText("ROSSI MARIO");
    Press(card.text1, Qt::Key_Return, "\r");
    EXPECT_EQ(card.Label1->text(), "Rossi Mario");
    EXPECT_EQ(card.text1->text(), "Rossi Mario");
}

TEST_F(PartyCardTest, PartyWithoutDeadlinesShowsAZeroTotal) {
    AddEntry("00060", "Neri Luca", "c", "00001");
    accounts::VISCLI card;
    card.text1->setText("Neri Luca");
    card.LoadPartyCard();
    card.Option2->click();
    EXPECT_EQ(card.List2->count(), 0);
    EXPECT_EQ(card.Label83->text(), "0,00");
}

// Two unpaid deadlines within the money type whose total is not: the unpaid list says so and
// shows no figure; the whole list, which shows no total, lists them.
TEST_F(PartyCardTest, ATotalBeyondTheMoneyTypeIsReportedAndNoFigureShown) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    {
        core::store::OpenArchives open({core::store::Archive::CustomerDeadlines});
        // With the 999 already due from 00052, the unpaid total would be 1,000,000,000,000,999,
        // though each amount is accepted by itself.
        Deadline("00000005", "00052", "8", 5e14, "20260201", "");
        Deadline("00000006", "00052", "9", 5e14, "20260301", "");
    }
    accounts::VISCLI card;
    card.text1->setText("Rossi Paolo");
    card.LoadPartyCard();
    // Before an option is clicked the card lists all three rows and adds nothing up, so no message
    // is due yet.
    EXPECT_EQ(card.List2->count(), 3);
    EXPECT_TRUE(messages->shown.empty());
    card.Option2->click();
    EXPECT_EQ(card.List2->count(), 0);
    EXPECT_EQ(card.Label83->text(), "");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.startsWith("Importo fuori limite in \"Scheda cliente\""))
        << messages->shown[0].text.toStdString();
}

}  // namespace
