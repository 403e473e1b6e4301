// varsi "Variazione saldo liquidazione iva": overwrites by hand the balance that one month
// or one quarter of the open year carries to the next. Opened modally, only when no other
// window is open.
#pragma once

#include <QDialog>

#include "vat_codes/windows/period_options.h"

class QLabel;
class QPushButton;

namespace platform {
class NumberEdit;
}

namespace vat_codes {

class varsi : public QDialog {
    Q_OBJECT
public:
    explicit varsi(QWidget* parent = nullptr);

    PeriodOptions options;  // Option1, Option2, mese1..mese12, trim1..trim4
    QLabel* Label3;
    platform::NumberEdit* text1;  // the new balance in euro, negative for a debit
    QPushButton* command1;
    QPushButton* Command2;

    // command1: after the confirmation, stores the amount as the period's balance and
    // closes; a balances record that cannot be read is reported and the window stays open.
    void ChangeVatBalance();
    void Command2Click();

private:
    void formLoad();
};

}  // namespace vat_codes
