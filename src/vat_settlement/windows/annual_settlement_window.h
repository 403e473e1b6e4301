// LIQIVA1 "Liquidazione Iva annuale": the annual VAT summary of the open year, every line of
// the three registers against the balance brought from the previous year. A modal window that
// stays open after "OK"; its run stores nothing.
#pragma once

#include <QDialog>

#include "vat_settlement/windows/settlement_run.h"
#include "vat_settlement/windows/ventilation_fields.h"

namespace core {
class PrintChoice;
}  // namespace core
class QCheckBox;
class QLabel;
class QPushButton;

namespace vat_settlement {

class LIQIVA1 : public QDialog {
    Q_OBJECT
public:
    explicit LIQIVA1(QWidget* parent = nullptr);

    QLabel* Label1;                 // "Dati riepilogativi iva " and the year
    QCheckBox* Check3;              // "Intestazione azienda"
    QCheckBox* Check1;              // "Anteprima di stampa"
    QCheckBox* Check6;              // "Totali arrotondati ad un Euro"
    QCheckBox* Check20;             // "Stampa anche descrizione codici"
    QCheckBox* Check2;              // "Ventilazione iva "
    VentilationFields ventilation;  // Label3, text3, Label4, Text4 to Text8
    QPushButton* command1;          // "OK"
    QPushButton* Command2;          // "&Annulla"

    SettlementInputs Inputs() const;
    void Check2Click();
    // Runs ComputeAnnualVatSettlement and prints it; the window stays open.
    void command1Click();
    void Command2Click();
    const SettlementRun& lastRun() const { return lastRun_; }

private:
    void formLoad();
    void PrintAnnual();

    SettlementRun lastRun_;
    core::PrintChoice* choice_;
};

}  // namespace vat_settlement
