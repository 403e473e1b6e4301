// REGMVCC2 "Registrazione giroconto  c/c e cassa contante": registers a transfer of one
// amount from the account under "Avere" to the account under "Dare".
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"

namespace bank_cash {

class REGMVCC2 : public QWidget {
    Q_OBJECT
public:
    explicit REGMVCC2(QWidget* parent = nullptr);

    QLabel* Label2;  // "Data"
    core::DateField* text1;
    QLabel* Label4;     // "Dare"
    QComboBox* combo1;  // the receiving account
    QLabel* Label5;     // "Avere"
    QComboBox* combo2;  // the giving account
    QLabel* Label3;     // "Descrizione causale"
    QLineEdit* text2;
    QLabel* Label1;  // "Importo"
    platform::NumberEdit* text3;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Command2Click();
};

}  // namespace bank_cash
