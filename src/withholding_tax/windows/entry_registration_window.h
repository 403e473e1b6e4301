// REGRA "Registrazione ritenuta d'acconto": registers one withholding entry at a time (date,
// supplier, amounts, rate, reason); after a save it stays open with the date and the rate.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class DateField;
}  // namespace core

namespace platform {
class NumberEdit;
}  // namespace platform

namespace withholding_tax {

class REGRA : public QWidget {
    Q_OBJECT
public:
    explicit REGRA(QWidget* parent = nullptr);

    QLabel* Label1;  // "Data"
    core::DateField* text1;
    QLabel* Label2;  // "Fornitore"
    QLineEdit* text50;
    QLabel* Label3;  // "Imp. soggetto a r.a."
    platform::NumberEdit* text2;
    QLabel* Label4;  // "%"
    platform::NumberEdit* text4;
    QLabel* Label5;  // "Ritenuta di acconto"
    platform::NumberEdit* text5;
    QLabel* Label6;  // "Non soggetto a r.a."
    platform::NumberEdit* text3;
    QLabel* Label7;  // "Importo corrisposto"
    platform::NumberEdit* text7;
    QLabel* Label8;  // "Causale"
    QLineEdit* text6;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    void formLoad();
    void CheckSupplierField();
    void ComputeWithholding();
    void RegisterWithholdingEntry();
    void Command2Click();
};

}  // namespace withholding_tax
