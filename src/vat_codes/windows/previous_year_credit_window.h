// REGCRED "Registrazione credito Iva anno precedente": the VAT credit brought from the
// previous year, stored as the last field of the year's VAT balances.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {
class NumberEdit;
}

namespace vat_codes {

class REGCRED : public QWidget {
    Q_OBJECT
public:
    explicit REGCRED(QWidget* parent = nullptr);

    QLabel* Label1;
    platform::NumberEdit* text1;  // the credit in euro
    QPushButton* command1;
    QPushButton* Command2;

    // command1: stores the amount and closes; a balances record that cannot be read is
    // reported and the window stays open.
    void SavePreviousYearVatCredit();
    void Command2Click();

private:
    void formLoad();
};

}  // namespace vat_codes
