// VIVA "Situazione Iva": the VAT credit or debt of a month or a quarter of the open year.
#pragma once

#include <QWidget>

#include "vat_codes/windows/period_options.h"

class QLabel;
class QPushButton;

namespace vat_codes {

class VIVA : public QWidget {
    Q_OBJECT
public:
    explicit VIVA(QWidget* parent = nullptr);

    PeriodOptions options;  // Option1, Option2, mese1..mese12, trim1..trim4
    QLabel* label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;   // "Iva a credito:" / "Iva a debito:"
    QLabel* Label6;   // previous balance
    QLabel* Label7;   // deductible purchase VAT
    QLabel* Label8;   // sales VAT
    QLabel* Label9;   // receipts VAT
    QLabel* Label10;  // result, without sign
    QPushButton* command1;
    QPushButton* Command2;

    void ClearVatStatusFigures();
    void ShowVatStatus();  // command1
    void Command2Click();

private:
    void formLoad();
};

}  // namespace vat_codes
