// The bank and cash windows: their wiring to the operations, their checks and messages.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "accounts/windows/notes_box.h"
#include "bank_cash/account_operations.h"
#include "bank_cash/windows/account_change_window.h"
#include "bank_cash/windows/account_deletion_window.h"
#include "bank_cash/windows/account_movements_window.h"
#include "bank_cash/windows/account_registration_window.h"
#include "bank_cash/windows/account_view_window.h"
#include "bank_cash/windows/accounts_situation_window.h"
#include "bank_cash/windows/all_movements_window.h"
#include "bank_cash/windows/movement_cancellation_window.h"
#include "bank_cash/windows/movement_entry_window.h"
#include "bank_cash/windows/movement_print_window.h"
#include "bank_cash/windows/movements_grid.h"
#include "bank_cash/windows/registered_windows.h"
#include "bank_cash/windows/transfer_entry_window.h"
#include "bank_fixture.h"
#include "core/dates.h"
#include "core/session.h"
#include "core/windows/date_field.h"
#include "core/windows/message_window.h"
#include "core/windows/print_preview_window.h"
#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"
#include "platform/print_control.h"
#include "support/fixtures/edge_typing.h"
#include "core/value_domains.h"
#include "support/pdf_text.h"

namespace {

using namespace bank_cash;

// Sends the event straight to the field, so its leave handling runs even when the window was never
// shown. The real keyboard focus does not move, and the handling has finished when the call
// returns.
void LeaveField(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// The counterpart of LeaveField: the field reacts as if it had been entered by Tab, but hasFocus()
// does not change. Tests that check the real focus must show and activate the window.
void EnterField(QWidget* field) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &in);
}

// Sends a key press with no release. An edit field inserts what is in `text`, so a typed character
// needs both the key and its text, while Escape needs the key alone.
void Press(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// Selects an entry that must exist. The ASSERT leaves this helper and not the calling test, which
// goes on with the old selection. Tests that need the window to load the chosen account call its
// click method themselves afterwards.
void Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// The window tests build a window on the stack, fill its fields, call its click methods directly
// and then read the archives and the recorded messages. Banca A starts with a total of 70, which
// the expected totals below include, and with the counter at 41 the first movement saved is
// 00000042.
class BankWindows : public BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        AddAccount("00058", "Banca A", 70);
        AddAccount("00059", "Banca B");
        SetCounter("mcc", 41);
    }
};

TEST_F(BankWindows, EveryMenuKeyOpensItsWindow) {
    // The registry outlives a single test, so it is emptied before the windows are registered and
    // again at the end.
    main_window::ClearWindowRegistry();
    RegisterWindows();
    QStringList modal;
    // Modal windows would wait for the user inside RunMenuKey. This handler notes the name of each
    // and rejects it, so the call returns.
    messages->otherDialogs = [&](QDialog& dialog) {
        modal << dialog.objectName();
        dialog.reject();
    };
    const struct {
        const char* key;
        const char* window;
    } keys[] = {{"o1", "REGMOVCC"}, {"o1a", "REGMVCC2"}, {"o2", "VISMOVCC"}, {"o3", "STAMOVCC"},
                {"o4", "REGCC"},    {"o5", "VISCC"},     {"o6", "VARCC"},    {"o8", "SITCC"},
                {"o9", "VISMOVCA"}, {"o10", "STAMOVCA"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        main_window::RunMenuKey(QString::fromLatin1(k.key));
        // The windows of this table stay open after the key has run and are found by name in the
        // registry; the two modal ones, o7 and o11, are checked through the handler's list
        // instead.
        QWidget* window = main_window::OpenWindow(QString::fromLatin1(k.window));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), k.window);
        window->close();
    }
    main_window::RunMenuKey("o7");
    main_window::RunMenuKey("o11");
    EXPECT_EQ(modal, (QStringList{"ANNCC", "ANNMOVCA"}));
    EXPECT_TRUE(messages->shown.empty());
    main_window::ClearWindowRegistry();
}

TEST_F(BankWindows, RegccRefusesAPastedDescriptionBeyondItsLengthWithABeep) {
    SetCounter("conto", 60);
    REGCC window;
    window.show();
    window.text1->setFocus();
    // The pasted text has 45 characters, 15 before the direction mark and 29 after it. Its first
    // 30 make the longest text this test expects the field to take.
    const QString pasted =
        QString("Banca Popolare ") + QChar(0x2067) + "di Sondrio e della Valtellina";
    QApplication::clipboard()->setText(pasted);
    window.text1->paste();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(window.text1->text(), "") << "refused whole, never cut";
    QApplication::clipboard()->setText(pasted.left(30));
    window.text1->paste();
    // The count is still 1: the second paste was taken without a beep.
    EXPECT_EQ(beeps, 1);
    // The direction mark has become a space, which is why two spaces stand together; the text is
    // still 30 characters long, since the mark is replaced and not dropped.
    EXPECT_EQ(window.text1->text(), "Banca Popolare  di Sondrio e d");
    window.command1Click();
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(Account("00061").description, "Banca Popolare  di Sondrio e d");
}

// Covers what the window does between typing and saving: the spaces around the description are
// trimmed, the code field takes digits and answers a letter with a beep, and a successful save
// empties the fields for the next account. From a counter of 60 the new account is 00061.
TEST_F(BankWindows, RegccRegistersTheCardAndClearsItself) {
    SetCounter("conto", 60);
    REGCC window;
    EXPECT_EQ(window.windowTitle(), "Registrazione conto corrente");
    EXPECT_EQ(window.TabPro1->tabText(0), "Dati");
    EXPECT_EQ(window.TabPro1->tabText(1), "Note");
    window.text1->setText("  Banca Nuova ");
    window.text7->setText("050 1");
    window.text8->setText("050 2");
    window.text9->setText("Sotto");
    Press(window.text5, Qt::Key_A, "a");
    Press(window.text5, Qt::Key_1, "1");
    EXPECT_EQ(window.text5->text(), "1");
    EXPECT_EQ(beeps, 1);
    window.RichTextBox1->setPlainText("Nota");
    window.command1Click();
    EXPECT_TRUE(messages->shown.empty());
    const core::BankAccountRecord account = Account("00061");
    EXPECT_EQ(account.description, "Banca Nuova");
    EXPECT_EQ(account.fax, "050 2");
    EXPECT_EQ(account.extraLine, "Sotto");
    EXPECT_EQ(account.abiCode, "1");
    // Looks for the text inside the stored notes and does not compare them whole, so the test does
    // not depend on how the notes box wraps them.
    EXPECT_TRUE(account.notes.contains("Nota"));
    EXPECT_EQ(window.text1->text(), "");
    EXPECT_EQ(window.RichTextBox1->notes(), "");
}

// Three refusals in order: the blank description at the click, the taken one on leaving the field,
// and the taken one again at the click. The name is compared without regard to letter case, so
// "banca a" meets Banca A.
TEST_F(BankWindows, RegccRefusesABlankOrTakenDescription) {
    REGCC window;
    window.text1->setText("   ");
    window.command1Click();
    window.text1->setText("banca a");
    LeaveField(window.text1);
    window.command1Click();
    EXPECT_EQ(messages->texts(), (std::vector<QString>{"Non è stata inserita la descrizione ",
                                                       "Conto corrente già registrato",
                                                       "Conto corrente già registrato"}));
    EXPECT_EQ(messages->shown[1].style, 48);
    EXPECT_EQ(messages->shown[1].title, "");
    // A refusal keeps what was typed, so that it can be corrected.
    EXPECT_EQ(window.text1->text(), "banca a");
    EXPECT_FALSE(HasAccount("00051"));
}

TEST_F(BankWindows, VarccListsTheBankAccountsAndKeepsTheLoadedOne) {
    VARCC window;
    EXPECT_EQ(Items(window.combo1), (QStringList{"Banca A", "Banca B"}));
    window.command1Click();  // nothing chosen: nothing happens
    Choose(window.combo1, "Banca A");
    window.combo1Click();
    // The window remembers the account by id and not by name, which lets the description itself be
    // changed without losing track of the record.
    EXPECT_EQ(window.loadedId(), "00058");
    EXPECT_EQ(window.text1->text(), "Banca A");
    window.text1->setText("BANCA a");
    LeaveField(window.text1);
    EXPECT_TRUE(messages->shown.empty()) << "its own name in other letter case";
    window.text8->setText("050 9");
    window.command1Click();
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(Account("00058").description, "BANCA a");
    EXPECT_EQ(Account("00058").fax, "050 9");
    // The window has no field for the total; the change must carry it over from the stored record.
    EXPECT_EQ(Account("00058").movementsTotal, 70);
    // The list is read again after the save and shows the new name.
    EXPECT_EQ(Items(window.combo1), (QStringList{"BANCA a", "Banca B"}));
    EXPECT_EQ(window.text1->text(), "");
}

TEST_F(BankWindows, VarccTellsWhenTheAccountIsGone) {
    VARCC window;
    Choose(window.combo1, "Banca B");
    window.combo1Click();
    // The account is deleted behind the window's back, after it was loaded. The save must then
    // tell the user and refresh the list, and must not write the loaded data back as a new record.
    ASSERT_EQ(DeleteAccount("Banca B"), AccountDeletion::Deleted);
    window.command1Click();
    EXPECT_EQ(messages->texts(),
              (std::vector<QString>{"Il conto corrente scelto non è più presente"}));
    EXPECT_EQ(Items(window.combo1), QStringList{"Banca A"});
    EXPECT_FALSE(HasAccount("00059"));
}

TEST_F(BankWindows, ViscAndSitccShowTheBalances) {
    VISCC view;
    EXPECT_EQ(Items(view.combo1), (QStringList{"Banca A", "Banca B"}));
    Choose(view.combo1, "Banca A");
    view.combo1Click();
    EXPECT_EQ(view.Label1->text(), "Banca A");
    EXPECT_EQ(view.Label10->text(), "70,00");
    SITCC situation;
    // The line is 54 characters long: 31 for the name and 23 for the balance, here 18 spaces and
    // the five characters of 70,00.
    EXPECT_EQ(situation.List1->item(0)->text(),
              "Banca A" + QString(24, ' ') + QString(18, ' ') + "70,00");
    // 49 spaces and the five letters of Saldo also make 54, so the heading ends where the balances
    // end.
    EXPECT_EQ(situation.Label1->text(), QString(49, ' ') + "Saldo");
    // The list shows its widest line whole.
    situation.show();
    // 54 zeros stand for a full line. The window is shown first because the list gets its final
    // width from the layout.
    EXPECT_GE(situation.List1->viewport()->width(),
              situation.List1->fontMetrics().horizontalAdvance(QString(54, '0')));
}

TEST_F(BankWindows, EscClosesTheViews) {
    VISCC viscc;
    SITCC sitcc;
    VISMOVCC vismovcc;
    VISMOVCA vismovca;
    QWidget* windows[] = {&viscc, &sitcc, &vismovcc, &vismovca};
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        // The window must be visible before the key is sent, or the check after it would pass
        // without the key having done anything.
        window->show();
        Press(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}

// One movement is enough to refuse the deletion, and the dialog can still be used afterwards;
// deleting the account without movements ends it with Accepted.
TEST_F(BankWindows, AnnccRefusesAnAccountWithMovementsAndDeletesOneWithout) {
    AddMovement("00000001", "00058", Key(1, 10), "Versamento", 10, 0);
    ANNCC window;
    EXPECT_EQ(Items(window.Combo1), (QStringList{"Banca A", "Banca B"}));
    Choose(window.Combo1, "Banca A");
    window.command1Click();
    EXPECT_EQ(messages->texts(),
              (std::vector<QString>{
                  "Il conto corrente non può essere cancellato perchè già movimentato"}));
    EXPECT_TRUE(HasAccount("00058"));
    Choose(window.Combo1, "Banca B");
    window.command1Click();
    EXPECT_FALSE(HasAccount("00059"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(BankWindows, RegmovccRefusesEachMissingPieceWithItsMessage) {
    REGMOVCC window;
    // The cash account is offered for movements, after the banks, while the lists for changing,
    // viewing and deleting accounts leave it out.
    EXPECT_EQ(Items(window.combo1), (QStringList{"Banca A", "Banca B", "Cassa contante"}));
    EXPECT_TRUE(window.Option1->isChecked());
    EXPECT_EQ(window.text2->text(), "Versamento");
    EXPECT_FALSE(window.text4->isEnabled());
    // A valid date is set once for all the cases, so that none of them is refused because of the
    // date.
    window.text1->setText(Date(3, 15));
    // Each case breaks one rule and satisfies the others, so the message can be traced to that
    // rule. A name that is not in the list gets the same message as an empty one.
    const struct {
        const char* account;
        const char* description;
        double in;
        double out;
        const char* message;
    } cases[] = {
        {"", "x", 1, 0, "Non è stato inserito nessun conto corrente"},
        {"Banca Z", "x", 1, 0, "Non è stato inserito nessun conto corrente"},
        {"Banca A", "", 1, 0, "Non è stata inserita nessuna descrizione"},
        {"Banca A", "x", 0, 0, "Non è stato inserito nessun importo"},
        {"Banca A", "x", 1, 2, "E' stato inserito sia un importo in dare che in avere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages->shown.clear();
        // Sets the text as if typed, since two of the cases use names that cannot be chosen from
        // the list.
        window.combo1->setEditText(c.account);
        window.text2->setText(c.description);
        window.text3->setValue(c.in);
        // The field for money out is disabled while Option1 is checked, but its value can still be
        // set from code; the last case uses this to have both amounts filled.
        window.text4->setValue(c.out);
        window.command1Click();
        ASSERT_EQ(messages->texts(), std::vector<QString>{c.message});
        EXPECT_EQ(messages->shown[0].title, "Errore");
    }
    EXPECT_EQ(MovementCount(), 0);
    // The counter is checked as well as the movements: a refused entry must not use up a number.
    EXPECT_EQ(CounterValue("mcc"), 41);
}

// The amount fields take the widest amount, of either sign, and refuse the next digit with
// the refusal sound, keeping what was typed.
TEST_F(BankWindows, MovementAmountFieldsRefuseTheFirstDigitBeyondTheAmountDomain) {
    REGMOVCC movement;
    REGMVCC2 transfer;
    // Switches the window to a withdrawal, which enables the field for money out and disables the
    // one for money in.
    movement.Option2->click();
    for (platform::NumberEdit* field : {movement.text3, movement.text4, transfer.text3}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // One of the two movement fields is disabled whichever option is chosen, and a disabled
        // field takes no typing.
        field->setEnabled(true);
        for (const testsupport::TypedEdge& typed : testsupport::kAmountEdges)
            testsupport::ExpectTypedUpToTheEdge(field, typed, beeps);
    }
}

TEST_F(BankWindows, RegmovccSavesAndKeepsAllButTheAmounts) {
    REGMOVCC window;
    Choose(window.combo1, "Banca A");
    EnterField(window.text1);
    // Entering the empty date field puts in a mask with the year already filled; leaving it
    // untouched replaces the mask with today's date.
    EXPECT_EQ(window.text1->text(), core::gYearDateMask);
    LeaveField(window.text1);
    EXPECT_EQ(window.text1->text(), core::gToday);
    window.Option2->click();
    EXPECT_EQ(window.text2->text(), "Prelevamento");
    EXPECT_FALSE(window.text3->isEnabled());
    // Typed with a decimal comma and stored as 30.5, which takes the account from 70 to 39.5.
    window.text4->setText("30,5");
    window.command1Click();
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(Movement("00000042").credit, 30.5);
    EXPECT_EQ(Movement("00000042").dateKey, core::DateToKey(core::gToday));
    EXPECT_DOUBLE_EQ(Account("00058").movementsTotal, 39.5);
    EXPECT_EQ(window.text4->value(), 0);
    EXPECT_EQ(window.combo1->currentText(), "Banca A");
    EXPECT_EQ(window.text2->text(), "Prelevamento");
    // The amount was cleared by the save, so a second click at once is refused and does not
    // register the same movement twice.
    window.command1Click();
    EXPECT_EQ(messages->texts(), std::vector<QString>{"Non è stato inserito nessun importo"});
}

// After a save the focus is back in the account with its name selected: the next account
// typed takes its place instead of going on after it.
TEST_F(BankWindows, RegmovccSelectsTheAccountAfterASave) {
    REGMOVCC window;
    window.show();
    // hasFocus() is true just for a widget in the active window, so showing the window is not
    // enough for the check below.
    QApplication::setActiveWindow(&window);
    Choose(window.combo1, "Banca A");
    window.text1->setText(core::gToday);
    window.text3->setValue(5);
    window.command1Click();
    ASSERT_TRUE(messages->shown.empty());
    ASSERT_TRUE(window.combo1->hasFocus());
    EXPECT_EQ(window.combo1->lineEdit()->selectedText(), "Banca A");
}

TEST_F(BankWindows, RegmovccRefusesAnInvalidDate) {
    REGMOVCC window;
    Choose(window.combo1, "Banca A");
    // A day that exists in other months but not in April, which has 30 days: checking day and
    // month ranges separately would let it through.
    window.text1->setText("31/04/" + core::gYear);
    window.text3->setValue(5);
    window.command1Click();
    EXPECT_EQ(messages->texts(), std::vector<QString>{"La data inserita non è valida"});
    EXPECT_EQ(MovementCount(), 0);
}

TEST_F(BankWindows, Regmvcc2RefusesEqualAccountsAndSavesATransfer) {
    REGMVCC2 window;
    // Here the mask is present as soon as the window opens, without entering the field first.
    EXPECT_EQ(window.text1->text(), core::gYearDateMask);
    window.text1->setText(Date(4, 1));
    Choose(window.combo1, "Banca A");
    Choose(window.combo2, "Banca A");
    window.text2->setText("Giroconto");
    window.text3->setValue(100);
    window.command1Click();
    EXPECT_EQ(messages->texts(), std::vector<QString>{"Sono stati selezionati due conti uguali"});
    // Just the second account is changed after the refusal; the other fields must still hold what
    // was entered for the next click to save.
    Choose(window.combo2, "Cassa contante");
    window.command1Click();
    // Still the single message from before: the second click added none.
    EXPECT_EQ(messages->shown.size(), 1u);
    // The account of the first list receives, under the lower number, and that of the second
    // gives, so the cash account goes to -100.
    EXPECT_EQ(Movement("00000042").accountId, "00058");
    EXPECT_EQ(Movement("00000043").accountId, "99999");
    EXPECT_DOUBLE_EQ(Account("99999").movementsTotal, -100);
    // The description and the amount are cleared for the next transfer, while the date and both
    // accounts stay.
    EXPECT_EQ(window.text2->text(), "");
    EXPECT_EQ(window.text3->value(), 0);
    EXPECT_EQ(window.text1->text(), Date(4, 1));
    EXPECT_EQ(window.combo2->currentText(), "Cassa contante");
}

// The balance runs over the account's own movements: 1000, then 750 after the withdrawal of 250,
// then 850. The stored total of 70 plays no part in it, and the movement of Banca B, though
// earlier than the others, is left out.
TEST_F(BankWindows, VismovccMergesEqualDates) {
    AddMovement("00000001", "00058", Key(1, 10), "Versamento", 1000, 0);
    AddMovement("00000002", "00058", Key(1, 10), "Assegno", 0, 250);
    AddMovement("00000003", "00058", Key(2, 5), "Bonifico", 100, 0);
    AddMovement("00000004", "00059", Key(1, 1), "Altro conto", 5, 0);
    VISMOVCC window;
    Choose(window.combo1, "Banca A");
    window.combo1Click();
    ASSERT_EQ(window.Grid1->rowCount(), 3);
    EXPECT_EQ(window.Grid1->columnCount(), 5);
    EXPECT_EQ(window.Grid1->CellText(0, 0), Date(1, 10));
    EXPECT_EQ(window.Grid1->CellText(0, 3), "");
    EXPECT_EQ(window.Grid1->CellText(1, 2), "");
    EXPECT_EQ(window.Grid1->CellText(1, 3), "250,00");
    EXPECT_EQ(window.Grid1->CellText(1, 4), "750,00");
    EXPECT_EQ(window.Grid1->CellText(2, 4), "850,00");
    // The two lines of 10 January share one date cell: the first spans 2 rows, the covered one
    // reports 0, and a date standing alone reports 1.
    EXPECT_EQ(window.Grid1->DateSpan(0), 2);
    EXPECT_EQ(window.Grid1->DateSpan(1), 0);
    EXPECT_EQ(window.Grid1->DateSpan(2), 1);
    EXPECT_EQ(window.Grid1->horizontalHeaderItem(4)->text(), "Saldo");
    window.combo1->setEditText("Banca Z");
    // A name that matches no account empties the grid, so the lines of the previous account do not
    // stay under the new name.
    window.combo1Click();
    EXPECT_EQ(window.Grid1->rowCount(), 0);
}

// The widest deposit and withdrawal of a total's domain and the balance they leave show whole
// in their cells.
TEST_F(BankWindows, VismovccShowsTheWidestFiguresWhole) {
    AddMovement("00000001", "00058", Key(1, 10), "Versamento", -9'999'999'999'999.99, 0);
    AddMovement("00000002", "00058", Key(1, 11), "Prelievo", 0, 9'999'999'999'999.99);
    VISMOVCC window;
    Choose(window.combo1, "Banca A");
    window.combo1Click();
    ASSERT_EQ(window.Grid1->rowCount(), 2);
    // One cell for each amount column: money in, money out and balance. The balance is read in the
    // first row, where it equals the deposit; in the second row the withdrawal has already moved
    // it to another figure.
    const std::pair<int, int> cells[] = {{0, 2}, {1, 3}, {0, 4}};
    for (const auto& [row, column] : cells) {
        const QString text = window.Grid1->CellText(row, column);
        // endsWith leaves room for the minus sign of the negative deposit and of its balance.
        EXPECT_TRUE(text.endsWith("9.999.999.999.999,99")) << text.toStdString();
        EXPECT_GE(window.Grid1->columnWidth(column),
                  window.Grid1->fontMetrics().horizontalAdvance(text));
    }
    // The balance column must also have room for a figure with two more digits than those in the
    // cells above.
    EXPECT_GE(window.Grid1->columnWidth(4),
              window.Grid1->fontMetrics().horizontalAdvance("-922.337.203.685.477,58"));
}

TEST_F(BankWindows, VismovcaWithAnEmptyToDateShowsTheFromDate) {
    AddMovement("00000001", "00058", Key(1, 10), "Versamento", 1000, 0);
    AddMovement("00000002", "99999", Key(1, 11), "Cassa", 0, 250);
    AddMovement("00000003", "00059", Key(1, 12), "Dopo", 5, 0);
    VISMOVCA window;
    window.text1->setText(Date(1, 11));
    EnterField(window.text2);
    LeaveField(window.text2);
    // Leaving the end date empty turns the range into the single day of the start date, so the
    // movement of 12 January is not listed.
    EXPECT_EQ(window.text2->text(), Date(1, 11));
    ASSERT_EQ(window.Grid1->rowCount(), 1);
    // The balance covers all accounts and carries what came before the range: 1000 in on 10
    // January, less the 250 out of the cash account.
    EXPECT_EQ(window.Grid1->CellText(0, 4), "750,00");
    EXPECT_EQ(window.Grid1->CellText(0, 5), "Cassa contante");
}

TEST_F(BankWindows, AnnmovcaCancelsTheSelectedLinesAfterOneQuestion) {
    AddMovement("00000042", "00058", Key(3, 15), "Versamento", 100, 0);
    AddMovement("00000043", "00058", Key(3, 16), "Prelievo", 0, 30);
    AddMovement("00000044", "00059", Key(1, 1), "Prima", 7, 0);
    ANNMOVCA window;
    window.text1->setText(Date(3, 15));
    LeaveField(window.text1);
    // The list starts from the date entered, so the January movement is not in it.
    ASSERT_EQ(window.List1->count(), 2);
    window.List1->item(0)->setSelected(true);
    window.List1->item(1)->setSelected(true);
    // This answer serves the first click, after which nothing may be cancelled. The second click
    // asks again, and this time the cancellation goes ahead.
    messages->answers = {core::kAnswerNo};
    window.command1Click();
    EXPECT_TRUE(HasMovement("00000042"));
    window.command1Click();
    // Two clicks, two questions: one question covers both selected lines.
    EXPECT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[1].text, "Cancellare il movimento selezionato?");
    EXPECT_EQ(messages->shown[1].style, 292);
    EXPECT_EQ(messages->shown[1].title, "Attenzione");
    EXPECT_FALSE(HasMovement("00000042"));
    EXPECT_FALSE(HasMovement("00000043"));
    EXPECT_EQ(window.List1->count(), 0);
    // From the starting 70, cancelling the deposit takes off 100 and cancelling the withdrawal
    // gives back 30.
    EXPECT_DOUBLE_EQ(Account("00058").movementsTotal, 0);
    EXPECT_EQ(CounterValue("mcc"), 41);
}

// The horizontal runs of dark pixels in `rect` of the image, as [first, last] columns; runs
// closer than `gap` pixels are one.
std::vector<std::pair<int, int>> InkRuns(const QImage& image, const QRect& rect, int gap) {
    std::vector<std::pair<int, int>> runs;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        // One dark pixel anywhere in the column's height is enough, so the inner loop stops at the
        // first.
        bool ink = false;
        for (int y = rect.top(); y <= rect.bottom() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 128;
        if (!ink) continue;
        // With a gap of 8, a dark column at 17 extends a run that ends at 10, since 7 is within
        // the gap, while one at 30 opens a new run.
        if (!runs.empty() && x - runs.back().second <= gap)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// Checks the alignment on the drawn window and not on the text, because the heading and the list
// are separate widgets with their own margins. One movement has a debit and the other a credit, so
// both amount headings are measured.
TEST_F(BankWindows, AnnmovcaHeadingsStandOverTheirColumns) {
    AddMovement("00000042", "00058", Key(3, 15), "Versamento", 100, 0);
    AddMovement("00000043", "00058", Key(3, 16), "Prelievo", 0, 30);
    ANNMOVCA window;
    window.text1->setText(Date(3, 15));
    LeaveField(window.text1);
    ASSERT_EQ(window.List1->count(), 2);
    window.List1->setCurrentRow(-1);  // no line drawn as current
    window.show();
    // Lets the pending layout and paint events run, so the geometry used below is the one in the
    // picture.
    QApplication::processEvents();
    const QImage image = window.grab().toImage();
    // The width of one character serves as the gap that joins the letters of a word into one run,
    // and half of it as the tolerance for the alignment.
    const int character = QFontMetrics(window.List1->font()).horizontalAdvance(QLatin1Char('0'));
    // Heading: Data, Descrizione, Dare, Avere; a line: date, description, amount, id.
    const auto runs = InkRuns(image, window.Label11->geometry(), character);
    ASSERT_EQ(runs.size(), 4u);
    // Row 0 is the deposit, whose amount is compared with heading 2, Dare; row 1 is the
    // withdrawal, compared with heading 3, Avere. Right edges are compared there because amounts
    // are aligned to the right.
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        QRect line = window.List1->visualItemRect(window.List1->item(row));
        // The item's rectangle is relative to the list's viewport while the picture shows the
        // whole window, so it has to be moved into the window's coordinates.
        line.moveTopLeft(window.List1->viewport()->mapTo(&window, line.topLeft()));
        const auto cells = InkRuns(image, line, character);
        // A line holds a single amount, so it gives four runs like the heading, but its last is
        // the id and not a second amount.
        ASSERT_EQ(cells.size(), 4u);
        EXPECT_NEAR(cells[0].first, runs[0].first, character / 2) << "Data";
        EXPECT_NEAR(cells[1].first, runs[1].first, character / 2) << "Descrizione";
        // "Dare" ends where the debit amounts end, "Avere" where the credits do.
        EXPECT_NEAR(cells[2].second, runs[2 + row].second, character / 2);
    }
}

TEST_F(BankWindows, AnnmovcaRefusesAnInvalidDateWithAnEmptyList) {
    AddMovement("00000042", "00058", Key(3, 15), "Versamento", 100, 0);
    ANNMOVCA window;
    window.text1->setText(Date(3, 15));
    LeaveField(window.text1);
    // Shows that the list was filled, so that finding it empty after the bad date means something.
    EXPECT_EQ(window.List1->count(), 1);
    window.text1->setText("32/01/" + core::gYear);
    LeaveField(window.text1);
    EXPECT_EQ(window.List1->count(), 0);
    EXPECT_EQ(messages->texts(), std::vector<QString>{"La data inserita non è valida"});
}

}  // namespace

namespace {

using namespace bank_cash;
using BankPrintWindows = BankWindows;

TEST_F(BankPrintWindows, StamovccPreviewsTheChosenAccountFromTheFromDate) {
    AddMovement("00000001", "00058", Key(1, 10), "Versamento", 1000, 0);
    AddMovement("00000002", "00058", Key(2, 10), "Assegno", 0, 250);
    AddMovement("00000003", "00059", Key(2, 11), "Altro", 5, 0);
    std::vector<QStringList> pages;
    // The preview opens as a modal dialog. The handler copies the text of its pages while the
    // dialog still exists; the cast by reference throws if some other dialog is opened.
    messages->otherDialogs = [&](QDialog& dialog) {
        for (const auto& page : dynamic_cast<core::ANTEP&>(dialog).VSPrinter->Document().pages)
            pages.push_back(page.Texts());
    };
    STAMOVCC window;
    window.command1Click();  // no account: nothing happens
    EXPECT_TRUE(pages.empty());
    Choose(window.combo1, "Banca A");
    window.text1->setText(Date(2, 1));
    window.text2->setText(Date(12, 31));
    // Asks for the preview; without this mark the other print tests get a file.
    window.Check1->setChecked(true);
    window.command1Click();
    ASSERT_EQ(pages.size(), 1u);
    // The page holds six texts: the account's name is in the second and the one movement within
    // the dates in the last. The January deposit has no line of its own but enters the balance,
    // 1000 less 250.
    ASSERT_EQ(pages[0].size(), 6);
    EXPECT_TRUE(pages[0][1].endsWith(QString(20, ' ') + "Banca A"));
    EXPECT_TRUE(pages[0][5].startsWith(Date(2, 10) + " Assegno"));
    EXPECT_TRUE(pages[0][5].endsWith("        750,00")) << "the earlier deposit is carried";
}

TEST_F(BankPrintWindows, StamovcaPrintsToPdfLandscapeWithReferences) {
    AddMovement("00000001", "00058", Key(1, 10), "Versamento", 1000, 0);
    AddMovement("00000002", "99999", Key(1, 11), "Spese varie", 0, 250);
    STAMOVCA window;
    window.text1->setText(Date(1, 1));
    window.text2->setText(Date(12, 31));
    // Adds the column that names each movement's account, as the Riferimento heading and the cash
    // account's name below confirm.
    window.check2->setChecked(true);
    window.command1Click();
    // The print goes through the shared preview window, which keeps the name of the file and the
    // document; both must be read before UnloadAntep discards it.
    const QString file = core::Antep().VSPrinter->PrintedFile();
    ASSERT_FALSE(file.isEmpty());
    const QStringList pages = testsupport::PdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("MOVIMENTI CASSA"));
    EXPECT_TRUE(pages[0].contains("Riferimento"));
    EXPECT_TRUE(pages[0].contains("Spese varie"));
    EXPECT_TRUE(pages[0].contains("Cassa contante"));
    EXPECT_TRUE(pages[0].contains("750,00"));
    EXPECT_EQ(core::Antep().VSPrinter->Document().pages[0].orientation, QPageLayout::Landscape);
    // Drops the shared window, so the next test that prints starts with a new one.
    core::UnloadAntep();
}

// At the widest figures the PDF keeps each amount under its caption and within the page rule.
TEST_F(BankPrintWindows, StamovccPdfKeepsTheWidestFiguresInTheirColumns) {
    // The deposit's debit and its balance are both the widest figure, and the withdrawal of one
    // cent leaves 9.999.999.999.999,98. The description is long enough to go on to a second line.
    AddMovement("00000001", "00058", Key(1, 10), "Bonifico dalla sede centrale", core::kLargestTotal,
                0);
    AddMovement("00000002", "00058", Key(1, 11), "Prelievo", 0, 0.01);
    STAMOVCC window;
    Choose(window.combo1, "Banca A");
    window.text1->setText(Date(1, 1));
    window.text2->setText(Date(12, 31));
    window.command1Click();
    const QString file = core::Antep().VSPrinter->PrintedFile();
    ASSERT_FALSE(file.isEmpty());
    const QStringList pages = testsupport::PdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = testsupport::PageLines(pages[0]);
    // Returns the first line of the page that holds the text, or an empty string when there is
    // none.
    const auto lineWith = [&](const QString& text) {
        for (const QString& line : lines)
            if (line.contains(text)) return line;
        return QString();
    };
    // The rule is found by a run of ten of its own characters.
    const QString rule = lineWith(QString(10, QChar(0x00AF)));
    const QString heading = lineWith("Saldo");
    const QString deposit = lineWith("Bonifico");
    const QString withdrawal = lineWith("Prelievo");
    ASSERT_FALSE(rule.isEmpty());
    // Where the last `text` of a line ends (the first, for the debit beside its balance).
    const auto end = [](const QString& line, const QString& text) {
        return line.lastIndexOf(text) + text.size();
    };
    // The widest figure occurs twice in this line. The first occurrence is the debit, and adding
    // the 20 characters of the figure gives its end; `end` looks for the last occurrence, which is
    // the balance.
    EXPECT_EQ(deposit.indexOf("9.999.999.999.999,99") + 20, end(heading, "Dare"))
        << deposit.toStdString();
    EXPECT_EQ(end(deposit, "9.999.999.999.999,99"), end(heading, "Saldo")) << deposit.toStdString();
    EXPECT_EQ(end(withdrawal, "0,01"), end(heading, "Avere")) << withdrawal.toStdString();
    EXPECT_EQ(end(withdrawal, "9.999.999.999.999,98"), end(heading, "Saldo"));
    // The rule's length stands for the width of the page: a line longer than the rule would run
    // past its edge.
    for (const QString& line : {heading, deposit, withdrawal})
        EXPECT_LE(line.size(), rule.size()) << line.toStdString();
    EXPECT_TRUE(pages[0].contains("centrale")) << "the rest of the description under it";
    core::UnloadAntep();
}

}  // namespace
