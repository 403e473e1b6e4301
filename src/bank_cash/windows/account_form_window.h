// The account card that REGCC and VARCC share: the tab control TabPro1 with "Dati" (text1 to
// text9) and "Note" (the notes box), the buttons command1 "&Registra" and Command2
// "&Annulla" under it, the digit filter of "Abi" and "Cab", and the description check when
// text1 is left. text8 ("Fax") is the record's field 9 and text9 (under the telephone) its
// field 8.
#pragma once

#include <QWidget>

#include "bank_cash/account_operations.h"
#include "core/records/bank_records.h"
#include "core/windows/entry_controls_fwd.h"
#include "core/windows/window_look.h"

class QTabWidget;
namespace accounts {
class NotesBox;
}  // namespace accounts

namespace bank_cash {

// The tab colours of the account windows (REGCC, VARCC, VISCC) for the three styles.
const core::TabColours& AccountTabColours();

class AccountFormWindow : public QWidget {
    Q_OBJECT
public:
    QTabWidget* TabPro1;
    QLabel* Label7;  // "Descrizione"
    QLineEdit* text1;
    QLabel* Label8;  // "Indirizzo"
    QLineEdit* text2;
    QLabel* Label10;  // "Città"
    QLineEdit* text3;
    QLabel* Label9;  // "Numero conto corrente"
    QLineEdit* text4;
    QLabel* Label11;  // "Abi"
    QLineEdit* text5;
    QLabel* Label12;  // "Cab"
    QLineEdit* text6;
    QLabel* Label1;  // "Telefono"
    QLineEdit* text7;
    QLabel* Label2;  // "Fax"
    QLineEdit* text8;
    QLineEdit* text9;  // no caption
    accounts::NotesBox* RichTextBox1;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    void text1LostFocus();
    void Command2Click();

protected:
    // `top` leaves room above the tab control (VARCC's list).
    AccountFormWindow(const QString& name, const QString& caption, int top, QWidget* parent);

    BankAccountData CardData() const;
    void ShowAccount(const core::BankAccountRecord& account);
    // Empties the fields and the notes, shows "Dati" and puts the focus on text1.
    void ClearCard();
    // The account whose description the card may keep (VARCC: the one loaded).
    virtual QString OwnAccountId() const { return {}; }
    // Shows the refusal of a save and answers true when it was one.
    bool ShowRefusal(AccountSaveResult result);
};

}  // namespace bank_cash
