// The card of a customer or supplier as the registration and change windows edit it: the tab
// control TabPro1 with "Anagrafica" (name, address, numbers, telephones, payment term),
// "Note" (the notes box and its four buttons) and, for suppliers, "Dati per rit. d'acconto"
// (birth data), with the buttons command1 "&Registra" and Command2 "&Annulla" below.
//
// The field rules shared by both windows live here: digits only in the postal code and the
// VAT number, upper case on leaving the province and the tax code, the payment-term list
// from "cpag", the birth date's mask and check, the edit pop-up menu on every text field.
#pragma once

#include <QWidget>
#include <functional>

#include "accounts/party_kind.h"
#include "core/records/company_year_records.h"
#include "platform/drop_down_list.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace core {
class DateField;
}

namespace accounts {

class NotesBox;

// The payment-term list: a drop-down from which the user can only pick; `beforeDrop` runs
// each time it is about to drop down.
class PaymentTermCombo : public platform::DropDownList {
    Q_OBJECT
public:
    using DropDownList::DropDownList;
    std::function<void()> beforeDrop;
    void showPopup() override;
};

// The default payment term of a new party.
inline constexpr const char* kDefaultPaymentTerm = "Rimessa diretta a vista";

class PartyFormWindow : public QWidget {
    Q_OBJECT
public:
    PartyKind kind() const { return kind_; }

    QTabWidget* TabPro1;
    QLineEdit* text1;   // "Ragione sociale"
    QLineEdit* Text2;   // second line of the name
    QLineEdit* text3;   // "Indirizzo"
    QLineEdit* Text5;   // "Città"
    QLineEdit* Text6;   // "Prov."
    QLineEdit* text4;   // "CAP"
    QLineEdit* Text7;   // "Partita iva"
    QLineEdit* Text9;   // "Codice fiscale"
    QLineEdit* text13;  // "Tel."
    QLineEdit* text14;  // "Fax"
    QLineEdit* text30;  // "Cellulare"
    PaymentTermCombo* Combo1;  // "Condizioni di pagamento"
    QFrame* Picture1;
    NotesBox* RichTextBox1;
    QPushButton* XPButton201;  // "Allinea a sinistra"
    QPushButton* XPButton202;  // "Centra"
    QPushButton* XPButton203;  // "Font e colore"
    QPushButton* XPButton204;  // "Allinea a destra"
    core::DateField* text201 = nullptr;       // "Data di nascita" (suppliers)
    QLineEdit* text202 = nullptr;   // "Comune di nascita" (suppliers)
    QLineEdit* text203 = nullptr;   // "Prov." of birth (suppliers)
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    // Fills Combo1 with every payment term of "cpag" in the order of their descriptions. The
    // term chosen stays chosen when it is still in the list. A list that could not be read
    // (another workstation's save holding "cpag" past the bound, a disk error) is told (status
    // check 5, 20, 24025) and leaves Combo1 as it stood: false.
    bool FillPaymentTermList();
    // Whether Combo1 holds the terms as last read whole (FillPaymentTermList): a term the list
    // lacks is then one "cpag" lacks, never one that could not be read.
    bool paymentTermsListed() const { return paymentTermsListed_; }
    // Chooses the item equal to `term`; false (and the choice unchanged) when there is none.
    bool SelectPaymentTerm(const QString& term);


protected:
    // `top` leaves room above the tab control for a lookup field.
    PartyFormWindow(PartyKind kind, const QString& name, const QString& caption, int top,
                    QWidget* parent);

    // The card's fields into an entry (description as typed); the others stay as given.
    void CardToRecord(core::ChartEntryRecord& entry) const;
    // An entry's fields into the card.
    void RecordToCard(const core::ChartEntryRecord& entry);
    // Empties the texts, the notes and the birth data (the birth date as `emptyBirthDate`).
    void ClearCard(const QString& emptyBirthDate);

private:
    QWidget* buildRegistryTab();
    QWidget* buildNotesTab();
    QWidget* buildBirthTab();

    PartyKind kind_;
    bool paymentTermsListed_ = false;
};

}  // namespace accounts
