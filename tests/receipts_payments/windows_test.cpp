// The receipts, amounts and payment windows as the user drives them, and the browser opening
// the revision windows.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "core/dates.h"
#include "core/records/bank_records.h"
#include "core/records/deadline_records.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/windows/date_field.h"
#include "core/windows/message_window.h"
#include "deadlines/new_deadline_proposal.h"
#include "documents/registration_to_revise.h"
#include "main_window/window_registry.h"
#include "platform/number_edit.h"
#include "receipts_fixture.h"
#include "receipts_payments/windows/outside_vat_window.h"
#include "receipts_payments/windows/payment_window.h"
#include "receipts_payments/windows/receipts_window.h"
#include "receipts_payments/windows/registered_windows.h"
#include "receipts_payments/windows/registration_browser_window.h"
#include "support/fixtures/button_press.h"

namespace {

using namespace receipts_payments;

// Drives the real windows against the fixture's tables. With "iv" at 41 the first day saved is
// registered as "00000042", the number the revisions below are opened with.
class ReceiptsWindows : public ReceiptsTest {
protected:
    void SetUp() override {
        ReceiptsTest::SetUp();
        SetCounter("iv", 41);
        SetCounter("dati", 10);
    }
    // Some tests register window makers that hold references to their own local variables. The
    // registry is emptied here so that no later test can call one after those variables are gone.
    void TearDown() override {
        main_window::ClearWindowRegistry();
        ReceiptsTest::TearDown();
    }
    // A widget reports keyboard focus only while its window is the active one, so the window is
    // activated and the pending events are run before any check of focus.
    template <class W>
    void Show(W& window) {
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    // Types into an amount field as the user does (the typing is what counts as a gross).
    static void Type(QLineEdit* field, const QString& text) {
        field->setText(text);
        // QLineEdit::setText does not emit textEdited, which Qt keeps for changes made by the
        // user, so the signal is sent by hand.
        emit field->textEdited(text);
    }
    // Types the 15th of March, "Cassa" and the taxable amount into the first row by the
    // keyboard, and leaves the taxable amount by Tab for the row's code.
    static void TypeRowUpToTheCode(mcco& window, const char* taxable) {
        window.text1->setFocus();
        // Day and month are enough: the field supplies the separators and the year.
        QTest::keyClicks(window.text1, "1503");
        window.controp[0]->setFocus();
        window.controp[0]->setText("Cassa");
        window.imponibile[0]->setFocus();
        QTest::keyClicks(window.imponibile[0], taxable);
        QTest::keyClick(window.imponibile[0], Qt::Key_Tab);
    }
};

TEST_F(ReceiptsWindows, RowChecksRefuseWithTheirMessageAndFocus) {
    // The cases also fix which check comes first. A code of blanks counts as no code, and a
    // negative taxable amount counts as entered. In the last row account and amount are both
    // there, so the VAT of 2,20 without a code is answered with the message about the code, not
    // with the one about the account.
    const struct {
        const char* account;
        const char* taxable;
        const char* code;
        const char* vat;
        const char* message;
        const char* field;
    } cases[] = {
        {"Cassa", "", "22", "", "E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE", "imponibile_0"},
        {"", "10,00", "22", "", "E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO ", "controp_0"},
        {"", "-10,00", "22", "", "E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO ", "controp_0"},
        {"Cassa", "10,00", "", "", "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", "codiva_0"},
        {"Cassa", "10,00", "  ", "", "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", "codiva_0"},
        {"", "", "22", "2,20", "E' STATO INSERITO UN IMPORTO IVA MA NON IL CONTO", "controp_0"},
        {"Cassa", "1,00", "", "2,20", "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", "codiva_0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A new window for each case, so that neither texts nor focus carry over from the one
        // before.
        mcco window;
        Show(window);
        window.text1->setText(Date(3, 15));
        window.controp[0]->setText(c.account);
        window.imponibile[0]->setText(c.taxable);
        window.codiva[0]->setText(c.code);
        window.importoiva[0]->setText(c.vat);
        messages->shown.clear();
        window.command1->click();
        QApplication::processEvents();
        ASSERT_EQ(messages->texts(), std::vector<QString>{c.message});
        // Stops before the next line would dereference a null focus widget.
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.field);
    }
    // A refused row stops the save before a registration number is drawn, so the counter is still
    // at 41 after all the cases.
    EXPECT_TRUE(Records<core::ReceiptsVatRowRecord>("ic").empty());
    EXPECT_EQ(CounterValue("iv"), 41);
}

// A typed amount is taken as a gross and split when the code is left: 122,00 at 22% gives 100,00
// and 22,00. The window has to remember the gross, because the field shows the taxable part from
// then on.
TEST_F(ReceiptsWindows, AGrossIsSplitOnceHoweverOftenTheRowIsPassed) {
    mcco window;
    Show(window);
    Type(window.imponibile[0], "122,00");
    window.imponibileLostFocus(0);
    window.codiva[0]->setText("22");
    // The second pass finds 100,00 in the field. Splitting that again would give 81,97 and 18,03,
    // so the amounts must stay as they are.
    for (int pass = 0; pass < 2; ++pass) {
        window.codivaLostFocus(0);
        EXPECT_EQ(window.imponibile[0]->text(), "100,00");
        EXPECT_EQ(window.importoiva[0]->text(), "22,00");
        window.imponibileLostFocus(0);
    }
    // Another code splits the gross first typed, not the 100,00 now shown: 122 / 1.10 is 110,91,
    // leaving 11,09 of VAT.
    window.codiva[0]->setText("10");
    window.codivaLostFocus(0);
    EXPECT_EQ(window.imponibile[0]->text(), "110,91");
    EXPECT_EQ(window.importoiva[0]->text(), "11,09");
    // With the box unticked the typed amount is already the taxable one: it stays, and the VAT is
    // added to it, 10.05 at 22% being 2.211, shown as 2,21.
    window.Check1->setChecked(false);
    Type(window.imponibile[0], "10,05");
    window.imponibileLostFocus(0);
    window.codiva[0]->setText("22");
    window.codivaLostFocus(0);
    EXPECT_EQ(window.importoiva[0]->text(), "2,21");
}

// The day is registered as 42 with its line at 43, so the revision that is saved at the end takes
// 44. In between, a revision closed without saving must leave the stored line untouched.
TEST_F(ReceiptsWindows, ASavedDayEmptiesTheRowsAndTheRevisionClosedByItsFrameKeepsIt) {
    mcco window;
    Show(window);
    window.text1->setText(Date(3, 15));
    window.controp[0]->setText("Cassa");
    window.imponibile[0]->setText("100,00");
    window.codiva[0]->setText("22");
    window.importoiva[0]->setText("22,00");
    window.command1->click();
    EXPECT_TRUE(window.controp[0]->text().isEmpty());
    // The description survives the save, ready for the next day; the row's fields do not.
    EXPECT_EQ(window.text4->text(), "Corrispettivo");
    ASSERT_EQ(Records<core::ReceiptsVatRowRecord>("ic").size(), 1u);

    // The revision as the browser opens it, with the registration as its argument; `act`
    // acts on it inside its frame; answers whether the frame had closed by then.
    RegisterWindows();
    const auto revise = [this](const std::function<void(QDialog&, mcco2&)>& act) {
        bool closed = false;
        // ShowModal hands the frame to this handler, so everything done to the revision happens
        // inside the call. The frame's visibility is read after the pending events have run; if
        // the handler is never reached, `closed` stays false and the expectation fails.
        messages->otherDialogs = [&](QDialog& frame) {
            frame.show();
            QApplication::processEvents();
            auto* revision = frame.findChild<mcco2*>();
            ASSERT_NE(revision, nullptr);
            act(frame, *revision);
            QApplication::processEvents();
            closed = !frame.isVisible();
        };
        main_window::ShowModal("mcco2", documents::RegistrationToRevise{"00000042"});
        // The handler refers to `closed` and `act`, which end with this call, so it must not stay
        // installed.
        messages->otherDialogs = {};
        return closed;
    };
    EXPECT_TRUE(revise([this](QDialog& frame, mcco2& revision) {
        EXPECT_EQ(revision.controp[0]->text(), "Cassa");
        EXPECT_EQ(revision.text1->text(), Date(3, 15));
        frame.close();
    }));
    EXPECT_EQ(Records<core::ReceiptsVatRowRecord>("ic").size(), 1u);
    EXPECT_TRUE(revise([](QDialog&, mcco2& revision) { revision.command1->click(); }))
        << "registered again, the revision closes with its frame";
    const auto lines = Records<core::ReceiptsVatRowRecord>("ic");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.begin()->second.registrationNumber, "00000044");
}

// Leaving the amount field formats "6100" as 6.100,00; leaving the code splits it at 22% into
// 5.000,00 and 1.100,00. After the save the fields must be truly empty, since formatting an
// emptied amount when its field is left would put a zero there.
TEST_F(ReceiptsWindows, TypedAmountsShowTheAmountFormatAndASavedDayLeavesNoZeros) {
    mcco window;
    Show(window);
    TypeRowUpToTheCode(window, "6100");
    ASSERT_TRUE(window.codiva[0]->hasFocus());
    EXPECT_EQ(window.imponibile[0]->text(), "6.100,00");
    QTest::keyClicks(window.codiva[0], "22");
    QTest::keyClick(window.codiva[0], Qt::Key_Tab);  // the gross split
    EXPECT_EQ(window.imponibile[0]->text(), "5.000,00");
    EXPECT_EQ(window.importoiva[0]->text(), "1.100,00");

    // "Registra" acts while the code field keeps the focus, as by its access key.
    window.codiva[0]->setFocus();
    // QAbstractButton::click does not move the focus, so the save runs with the code field still
    // focused.
    window.command1->click();
    QApplication::processEvents();
    const auto lines = Records<core::ReceiptsVatRowRecord>("ic");
    ASSERT_EQ(lines.size(), 1u);
    // The line stores the taxable part after the split, not the 6100 typed.
    EXPECT_EQ(lines.begin()->second.taxableAmount, 5000);
    EXPECT_TRUE(window.text1->hasFocus());
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{
             window.controp[0], window.imponibile[0], window.codiva[0], window.importoiva[0]})
        EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
}

// A code typed with a blank before or after it is the table's code, as the reports find it: the
// gross is split at its rate, and the line keeps the code as typed with the code's rate.
TEST_F(ReceiptsWindows, ACodeTypedWithABlankIsTheTablesCode) {
    // Both spellings have to find the 4% code: 104 / 1.04 is 100,00, with 4,00 of VAT.
    for (const char* typed : {" 4", "4 "}) {
        SCOPED_TRACE(std::string("\"") + typed + "\"");
        mcco window;
        Show(window);
        TypeRowUpToTheCode(window, "104");
        ASSERT_TRUE(window.codiva[0]->hasFocus());
        QTest::keyClicks(window.codiva[0], typed);
        QTest::keyClick(window.codiva[0], Qt::Key_Tab);
        EXPECT_FALSE(window.codiva[0]->hasFocus());
        EXPECT_EQ(window.imponibile[0]->text(), "100,00");
        EXPECT_EQ(window.importoiva[0]->text(), "4,00");
        window.command1->click();
        QApplication::processEvents();
        // The blank must not be treated as an unknown code: there is neither a beep nor a message
        // in either round.
        EXPECT_EQ(beeps, 0);
        EXPECT_TRUE(messages->shown.empty());
        int saved = 0;
        for (const auto& [id, line] : Records<core::ReceiptsVatRowRecord>("ic")) {
            // Both rounds save into the same table. The code is kept as typed, blank included, so
            // comparing it exactly picks out the one line of this round.
            if (line.vatCode != QString(typed)) continue;
            ++saved;
            // The rate is the same for both spellings and has the stored form of a leading blank
            // before the digits, whichever side the typed blank was on.
            EXPECT_EQ(line.vatRate, " 4");
            EXPECT_EQ(line.taxableAmount, 100);
        }
        EXPECT_EQ(saved, 1);
    }
}

TEST_F(ReceiptsWindows, ADateLeftWithoutADateIsTodaysAndABadOneKeepsTheFocus) {
    // The windows are made inside the loop, one per round, so that no two compete for the focus.
    // The date field has another name in REGPF, hence the lookup by object name.
    const struct {
        std::function<QWidget*()> make;
        const char* field;
        const char* badDate;  // refused: outside the open year, or no day at all
    } cases[] = {
        {[] { return new mcco; }, "text1", "01/01/1999"},
        {[] { return new mcyy; }, "text1", "01/01/1999"},
        {[] { return new REGPF; }, "text2", "01/01/1899"},
        {[] { return new ANN; }, "text1", "01/01/1999"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> window(c.make());
        SCOPED_TRACE(window->objectName().toStdString());
        Show(*window);
        auto* date = window->findChild<core::DateField*>(c.field);
        ASSERT_NE(date, nullptr);
        date->setFocus();
        // The field is set to the value that stands for no date and then left: today's date goes
        // in without a message, and the focus moves on.
        date->setText(QString(core::kNoDate));
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_EQ(date->text(), core::gToday);
        EXPECT_FALSE(date->hasFocus());
        EXPECT_TRUE(messages->shown.empty());

        // The same field is entered again with a date to be refused. This time the message appears
        // and the focus stays, so that the user can correct it.
        date->setFocus();
        date->setText(QString::fromLatin1(c.badDate));
        QTest::keyClick(date, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(messages->texts(), std::vector<QString>{"La data inserita non è valida"});
        EXPECT_TRUE(date->hasFocus());
        messages->shown.clear();
    }
}

// "&Registra" pressed while the VAT code typed still holds the focus: the code is left first,
// so the gross typed is split (registration window: its access key or a click; revision in
// its frame: Enter on the frame's default button). Tab goes forward from a VAT box opened by
// a double click, and the date typed is the one stored.
class ReceiptsButtons : public ReceiptsWindows,
                        public ::testing::WithParamInterface<testsupport::Press> {
protected:
    // Types, key by key from the field that has the focus on, each text followed by Tab but
    // the last.
    static void Type(std::initializer_list<const char*> texts) {
        // The last text gets no Tab, which leaves the focus in its field; the list must therefore
        // hold at least one text. An empty text types nothing and just passes over a field. This
        // Type hides the one of the base class.
        const char* const* last = texts.end() - 1;
        for (const char* const* text = texts.begin(); text != texts.end(); ++text) {
            // Looked up anew for each text, as the Tab before it has moved the focus. The order of
            // the texts thus has to follow the tab order of the window.
            QWidget* field = QApplication::focusWidget();
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, QString::fromUtf8(*text));
            if (text != last) QTest::keyClick(field, Qt::Key_Tab);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Buttons, ReceiptsButtons,
                         ::testing::Values(testsupport::Press::AccessKey, testsupport::Press::Click,
                                           testsupport::Press::Enter),
                         [](const auto& info) { return testsupport::PressName(info.param); });

TEST_P(ReceiptsButtons, AGrossWithItsCodeTypedIsSplitBeforeTheSave) {
    mcco window;
    Show(window);
    // The date entered anew from the next field (the window's activation is no entry, and
    // leaving the field untouched made it today's).
    window.text4->setFocus();
    window.text1->clear();
    window.text1->setFocus();
    ASSERT_EQ(window.text1->text(), core::gYearDateMask);
    // 02/04, the description kept, one row: 50 on 22 with its VAT corrected by hand.
    Type({"0204", ""});
    // Going back into a date field already filled must not clear it or replace it by today's date.
    QTest::keyClick(window.text4, Qt::Key_Backtab);
    EXPECT_EQ(window.text1->text(), Date(4, 2)) << "the date typed stays when entered again";
    QTest::keyClick(window.text1, Qt::Key_Tab);
    // The empty text passes over the description; the remaining three fill the account, the amount
    // and the code of the first row.
    Type({"", "Cassa", "50", "22"});
    QTest::keyClick(window.codiva[0], Qt::Key_Tab);
    // 50 gross at 22% is 40.98 taxable and 9.02 of VAT. The correction below to 9,00 is chosen to
    // differ from this, so that a split made again later would show.
    ASSERT_EQ(window.importoiva[0]->text(), "9,02");
    // Tab from the code does not serve here: the VAT box is opened by a double click, and the Tab
    // after it must lead to the next row's account.
    QTest::mouseDClick(window.importoiva[0], Qt::LeftButton);
    ASSERT_TRUE(window.importoiva[0]->hasFocus());
    window.importoiva[0]->selectAll();
    QTest::keyClicks(window.importoiva[0], "9,00");
    QTest::keyClick(window.importoiva[0], Qt::Key_Tab);
    ASSERT_TRUE(window.controp[1]->hasFocus()) << "on to the next row";
    EXPECT_EQ(window.text1->text(), Date(4, 2));
    // Ends with the focus still in the second row's code, so its gross of 122 has not been split
    // when the button is pressed.
    Type({"Cassa", "122", "22"});
    QString number = "00000042";
    // Enter is tried on the revision, which needs a registration to open. The first save takes 42
    // for the number and 43 and 44 for its lines, so the revised one is numbered 45.
    if (GetParam() == testsupport::Press::Enter) {
        // Registered by a click once the code was left; then revised in the frame.
        QTest::keyClick(window.codiva[1], Qt::Key_Tab);
        window.command1->click();
        RegisterWindows();
        messages->otherDialogs = [](QDialog& frame) {
            frame.show();
            QApplication::setActiveWindow(&frame);
            QApplication::processEvents();
            auto* revision = frame.findChild<mcco2*>();
            ASSERT_NE(revision, nullptr);
            revision->codiva[1]->setFocus();
            revision->imponibile[1]->setFocus();
            // Selected first, so that the typed amount replaces the loaded one instead of being
            // inserted into it.
            revision->imponibile[1]->selectAll();
            QTest::keyClicks(revision->imponibile[1], "244");
            QTest::keyClick(revision->imponibile[1], Qt::Key_Tab);
            ASSERT_TRUE(revision->codiva[1]->hasFocus());
            revision->codiva[1]->selectAll();
            QTest::keyClicks(revision->codiva[1], "10");
            // Pressed while the new code has the focus: the split of 244 at 10% has to happen
            // between the key press and the save.
            testsupport::PressFromField(testsupport::Press::Enter, revision->command1);
        };
        main_window::ShowModal("mcco2", documents::RegistrationToRevise{number});
        messages->otherDialogs = {};
        number = "00000045";
    } else {
        testsupport::PressFromField(GetParam(), window.command1);
    }
    // The text after << is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
    const auto lines = Records<core::ReceiptsVatRowRecord>("ic");
    ASSERT_EQ(lines.size(), 2u);
    // The lines come ordered by id, and the ids are drawn in the order of the rows, so the first
    // one is the row corrected by hand.
    auto line = lines.begin();
    // Still 9.00 and not 9.02, in the revision too: loading and saving again must not recompute a
    // VAT corrected by hand.
    EXPECT_EQ(line->second.vatAmount, 9.00);
    EXPECT_EQ(line->second.registrationNumber, number);
    ++line;
    const bool revised = GetParam() == testsupport::Press::Enter;
    // The window's case is 122 / 1.22 = 100 with 22 of VAT. The revision's is 244 / 1.10 =
    // 221.818, stored as 221.82, which leaves 22.18. The exact comparison also checks that the
    // stored amounts are rounded to the cent.
    EXPECT_EQ(line->second.taxableAmount, revised ? 221.82 : 100.00);
    EXPECT_EQ(line->second.vatAmount, revised ? 22.18 : 22.00);
    for (const auto& [id, stored] : lines) {
        EXPECT_EQ(stored.dateKey, Key(4, 2));
        EXPECT_EQ(stored.month, "04");
    }
}

// With no register chosen the amount goes to the purchases. Answering no writes nothing and leaves
// the fields filled, so the second click can save without any retyping; after the save the amount
// is emptied.
TEST_F(ReceiptsWindows, TheAmountWithoutAccountIsAskedAndSavedWithAnEmptyId) {
    mcyy window;
    Show(window);
    window.text1->setText(Date(3, 15));
    window.text20->setText("Bollo");
    window.Text6->setText("2,00");
    messages->answers = {core::kAnswerNo};
    window.command1->click();
    EXPECT_TRUE(Records<core::PurchaseVatRowRecord>("ia").empty());
    messages->answers = {core::kAnswerYes};
    window.command1->click();
    const auto lines = Records<core::PurchaseVatRowRecord>("ia");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines.begin()->second.accountId.isEmpty());
    EXPECT_TRUE(window.Text6->text().isEmpty());
}

// Pays 60 of a deadline of 100 and follows the remaining 40 through the question, the proposal
// handed to the next window and the movement written.
TEST_F(ReceiptsWindows, APartialPaymentOffersTheDifferenceAsANewDeadline) {
    core::CustomerDeadlineRecord deadline;
    deadline.documentNumber = "00012";
    deadline.documentDate = Key(1, 10);
    deadline.partyCode = "00053";
    deadline.amount = 100;
    deadline.dueDate = Key(2, 28);
    // The due-date index is the party's code followed by the due date, so this key must be rebuilt
    // whenever either part changes, as it is for the other customers below.
    deadline.partyDueKey = deadline.partyCode + deadline.dueDate;
    Put("sd", "00000001", deadline);
    // Another customer's deadline, on either side of the party's in the due-date index.
    for (const char* other : {"00052", "00054"}) {
        core::CustomerDeadlineRecord theirs = deadline;
        theirs.partyCode = other;
        theirs.partyDueKey = theirs.partyCode + theirs.dueDate;
        // The last digit of the party's code also ends the record's id, giving "00000002" and
        // "00000004" beside the deadline under test.
        Put("sd", QStringLiteral("0000000") + QChar(other[4]), theirs);
    }
    // The payment's movement takes the next value of this counter, which is why "00000042" is
    // looked for in "cx" at the end.
    SetCounter("mcc", 41);
    std::vector<deadlines::NewDeadlineProposal> shown;
    // Takes the place of the deadline window and records what it is handed. The cast throws if the
    // argument is of another type, so the type is checked as well.
    main_window::RegisterWindowTaking("REGSCA2", [&](const std::any& argument) {
        shown.push_back(std::any_cast<deadlines::NewDeadlineProposal>(argument));
        return new QDialog;
    });
    REGPF window;
    Show(window);
    window.text1->setText("Rossi Mario");
    window.ListPaymentDeadlines();
    ASSERT_EQ(window.List1->count(), 1);
    // The document number is listed without its leading zeros, the amount is set to the right over
    // 22 characters, and the line ends with the deadline's id.
    EXPECT_EQ(window.List1->item(0)->text(),
              "12               10/01/" + core::gYear + QString("100,00").rightJustified(22) +
                  " 28/02/" + core::gYear + "         00000001");
    // Ticking a deadline fills in the description and proposes its full amount, which the next
    // step lowers to 60,00.
    window.List1->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(window.text5->text(), "Incasso fattura 12 10/01/" + core::gYear);
    EXPECT_EQ(window.text4->text(), "100,00");
    window.text4->setText("60,00");
    messages->answers = {core::kAnswerYes};
    window.command1->click();
    ASSERT_EQ(messages->texts(),
              std::vector<QString>{"Registrare la differenza di 40,00 come nuova scadenza ?"});
    ASSERT_EQ(shown.size(), 1u);
    // The proposal carries the number as stored, zeros included, and not the "12" of the list. The
    // amount is the difference, 100 - 60 = 40, compared in whole cents.
    EXPECT_EQ(shown[0].documentNumber, "00012");
    EXPECT_EQ(shown[0].side, deadlines::DeadlineSide::Customers);
    EXPECT_EQ(shown[0].party, "Rossi Mario");
    EXPECT_EQ(shown[0].amount, platform::Currency::FromCents(4000));
    EXPECT_EQ(shown[0].documentDate, "10/01/" + core::gYear);
    EXPECT_EQ(shown[0].dueDate, "28/02/" + core::gYear);
    EXPECT_EQ(window.List1->count(), 0);
    EXPECT_EQ(Records<core::BankCashMovementRecord>("cx").count("00000042"), 1u);
}

// Each click gets one check further than the last: the sign of the amount, then the bank account
// that Option6 asks for, then, with Option5 and no bank account needed, the choice of a deadline.
// The messages are left to pile up, so their order is checked too.
TEST_F(ReceiptsWindows, PaymentRefusalsWriteNothing) {
    REGPF window;
    Show(window);
    const auto before = Snapshot();
    window.text4->setText("-5,00");
    window.command1->click();
    window.text4->setText("5,00");
    window.Option6->click();
    window.command1->click();
    window.Option5->click();
    window.command1->click();
    EXPECT_EQ(messages->texts(),
              std::vector<QString>({"Importo negativo", "Non è stato inserito il conto corrente",
                                    "Non è stata selezionata nessuna scadenza"}));
    EXPECT_EQ(Snapshot(), before);
}

// The window opened depends on the line's content: the purchase with a taxable amount of -50 goes
// to MCCA2 rather than MCFA2, and the sale holding just an amount outside VAT goes to mcyy2 rather
// than mcfv2.
TEST_F(ReceiptsWindows, TheBrowserOpensTheWindowOfTheChosenLineAndListsAgain) {
    core::PurchaseVatRowRecord line;
    line.registrationDate = Date(3, 15);
    line.registerKey = Key(3, 15) + "00001";
    line.taxableAmount = -50;
    line.registrationNumber = "00000007";
    Put("ia", " 7", line);
    core::SalesVatRowRecord outside;
    outside.registrationDate = Date(3, 16);
    outside.registerKey = Key(3, 16) + "00000";
    outside.nonVatAmount = 12;
    outside.registrationNumber = "00000009";
    Put("iv", " 9", outside);
    // The window opened and what it was handed.
    QStringList opened;
    // The makers outlive the loop, so each keeps its own copy of `name`; `opened` is shared by
    // reference to collect the openings in order.
    for (const char* name : {"MCFA2", "MCCA2", "mcfv2"})
        main_window::RegisterWindowTaking(name, [&opened, name](const std::any& argument) {
            opened << QString("%1 %2").arg(
                name, std::any_cast<documents::RegistrationToRevise>(argument).number);
            return new QDialog;
        });
    main_window::RegisterWindowTaking("mcyy2", [&opened](const std::any& argument) {
        // An amount outside VAT may lie in any of the registers, so its number alone is not enough
        // and the register is handed over with it.
        const auto revised = std::any_cast<OutsideVatToRevise>(argument);
        opened << QString("mcyy2 %1 %2").arg(revised.number).arg(
            revised.vatRegister == VatRegister::Sales ? "vendite" : "altro registro");
        return new QDialog;
    });
    ANN window;
    Show(window);
    window.text1->setText(Date(1, 1));
    // Runs what leaving the date field does, which fills the list from that date on. The purchases
    // are listed until Option2 is chosen.
    window.text1->Left();
    ASSERT_EQ(window.List1->count(), 1);
    const int beepsBefore = beeps;
    window.command1Click();
    EXPECT_EQ(beeps, beepsBefore + 1) << "no line chosen";
    window.List1->setCurrentRow(0);
    window.command1Click();
    EXPECT_EQ(opened, QStringList{"MCCA2 00000007"});
    // The list is filled anew after the window closes; a count of two would mean that the lines
    // were added to the old ones.
    EXPECT_EQ(window.List1->count(), 1);

    window.Option2->click();
    // The list is asked for again by leaving the date field, now for the sales. `opened` still
    // holds the first entry, so the last check covers both openings.
    window.text1->Left();
    ASSERT_EQ(window.List1->count(), 1);
    window.List1->setCurrentRow(0);
    window.command1Click();
    EXPECT_EQ(opened, QStringList({"MCCA2 00000007", "mcyy2 00000009 vendite"}))
        << "an amount outside VAT opens mcyy2 with its register";
}

}  // namespace
