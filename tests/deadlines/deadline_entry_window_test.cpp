// The deadline entry windows REGSCA and REGSCA2 and their save.
#include "deadlines/windows/deadline_entry_window.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/archive_status.h"
#include "core/dates.h"
#include "core/record_lock_wait.h"
#include "core/session.h"
#include "core/store/record_locks.h"
#include "core/windows/date_field.h"
#include "core/windows/window_runtime.h"
#include "deadlines/manual_deadline.h"
#include "deadlines/new_deadline_proposal.h"
#include "deadlines_fixture.h"
#include "main_window/window_registry.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"
#include "support/fixtures/own_handle.h"

namespace deadlines {
namespace {

// Registers one party for each side and starts the counters at different values, 9 for customers
// and 20 for suppliers, so an id also shows which counter it was drawn from.
class RegscaTest : public DeadlinesTest {
protected:
    void SetUp() override {
        DeadlinesTest::SetUp();
        AddParty("00042", "Rossi Mario", "c");
        AddParty("00043", "Bianchi Srl", "f");
        SetCounter("scaclird", 9);
        SetCounter("scafornrd", 20);
    }
    // Types a whole entry without moving the focus. The number goes into the field of the side
    // chosen at that moment, so a test must click Option2 before it calls this for a supplier.
    static void Fill(DeadlineEntryForm& form, const QString& party, const QString& number,
                     const QString& date, const QString& amount, const QString& due) {
        form.text1->setText(party);
        if (form.Option1->isChecked()) form.Text2->setText(number);
        else form.Text2F->setText(number);
        // "MASK" stands for the year preset of the open year.
        const auto date_ = [](const QString& text) { return text == "MASK" ? core::gYearDateMask : text; };
        form.text3->setText(date_(date));
        form.text4->setText(amount);
        form.Text5->setText(date_(due));
    }
};

// Follows one entry from the fields to the record and then stores a second from the same window,
// which shows what the save empties and what it keeps.
TEST_F(RegscaTest, ACustomerDeadlineIsStoredWithItsNineFieldsAndTheWindowEmptiesItself) {
    REGSCA window;
    window.Option4->click();
    Fill(window, "Rossi Mario", "42", "15/03/2026", "1234,5", "30/04/2026");
    window.command1->click();
    EXPECT_TRUE(messages->shown.empty());
    const std::vector<Deadline> stored = Stored(DeadlineSide::Customers);
    ASSERT_EQ(stored.size(), 1u);
    const Deadline& d = stored[0];
    // The counter's 9 goes up to 10, which becomes the id, filled with zeros to eight digits.
    EXPECT_EQ(d.id, "00000010");
    // A customer's number is filled with zeros to five digits: "42" typed, "00042" stored. A
    // supplier's is kept as typed.
    EXPECT_EQ(d.documentNumber, "00042");
    EXPECT_EQ(d.documentDate, "20260315");
    EXPECT_EQ(d.partyCode, "00042");
    EXPECT_DOUBLE_EQ(d.amount, 1234.5);
    EXPECT_EQ(d.dueDate, "20260430");
    EXPECT_EQ(d.paymentDate, "");
    // Party code followed by due date, "00042" and "20260430".
    EXPECT_EQ(d.partyDueKey, "0004220260430");
    EXPECT_EQ(d.kind, "rb");
    EXPECT_EQ(d.paymentMovementId, "");
    EXPECT_EQ(CounterValue("scaclird"), 10);
    for (const QString& text : {window.text1->text(), window.Text2->text(), window.Text2F->text(),
                                window.text4->text()})
        EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(window.Option1->isChecked());
    EXPECT_TRUE(window.Option4->isChecked()) << "the next deadline is of the same kind";

    // Starts from the emptied fields, so everything is typed again except the kind, which the save
    // leaves at Option4.
    Fill(window, "Rossi Mario", "43", "15/03/2026", "-10", "30/05/2026");
    window.command1->click();
    ASSERT_EQ(Stored(DeadlineSide::Customers).size(), 2u);
    EXPECT_EQ(Stored(DeadlineSide::Customers)[1].id, "00000011");
    EXPECT_DOUBLE_EQ(Stored(DeadlineSide::Customers)[1].amount, -10) << "a negative amount is kept";
}

TEST_F(RegscaTest, ASupplierDeadlineKeepsItsNumberAsTypedEvenEmpty) {
    REGSCA window;
    // Choosing suppliers swaps the two number fields, and Fill looks at this choice to decide
    // which one to write.
    window.Option2->click();
    EXPECT_EQ(window.Label1->text(), "Fornitore:");
    EXPECT_TRUE(window.Text2->isHidden());
    EXPECT_FALSE(window.Text2F->isHidden());
    // An empty number is a valid entry for a supplier, while a customer's entry is refused without
    // one.
    Fill(window, "Bianchi Srl", "", "01/02/2026", "50", "01/03/2026");
    window.command1->click();
    Fill(window, "Bianchi Srl", "FT 12/A", "01/02/2026", "50", "01/04/2026");
    window.command1->click();
    const std::vector<Deadline> stored = Stored(DeadlineSide::Suppliers);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].documentNumber, "");
    EXPECT_EQ(stored[1].documentNumber, "FT 12/A");
    // The second id drawn from a counter that started at 20: the first deadline took 21.
    EXPECT_EQ(stored[1].id, "00000022");
    EXPECT_EQ(stored[1].kind, "rd");
    EXPECT_TRUE(Stored(DeadlineSide::Customers).empty());
}

// Most cases leave later fields wrong too, so the one message shown tells which check comes first.
// With no party, for example, the dates and the amount are missing as well, and still only the
// party is reported.
TEST_F(RegscaTest, TheChecksRefuseInTheirOrderAndWriteNothing) {
    // One refused entry: the side, the five texts for Fill, the message expected and the name of
    // the field that must have the focus afterwards.
    struct Case {
        const char* what;
        bool suppliers;
        const char *party, *number, *date, *amount, *due;
        const char* message;  // "" for a beep only
        const char* field;
    };
    const Case cases[] = {
        {"no party (suppliers too)", true, "", "1", "", "", "", "NON E' STATO INSERITO IL CLIENTE", "text1"},
        {"number 0", false, "Rossi Mario", "0", "", "", "", "NON E' STATO INSERITO IL NUMERO DELLA FATTURA", "Text2"},
        {"both dates missing", false, "Rossi Mario", "1", "MASK", "10", "", "NON E' STATA INSERITA LA DATA DELLA FATTURA", "text3"},
        {"amount 0", false, "Rossi Mario", "1", "01/01/2026", "0", "MASK", "NON E' STATO INSERITO L'IMPORTO", "text4"},
        {"due date is the year mask", false, "Rossi Mario", "1", "01/01/2026", "10", "MASK", "NON E' STATA INSERITA LA DATA DELLA SCADENZA", "Text5"},
        {"a date that is no date", false, "Rossi Mario", "1", "01/01/2026", "10", "31/02/2026", "La data inserita non è valida", "Text5"},
        {"a supplier as customer", false, "Bianchi Srl", "1", "01/01/2026", "10", "01/02/2026", "", "text1"},
        {"a party not in the accounts::chart", true, "Nessuno", "1", "01/01/2026", "10", "01/02/2026", "", "text1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for every case, so that no text, option or focus is left over from the one
        // before.
        REGSCA window;
        window.show();
        // QApplication::focusWidget answers only for the active window, and the test reads it
        // below.
        QApplication::setActiveWindow(&window);
        if (c.suppliers) window.Option2->click();
        Fill(window, c.party, c.number, c.date, c.amount, c.due);
        messages->shown.clear();
        const int beepsBefore = beeps;
        window.command1->click();
        // Handles events still waiting, so the focus is read after any pending move has taken
        // place.
        QApplication::processEvents();
        // Looks at the first character: an empty string begins with its terminator, which marks
        // the cases that only beep.
        if (*c.message) {
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->shown[0].text, c.message);
            EXPECT_EQ(messages->shown[0].style, 48);
            EXPECT_EQ(messages->shown[0].title, "Errore");
        } else {
            EXPECT_TRUE(messages->shown.empty());
        }
        EXPECT_EQ(beeps, beepsBefore + (*c.message ? 2 : 1)) << "the message window beeps too";
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.field);
    }
    EXPECT_TRUE(Stored(DeadlineSide::Customers).empty());
    EXPECT_TRUE(Stored(DeadlineSide::Suppliers).empty());
    // A refused entry must not use up a number, or the ids would have gaps.
    EXPECT_EQ(CounterValue("scaclird"), 9);
}

TEST_F(RegscaTest, ACounterLockedElsewhereIsToldAndNothingIsWritten) {
    // A second handle on the year's "pr" archive plays the other workstation. It holds the lock on
    // the very counter a customer deadline needs, so the save cannot draw an id.
    OwnHandle otherWorkstation(core::YearArchiveName("pr"));
    ASSERT_EQ(otherWorkstation.status(), 0);
    ASSERT_EQ(core::store::TryLock(otherWorkstation, "scaclird"), 0);
    REGSCA window;
    Fill(window, "Rossi Mario", "7", "01/01/2026", "10", "01/02/2026");
    window.command1->click();
    ASSERT_EQ(messages->texts(), std::vector<QString>({core::ArchiveInUseText(
                                     core::gYear + core::gCompanyCode + "pr")}));
    // Keeping the fields lets the person try again once the lock is gone; they are emptied only
    // after a successful save.
    EXPECT_EQ(window.text1->text(), "Rossi Mario") << "the fields stay as typed";
    EXPECT_TRUE(Stored(DeadlineSide::Customers).empty());
    EXPECT_EQ(CounterValue("scaclird"), 9);
    otherWorkstation.Close(0);
}

// Entering the field treats its contents in two ways: a complete date stays, and one typed in part
// gives way to the year mask.
TEST_F(RegscaTest, EnteringADateFieldGivesTheYearPresetAndTheDueDateTakesDigitsOnly) {
    REGSCA window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.text3->setFocus();
    window.text3->setText("10/10/2026");
    window.text4->setFocus();
    EXPECT_TRUE(messages->shown.empty());
    window.text3->setFocus();
    EXPECT_EQ(window.text3->text(), "10/10/2026") << "a whole date typed stays";
    window.text4->setFocus();
    // Set while the focus is in another field, so the check made on leaving does not see it; only
    // the entry on the next line does.
    window.text3->setText("10/__/2026");
    window.text3->setFocus();
    EXPECT_EQ(window.text3->text(), core::gYearDateMask) << "a date typed in part is typed again";
    // Leaving text3 checks its date, so it is given a valid one before the focus moves on to
    // Text5.
    window.text3->setText("10/10/2026");
    window.Text5->setFocus();
    const int beepsBefore = beeps;
    // The letter is refused with a beep and takes no place, so the digits 1 and 5 stand side by
    // side as the day.
    Type(window.Text5, "1a5");
    EXPECT_EQ(beeps, beepsBefore + 1);
    EXPECT_TRUE(window.Text5->text().startsWith("15/")) << window.Text5->text().toStdString();
}

TEST_F(RegscaTest, TheDateLeftInvalidIsToldAndTakesTheFocusBack) {
    REGSCA window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.text3->setFocus();
    window.text3->setText("31/02/2026");
    // Moving the focus away is what starts the check; the field then takes the focus back, so the
    // person cannot pass on with a wrong date.
    window.text4->setFocus();
    ASSERT_EQ(messages->texts(), std::vector<QString>({"La data inserita non è valida"}));
    EXPECT_TRUE(window.text3->hasFocus());
}

// REGSCA2 as the payment registration opens it: through the registry, with the proposal handed
// to it, in the registry's dialog frame. `act` runs on the window while the frame is shown;
// answers whether the frame was still open after it.
bool ShowRegsca2(const NewDeadlineProposal& proposal,
                 const std::function<void(REGSCA2&)>& act, MessageRecorder& messages) {
    // The registry builds windows by name, so the type and the proposal it takes must be
    // registered before ShowModal asks for "REGSCA2".
    main_window::RegisterWindowOf<REGSCA2, NewDeadlineProposal>("REGSCA2");
    bool stillOpen = true;
    // The recorder calls this with the dialog frame, where the test shows it, finds the form
    // inside by its object name and works on it.
    messages.otherDialogs = [&](QDialog& frame) {
        frame.show();
        QApplication::setActiveWindow(&frame);
        auto* window = frame.findChild<REGSCA2*>("REGSCA2");
        // A failed ASSERT leaves only this lambda, not the whole function; stillOpen then keeps
        // its starting value, true.
        ASSERT_NE(window, nullptr);
        act(*window);
        stillOpen = frame.isVisible();
    };
    main_window::ShowModal(QStringLiteral("REGSCA2"), proposal);
    // The callback refers to this function's locals, so it has to be removed before they go out of
    // scope.
    messages.otherDialogs = nullptr;
    // The registry outlives the function, so the registration is taken back and the next test can
    // start with an empty one.
    main_window::ClearWindowRegistry();
    return stillOpen;
}

TEST_F(RegscaTest, Regsca2OpensWithTheProposalAndClosesAfterItsSave) {
    // The amount is given in cents, 15025, and must appear in the form as 150.25. The dates are in
    // the form the fields show, while the record holds them as yyyymmdd.
    const NewDeadlineProposal proposal{.side = DeadlineSide::Suppliers,
                                       .party = "Bianchi Srl",
                                       .amount = platform::Currency::FromCents(15025),
                                       .documentNumber = "FT/77",
                                       .documentDate = "05/01/2026",
                                       .dueDate = "05/02/2026"};
    const bool stillOpen = ShowRegsca2(proposal, [](REGSCA2& form) {
        EXPECT_EQ(form.Label1->text(), "Fornitore:");
        EXPECT_FALSE(form.Text2F->isHidden());
        EXPECT_TRUE(form.Text2->isHidden());
        EXPECT_EQ(form.Text2F->text(), "FT/77");
        EXPECT_EQ(form.text1->text(), "Bianchi Srl");
        EXPECT_EQ(form.text3->text(), "05/01/2026");
        EXPECT_DOUBLE_EQ(form.text4->value(), 150.25);
        EXPECT_EQ(form.Text5->text(), "05/02/2026");
        EXPECT_TRUE(form.Option3->isChecked());
        form.text3->setFocus();  // entering keeps the proposed date
        EXPECT_EQ(form.text3->text(), "05/01/2026");
        form.command1->click();
    }, *messages);
    // REGSCA empties itself and stays open for the next deadline; REGSCA2 was opened for one
    // deadline and ends with it.
    EXPECT_FALSE(stillOpen) << "the frame closes with the save";
    const std::vector<Deadline> stored = Stored(DeadlineSide::Suppliers);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].documentNumber, "FT/77");
    EXPECT_DOUBLE_EQ(stored[0].amount, 150.25);
    EXPECT_EQ(stored[0].dueDate, "20260205");
}

// The proposal lacks the number and both dates, so the save is refused at the first of them, the
// number, and the form must remain open for it to be typed.
TEST_F(RegscaTest, Regsca2ForACustomerWithoutTheDatesAndCancelledWritesNothing) {
    NewDeadlineProposal proposal;
    proposal.side = DeadlineSide::Customers;
    proposal.party = "Rossi Mario";
    proposal.amount = platform::Currency::FromCents(1000);
    bool openAfterRefusal = false;
    const bool stillOpen = ShowRegsca2(proposal, [&](REGSCA2& form) {
        EXPECT_EQ(form.Label1->text(), "Cliente:");
        form.command1->click();
        // Noted between the two clicks, because by the end the frame is closed and could no longer
        // tell whether the refusal had closed it.
        openAfterRefusal = form.isVisible();
        form.Command2->click();
    }, *messages);
    EXPECT_EQ(messages->texts(), std::vector<QString>({"NON E' STATO INSERITO IL NUMERO DELLA FATTURA"}));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_FALSE(stillOpen) << "Annulla closes the frame";
    EXPECT_TRUE(Stored(DeadlineSide::Customers).empty());
}

// REGSCA2 is registered with a proposal as its argument, so opening it with none is reported as a
// type mismatch and no empty form is shown.
TEST_F(RegscaTest, Regsca2OpenedWithoutAProposalDoesNotLoad) {
    main_window::RegisterWindowOf<REGSCA2, NewDeadlineProposal>("REGSCA2");
    try {
        main_window::ShowModal(QStringLiteral("REGSCA2"));
        // Reached only when no exception is thrown, so a form that loads after all makes the test
        // fail.
        ADD_FAILURE() << "loaded without its proposal";
    } catch (const main_window::WindowLoadError& error) {
        EXPECT_EQ(error.number, main_window::kTypeMismatch);
    }
    // Stands after the catch so that the registry is cleared whether or not the load was refused.
    main_window::ClearWindowRegistry();
}

}  // namespace
}  // namespace deadlines
