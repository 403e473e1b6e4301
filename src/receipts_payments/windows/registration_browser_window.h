// ANN "Revisione/annullamento registrazioni": the registrations of one VAT register from a
// start date, each opened on "&Varia" in the revision window that fits it (RevisionWindowFor),
// which gets the registration as its argument, the list rebuilt when that window closes. VISREG "Visualizzazione registrazioni": the whole
// register, for reading only.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <vector>

#include "receipts_payments/windows/registration_list.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace core {
class DateField;
class FieldFocus;
}  // namespace core

namespace receipts_payments {

// The revision window of a registration chosen in ANN: from its register, the amounts of the
// line chosen and, for purchases and sales, the marker of a document without line accounts
// (field 16 / 15 of its first line). "" when none fits.
QString RevisionWindowFor(VatRegister vatRegister, double taxable, double outsideVat,
                          double withoutLineAccounts);

class ANN : public QDialog {
    Q_OBJECT
public:
    explicit ANN(QWidget* parent = nullptr);

    QLabel* Label1;  // "Dalla data registraz.:"
    core::DateField* text1;
    QRadioButton* Option1;  // "Acquisti"
    QRadioButton* Option2;  // "Vendite"
    QRadioButton* Option3;  // "Corrispettivi"
    QLabel* Label2;         // the heading
    QListWidget* List1;
    QPushButton* command1;  // "&Varia"
    QPushButton* command2;  // "&Annulla"

    void OptionClick();
    void FillRegistrationList();
    void command1Click();

private:
    VatRegister chosenRegister() const;

    core::FieldFocus* focus_;
    std::vector<RegistrationItem> items_;
};

class VISREG : public QWidget {
    Q_OBJECT
public:
    explicit VISREG(QWidget* parent = nullptr);

    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QLabel* Label2;
    QListWidget* List1;

    void FillRegistrationList(VatRegister vatRegister);
};

}  // namespace receipts_payments
