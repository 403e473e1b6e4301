// REGMOVCC "Registrazione movimenti c/c e cassa contante": registers one deposit or
// withdrawal of a bank account or of the cash account at a time; stays open for the next.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"

namespace bank_cash {

class REGMOVCC : public QWidget {
    Q_OBJECT
public:
    explicit REGMOVCC(QWidget* parent = nullptr);

    QLabel* Label1;  // "Conto corrente/Cassa contante"
    QComboBox* combo1;
    QLabel* Label2;  // "Data"
    core::DateField* text1;
    QRadioButton* Option1;  // "Versamento"
    QRadioButton* Option2;  // "Prelevamento"
    QLabel* Label3;         // "Descrizione causale"
    QLineEdit* text2;
    QLabel* Label4;  // "Dare"
    platform::NumberEdit* text3;
    QLabel* Label5;  // "Avere"
    platform::NumberEdit* text4;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    void Option1Click();
    void Option2Click();
    void command1Click();
    void Command2Click();
};

}  // namespace bank_cash
