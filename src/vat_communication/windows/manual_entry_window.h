// ELENCO2, ELENCO3 and ELENCO4: the modal windows that add rows by hand to the resident
// lists of ELENCO, one design with a table of differences:
//
//              list     party (F5 picker)    VAT number   fields
//   ELENCO2    XPLV1    customer (ricerca2)  present      text1 text3 Text2 text4 Text5
//   ELENCO3    FXPLV1   supplier (ricerca3)  present      text1 text3 text4 Text5
//   ELENCO4    XPLV2    customer (ricerca2)  absent       text1 Text9 text3 text4
//
// The party named in text1 is checked on leaving the field and after a pick, and looked up
// again at "&Inserisci", whose row takes the party code (and VAT number) found then. After an
// insertion the window empties its fields (not the payment mode) and stays open.
#pragma once

#include <QDialog>

#include "vat_communication/communication_lists.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class MaskedEdit;
class NumberEdit;
}  // namespace platform

namespace vat_communication {

enum class ManualEntryKind { ELENCO2, ELENCO3, ELENCO4 };

class ManualEntryWindow : public QDialog {
    Q_OBJECT
public:
    ManualEntryWindow(ManualEntryKind kind, TransactionList* list, QWidget* parent = nullptr);

    QLineEdit* text1;                        // party name
    QLineEdit* Text9 = nullptr;              // ELENCO4: tax code
    platform::MaskedEdit* text3;             // date
    QLineEdit* Text2 = nullptr;              // ELENCO2: invoice number
    platform::NumberEdit* text4;             // taxable (ELENCO4: total)
    platform::NumberEdit* Text5 = nullptr;   // tax (not ELENCO4)
    QPushButton* command1;                   // "&Inserisci"
    QPushButton* command2;                   // "&Annulla"
    QComboBox* Combo1;                       // payment mode
    QLabel* Label2;                          // hidden: the party code
    QLabel* Label4 = nullptr;                // hidden: the VAT number (not ELENCO4)

    ManualEntryKind kind() const { return kind_; }

    void command1Click();
    void command2Click();
    // The party check of text1 (leaving the field, after a pick).
    void text1LostFocus();

protected:

private:
    // Looks the name in text1 up; true when the party is accepted (hidden values filled). On
    // refusal: the beep (not found, wrong type) or the message, and the focus back on text1.
    bool checkParty(bool takeTaxCode);

    ManualEntryKind kind_;
    TransactionList* list_;
};

// ELENCO2 to ELENCO4 for `list` of `parent`, shown modally until "&Annulla".
void OpenManualEntryWindow(ManualEntryKind kind, TransactionList* list, QWidget* parent);

}  // namespace vat_communication
