// Customer and supplier registration (RCLIENTE, regforn) and change (VARCLI, varforn).
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "accounts/windows/notes_box.h"
#include "accounts/windows/party_change_window.h"
#include "accounts/windows/party_registration_window.h"
#include "accounts/windows/registered_windows.h"
#include "accounts_fixture.h"
#include "core/records/company_year_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/session_archives.h"
#include "core/store/whole_archives.h"
#include "core/windows/date_field.h"
#include "main_window/command_dispatch.h"
#include "main_window/font_dialog.h"
#include "main_window/window_registry.h"
#include "platform/masked_edit.h"
#include "support/fixtures/button_press.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"
#include "support/timed_keys.h"

namespace {

// Differs from "Rimessa diretta a vista", the term a new card starts with, so a test can tell a
// term that was kept from a fall back to the default.
const QString kOtherTerm = QStringLiteral("Rimessa diretta 30 gg.");

// Sends the focus-out event straight to the field, so its leaving step runs at once even in a
// window that is not shown. The real focus does not move.
void Leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

class PartyWindowsTest : public AccountsTest {
protected:
    // Builds the name from the session's year and company at each call: with gYear at 2026 it
    // names the chart of 2027.
    QString NextYearChart() {
        return core::YearArchiveName(QString::number(core::gYear.toInt() + 1), core::gCompanyCode,
                                     "pc");
    }
};

// New ids come from the "conto" counter, which stands at 50 before the first registration, so the
// first party gets 00051 and the next 00052.
TEST_F(PartyWindowsTest, RegistersCustomerThenSupplierUnderNewIds) {
    {
        accounts::RCLIENTE window;
        EXPECT_EQ(window.Combo1->currentText(), "Rimessa diretta a vista");
        window.text1->setText("  Rossi Mario ");
        window.Text2->setText("di Rossi Giulio");
        // The province is put in capitals on leaving the field, not while it is set, hence the
        // Leave call before the save.
        window.Text6->setText("mi");
        Leave(window.Text6);
        window.Text7->setText("01234567890");
        window.RichTextBox1->setHtml("<b>cliente</b> puntuale");
        window.command1Click();
        EXPECT_TRUE(messages->shown.empty());
        // A successful save empties the card and returns to the first tab, ready for another
        // party.
        EXPECT_EQ(window.text1->text(), "");
        EXPECT_EQ(window.Text6->text(), "");
        EXPECT_EQ(window.RichTextBox1->toPlainText(), "");
        EXPECT_EQ(window.TabPro1->currentIndex(), 0);
    }
    const core::ChartEntryRecord customer = Entry("00051");
    EXPECT_EQ(customer.description, "Rossi Mario");
    EXPECT_EQ(customer.description2, "di Rossi Giulio");
    EXPECT_EQ(customer.province, "MI");
    EXPECT_EQ(customer.entryType, "c");
    EXPECT_EQ(customer.masterNumber, "00001");
    // The full code is the master number followed by the entry's own id: "00001" + "00051".
    EXPECT_EQ(customer.fullCode, "0000100051");
    EXPECT_EQ(customer.nature, "");
    EXPECT_EQ(customer.paymentTerm, "Rimessa diretta a vista");
    // The customer window stores an empty birth date, whereas the supplier window stores the text
    // of its masked field, even when that is only the blank mask.
    EXPECT_EQ(customer.birthDate, "");
    EXPECT_TRUE(customer.notes.contains("puntuale"));

    accounts::regforn supplier;
    supplier.text1->setText("Bianchi Srl");
    supplier.Combo1->setCurrentIndex(-1);
    supplier.command1Click();
    const core::ChartEntryRecord saved = Entry("00052");
    EXPECT_EQ(saved.fullCode, "0000200052");
    EXPECT_EQ(saved.entryType, "f");
    EXPECT_EQ(saved.birthDate, "__/__/____") << "the birth date never visited";
    EXPECT_EQ(saved.paymentTerm, "Rimessa diretta a vista") << "no term chosen: the default";
    EXPECT_EQ(CounterValue("conto"), 52);

    // A birth date is stored as the field shows it, and the field is empty again after.
    supplier.text1->setText("Verdi Luigi");
    supplier.text201->setText("01/02/1970");
    supplier.command1Click();
    EXPECT_EQ(Entry("00053").birthDate, "01/02/1970");
    EXPECT_EQ(supplier.text201->text(), "__/__/____");
}

// "&Registra" pressed while the province typed in lower case still holds the focus: the
// province is left first, and stored in capitals (the window alone: its access key or a
// click; in a dialog frame, as the program shows a window modally: Enter on its default
// button).
class PartyButtons : public PartyWindowsTest,
                     public ::testing::WithParamInterface<testsupport::Press> {};

// The last argument names each case after its press, so a failure shows which way of pressing
// broke.
INSTANTIATE_TEST_SUITE_P(Buttons, PartyButtons,
                         ::testing::Values(testsupport::Press::AccessKey, testsupport::Press::Click,
                                           testsupport::Press::Enter),
                         [](const auto& info) { return testsupport::PressName(info.param); });

TEST_P(PartyButtons, AProvinceTypedInLowerCaseIsStoredInCapitals) {
    // Types with real key events and moves the real focus, because the order under test, leaving
    // the province before saving, does not arise when fields are filled with setText.
    const auto type = [](accounts::RCLIENTE& window) {
        window.text1->setFocus();
        QTest::keyClicks(window.text1, "Rossi Mario");
        QTest::keyClick(window.text1, Qt::Key_Tab);
        window.Text6->setFocus();
        QTest::keyClicks(window.Text6, "pr");
        testsupport::PressFromField(GetParam(), window.command1);
    };
    // Enter reaches the button only as the default button of a dialog, so this case needs the
    // frame that ShowModal builds around the window.
    if (GetParam() == testsupport::Press::Enter) {
        // ShowModal finds the window by its name, which must be registered first. The registry is
        // cleared below so that later tests do not inherit it.
        accounts::RegisterWindows();
        // Runs while ShowModal is still waiting on the frame, so the typing has to be done from in
        // here.
        messages->otherDialogs = [&type](QDialog& frame) {
            frame.show();
            // Qt gives a widget the keyboard focus only in an active window, and the pending
            // events must be handled before the keys are sent.
            QApplication::setActiveWindow(&frame);
            QApplication::processEvents();
            auto* window = frame.findChild<accounts::RCLIENTE*>();
            // A failure here leaves only the lambda; the checks after ShowModal still run.
            ASSERT_NE(window, nullptr);
            type(*window);
        };
        main_window::ShowModal("RCLIENTE");
        // The handler holds a reference to the local `type`, so it must not outlive this test.
        messages->otherDialogs = {};
        main_window::ClearWindowRegistry();
    } else {
        accounts::RCLIENTE window;
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        type(window);
    }
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // message, so front() has something to return.
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
    const core::ChartEntryRecord customer = Entry("00051");
    EXPECT_EQ(customer.description, "Rossi Mario");
    EXPECT_EQ(customer.province, "PR");
}

// The payment term typed at typing speed, blanks included, is the term stored.
TEST_F(PartyWindowsTest, ThePaymentTermTypedWholeIsStored) {
    // A combo box joins keys into one search text while they follow each other within the keyboard
    // input interval, and starts over after a longer pause. A quarter of the interval stays well
    // inside it: 400 ms would give a gap of 100 ms.
    const quint64 gap = static_cast<quint64>(QApplication::keyboardInputInterval()) / 4;
    // Each typed text is the whole term or its beginning, in any case: "bonifico bancario 60" must
    // settle on "Bonifico bancario 60 gg.".
    const struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Rimessa diretta a vista", "Rimessa diretta a vista"},
        {"Rimessa diretta 30", "Rimessa diretta 30 gg."},
        {"bonifico bancario 60", "Bonifico bancario 60 gg."},
        {"Ri.Ba. 30/60 gg", "Ri.Ba. 30/60 gg. f.m."},
    };
    accounts::regforn window;
    quint64 at = 100000;
    int supplier = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new name for each case, since a description already in the chart would be refused at
        // save.
        const QString name = QStringLiteral("Fornitore %1").arg(++supplier);
        window.text1->setText(name);
        window.Combo1->setCurrentIndex(0);
        // The time returned is carried into the next case with 10000 added, so the search text of
        // one case has lapsed before the next begins.
        at = testsupport::TypeTimed(window.Combo1, QString::fromLatin1(c.typed), at + 10000, gap);
        EXPECT_EQ(window.Combo1->currentText(), c.stored);
        window.command1Click();
        EXPECT_TRUE(messages->shown.empty());
        EXPECT_EQ(Entry(IdOf(name)).paymentTerm, c.stored);
    }
}

// The entry already present is a master and not a customer, so the check covers the whole chart.
// It ignores case and the blanks at either end, which is why " spese VARIE " clashes too.
TEST_F(PartyWindowsTest, DuplicateDescriptionsAreRefusedOnLeavingAndAtSave) {
    AddEntry("00040", "Spese varie", "m", "00040", "c");
    accounts::RCLIENTE window;
    for (const char* typed : {"Spese varie", " spese VARIE "}) {
        SCOPED_TRACE(typed);
        messages->shown.clear();
        window.text1->setText(QString::fromUtf8(typed));
        // Leaving the field and saving each run the check, hence two messages per round.
        window.text1LostFocus();
        window.command1Click();
        EXPECT_EQ(messages->texts(), std::vector<QString>({"Già registrato", "Già registrato"}));
        EXPECT_EQ(messages->shown[0].title, "Errore");
    }
    messages->shown.clear();
    // Blanks alone count as no name and get a message of their own, without a title.
    window.text1->setText("   ");
    window.command1Click();
    ASSERT_EQ(messages->texts(), std::vector<QString>{"Non è stata inserita la ragione sociale"});
    EXPECT_EQ(messages->shown[0].title, "");
    // The counter has not moved from 50, so a refused save uses up no id.
    EXPECT_EQ(CounterValue("conto"), 50);
}

TEST_F(PartyWindowsTest, TakenIdsAreSkippedAndTheNextYearGetsACopy) {
    // Occupies the id the counter would give next. The registration must pass over 00051, take
    // 00052 and leave the counter at 52.
    AddEntry("00051", "Occupato", "cc", "00040", "c");
    // The next year's chart has to exist for a copy to be written into it.
    ASSERT_EQ(core::store::CreateByName<core::ChartEntryRecord>(NextYearChart()), 0);
    OwnHandle next(NextYearChart());
    ASSERT_EQ(next.status(), 0);
    core::ChartEntryRecord present;
    present.description = "Verdi Spa";
    // Under 00090 on purpose: the party is recognised by its description, whatever its id in the
    // next year.
    ASSERT_EQ(core::store::Add("00090", present, next), 0);

    accounts::regforn window;
    window.text1->setText(" Neri Luca");
    window.command1Click();
    EXPECT_EQ(IdOf("Neri Luca"), "00052");
    EXPECT_EQ(CounterValue("conto"), 52);
    core::ChartEntryRecord copied;
    // The copy carries the same id and full code as the entry of the current year.
    EXPECT_EQ(ReadById("00052", copied, next), 0);
    EXPECT_EQ(copied.description, "Neri Luca");
    EXPECT_EQ(copied.fullCode, "0000200052");

    // Registered in the current year as 00053, but not copied, because the next year's chart
    // already holds that description.
    window.text1->setText("Verdi Spa");
    window.command1Click();
    EXPECT_EQ(IdOf("Verdi Spa"), "00053");
    EXPECT_NE(ReadById("00053", copied, next), 0) << "the next year has it already";
    next.Close(0);
}

TEST_F(PartyWindowsTest, AFailedWriteKeepsTheCardAndSkipsTheNextYear) {
    ASSERT_EQ(core::store::CreateByName<core::ChartEntryRecord>(NextYearChart()), 0);
    accounts::RCLIENTE window;
    // Closing the chart under the open window is what makes the write fail.
    core::store::CloseForSession(core::store::Archive::Chart, 0);
    window.text1->setText("Gialli Snc");
    window.command1Click();
    // Reopened before the checks, so that whatever runs afterwards finds the session's chart open
    // again.
    ASSERT_EQ(core::store::OpenForSession(core::store::Archive::Chart, 0), 0);
    EXPECT_FALSE(messages->shown.empty());
    // The card is emptied only after a successful write, so the user can try again without
    // retyping.
    EXPECT_EQ(window.text1->text(), "Gialli Snc");
    OwnHandle next(NextYearChart());
    ASSERT_EQ(next.status(), 0);
    // Searched by description, since a registration that failed leaves no id to look for.
    const auto copied = core::store::Find<core::ChartEntryRecord>(
        core::ChartEntryRecord::kDescriptionIndex, "Gialli Snc", next);
    EXPECT_NE(copied.status, 0);
    next.Close(0);
}

// The letter is dropped and costs one beep while the digits around it stay, so "20a1" becomes
// "201". Backspace still works as an editing key.
TEST_F(PartyWindowsTest, DigitFieldsDropLettersWithABeep) {
    accounts::RCLIENTE window;
    Type(window.text4, "20a1");
    EXPECT_EQ(window.text4->text(), "201");
    EXPECT_EQ(beeps, 1);
    Press(window.text4, Qt::Key_Backspace, "\b");
    EXPECT_EQ(window.text4->text(), "20");
}

TEST_F(PartyWindowsTest, APastedNameTooLongBeepsAndADirectionOverrideStandsAsABlank) {
    accounts::RCLIENTE window;
    window.show();
    window.text1->setFocus();
    // 41 characters, the last 11 beyond the field, a right-to-left override among them:
    // refused whole, never cut.
    const QString pasted =
        QString("Rossi Mario ") + QChar(0x202E) + "illeF & Figli S.n.c. di Rossi";
    QApplication::clipboard()->setText(pasted);
    window.text1->paste();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(window.text1->text(), "");
    // The first 30 characters fit: 12 up to the blank, the override, then 17 more. The override
    // becomes a blank, which is why two stand side by side in the result, and the beep count stays
    // at 1 because this paste is accepted.
    QApplication::clipboard()->setText(pasted.left(30));
    window.text1->paste();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(window.text1->text(), "Rossi Mario  illeF & Figli S.n");
    window.command1Click();
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(Entry("00051").description, "Rossi Mario  illeF & Figli S.n");
}

class PartyChangeTest : public PartyWindowsTest {
protected:
    // The parties are planted with fixed ids instead of being registered, so the change tests do
    // not depend on the counter or on the registration windows.
    void SetUp() override {
        PartyWindowsTest::SetUp();
        core::ChartEntryRecord customer;
        customer.description = "Rossi Mario";
        customer.entryType = "c";
        customer.masterNumber = "00001";
        customer.fullCode = "0000100051";
        customer.town = "Milano";
        customer.paymentTerm = kOtherTerm;
        customer.birthDate = "01/02/1970";  // kept through a change though not shown
        // Like the birth date, a value that must come through a change intact: a rewrite built
        // from the card's fields alone would lose it.
        customer.reservedAmount1 = 7;
        // The image refers to a local file, which gives NotesLoadNoExternalResources something to
        // ask for.
        customer.notes = "<p>nota <img src=\"file:///etc/passwd\"></p>";
        ASSERT_EQ(core::store::Add("00051", customer), 0);
        AddEntry("00052", "Bianchi Srl", "f", "00002");
        AddEntry("00053", "Verdi Spa", "c", "00001");
    }

    // Setting the text alone loads nothing, so the load step is called directly.
    // EnterInTheSupplierNameLoadsItAsTabDoes covers the way through the keyboard.
    void Load(accounts::PartyChange& window, const QString& description) {
        window.text17->setText(description);
        window.LoadPartyForChange();
    }
};

TEST_F(PartyChangeTest, LoadsEditsAndRewritesTheSameEntry) {
    // The constructor's text only prefills the search field; no party is loaded from it.
    accounts::VARCLI window("Rossi");
    EXPECT_EQ(window.text17->text(), "Rossi");
    EXPECT_EQ(window.Combo1->currentIndex(), -1) << "no term until a party is loaded";
    Load(window, "rossi mario");
    EXPECT_EQ(window.currentPartyId(), "00051");
    EXPECT_EQ(window.text1->text(), "Rossi Mario");
    EXPECT_EQ(window.Text5->text(), "Milano");
    EXPECT_EQ(window.Combo1->currentText(), kOtherTerm);
    EXPECT_TRUE(window.RichTextBox1->toPlainText().contains("nota"));

    // Trimmed, this is the party's own description. The save must go through without a message, so
    // the duplicate check may not count the entry being changed.
    window.text1->setText("Rossi Mario ");
    window.text3->setText("Via Roma 1");
    window.command1Click();
    EXPECT_TRUE(messages->shown.empty());
    const core::ChartEntryRecord after = Entry("00051");
    EXPECT_EQ(after.description, "Rossi Mario") << "stored without the blanks at its ends";
    EXPECT_EQ(after.address, "Via Roma 1");
    EXPECT_EQ(after.fullCode, "0000100051");
    EXPECT_EQ(after.birthDate, "01/02/1970");
    EXPECT_EQ(after.reservedAmount1, 7);
    EXPECT_EQ(window.text17->text(), "");
    EXPECT_EQ(window.text1->text(), "");
    EXPECT_EQ(window.currentPartyId(), "") << "a save forgets the party";
    // The term stays selected after the save, while the search field and the name are emptied.
    EXPECT_EQ(window.Combo1->currentText(), kOtherTerm);
}

TEST_F(PartyChangeTest, RefusesWithoutALoadedPartyOrOnADuplicate) {
    accounts::VARCLI window;
    window.text1->setText("Nuovo cliente");
    window.command1Click();
    EXPECT_EQ(messages->texts(),
              std::vector<QString>{"Non è stato caricato nessun cliente da variare"});

    // A supplier typed in the customer window: a beep, and the party loaded before is forgotten.
    Load(window, "Rossi Mario");
    // Counts the beeps of the next load alone.
    beeps = 0;
    Load(window, "Bianchi Srl");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(window.currentPartyId(), "");
    window.command1Click();
    // The messages were not cleared, so this is the first refusal plus a second one: after the
    // failed load there is again no party to change.
    EXPECT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(Entry("00051").description, "Rossi Mario");

    messages->shown.clear();
    // This load also serves the last step below, since a save refused for a duplicate keeps the
    // party loaded.
    Load(window, "Rossi Mario");
    window.text1->setText("Bianchi Srl");
    window.command1Click();
    EXPECT_EQ(messages->texts(), std::vector<QString>{"Descrizione già registrata"});
    EXPECT_EQ(window.text1->text(), "Bianchi Srl") << "the card keeps what was typed";
    EXPECT_EQ(Entry("00051").description, "Rossi Mario");

    messages->shown.clear();
    // Removes the entry while the window still has it loaded. The save must notice and report it,
    // and must not write the entry back under its old id.
    ASSERT_EQ(core::store::Remove<core::ChartEntryRecord>("00051"), 0);
    window.text1->setText("Rossi Mario");
    window.command1Click();
    EXPECT_EQ(messages->texts(),
              std::vector<QString>{"Il cliente caricato non è più presente nel piano dei conti"});
    EXPECT_FALSE(HasEntry("00051"));
}

TEST_F(PartyChangeTest, LeavingFaxOrBirthProvinceJumpsToRegistraOnlyInTheSupplierWindow) {
    accounts::varforn supplier;
    for (QLineEdit* field : {supplier.text14, supplier.text203}) {
        // Puts the focus elsewhere before each round, so the second field cannot pass on the jump
        // made by the first. focusWidget() answers even though the window is not shown.
        supplier.text1->setFocus();
        Leave(field);
        // Lets a jump that was queued take place before the focus is read.
        QApplication::processEvents();
        EXPECT_EQ(supplier.focusWidget(), supplier.command1) << field->objectName().toStdString();
    }
    accounts::VARCLI customer;
    customer.text1->setFocus();
    // The same step in the customer window must leave the focus where it was.
    Leave(customer.text14);
    QApplication::processEvents();
    EXPECT_EQ(customer.focusWidget(), customer.text1);
}

TEST_F(PartyChangeTest, SupplierListRefillKeepsTheChosenTerm) {
    core::ChartEntryRecord supplier = Entry("00052");
    // SetUp gives this supplier no term, so one other than the default is stored first.
    supplier.paymentTerm = kOtherTerm;
    ASSERT_EQ(core::store::Rewrite("00052", supplier), 0);
    accounts::varforn window;
    Load(window, "Bianchi Srl");
    ASSERT_EQ(window.Combo1->currentText(), kOtherTerm);
    // Refilling replaces the items of the list. If the choice were not restored, the save below
    // would overwrite the stored term with another.
    window.FillPaymentTermList();
    EXPECT_EQ(window.Combo1->currentText(), kOtherTerm);
    window.command1Click();
    EXPECT_EQ(Entry("00052").paymentTerm, kOtherTerm);
}

// Enter in the supplier's name typed does what Tab does: the supplier is loaded and the card
// takes the keyboard.
TEST_F(PartyChangeTest, EnterInTheSupplierNameLoadsItAsTabDoes) {
    accounts::varforn window;
    window.show();
    // The hasFocus checks hold only in a shown and active window.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(window.text17->hasFocus());
    QTest::keyClicks(window.text17, "Bianchi Srl");
    // Nothing here calls the load step: Enter has to trigger it and then move the focus to the
    // card.
    QTest::keyClick(window.text17, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window.currentPartyId(), "00052");
    EXPECT_EQ(window.text1->text(), "Bianchi Srl");
    EXPECT_TRUE(window.text1->hasFocus());
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(PartyChangeTest, NotesLoadNoExternalResources) {
    accounts::NotesBox box;
    box.setNotes(Entry("00051").notes);
    // Asking the document for the image makes it try to load it, and the answer must hold no data.
    // The text around the image is kept.
    EXPECT_TRUE(box.document()
                    ->resource(QTextDocument::ImageResource, QUrl("file:///etc/passwd"))
                    .toByteArray()
                    .isEmpty());
    EXPECT_TRUE(box.notes().contains("nota"));
    box.clear();
    // An emptied box gives an empty string, whereas toHtml() would return a page skeleton that
    // would then be stored as notes.
    EXPECT_EQ(box.notes(), "");
}

TEST_F(PartyWindowsTest, NotesFontAppliesOnOkAndNothingOnCancel) {
    accounts::NotesBox box;
    box.setPlainText("nota");
    box.selectAll();
    // Comparing the whole HTML catches any change of format after a cancel, not just bold.
    const QString before = box.toHtml();
    messages->otherDialogs = [](QDialog& dialog) {
        auto& fonts = dynamic_cast<main_window::FontDialog&>(dialog);
        fonts.fontBold->setChecked(true);
        dialog.reject();
    };
    box.ChooseNotesFont();
    EXPECT_EQ(box.toHtml(), before);

    // Ticks bold exactly as in the cancelled round, so the answer given to the dialog is the only
    // difference between the two.
    messages->otherDialogs = [](QDialog& dialog) {
        auto& fonts = dynamic_cast<main_window::FontDialog&>(dialog);
        fonts.fontBold->setChecked(true);
        dialog.accept();
    };
    box.ChooseNotesFont();
    EXPECT_TRUE(box.textCursor().charFormat().font().bold());
}

}  // namespace
