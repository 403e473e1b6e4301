// The two periodic settlement windows, LIQIVA and LIQIVAXX "Liquidazione Iva": the same
// controls under the same names, laid out the same way; they differ in the rules of the
// period and interest controls and in what "OK" does afterwards (LIQIVA stays open with its
// choices, LIQIVAXX closes). Both fill SettlementInputs and run RunVatSettlement, so the same
// choices give the same settlement.
#pragma once

#include <QWidget>

#include "vat_codes/windows/period_options.h"
#include "vat_settlement/windows/settlement_run.h"
#include "vat_settlement/windows/ventilation_fields.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class NumberEdit;
}

namespace vat_settlement {

class SettlementWindow : public QWidget {
    Q_OBJECT
public:
    vat_codes::PeriodOptions options;  // Frame1 "Iva", Frame2 "Mese", Frame3 "Trimestre"
    QCheckBox* Check1;                // "Definitiva"
    QCheckBox* Check4;                // "Intestaz. azienda"
    QCheckBox* Check3;                // "Antepr. di stampa"
    QCheckBox* Check2;                // "Ventilazione Iva"
    VentilationFields ventilation;    // Label2, text3, Label3, Text4 to Text8
    QLabel* Label1;                   // "Note:"
    QLineEdit* Text1;                 // first note line, 80 characters
    QLineEdit* Text2;                 // second note line
    QCheckBox* Check5;                // "Interessi versamento trimestrale:"
    platform::NumberEdit* text600;    // interest rate, percent
    QCheckBox* Check6;                // "Totali arrotondati ad un Euro"
    QLabel* Label4;                   // "Salto righe iniziali:"
    platform::NumberEdit* text40;     // read by no run
    QCheckBox* Check20;               // "Stampa anche descrizione codici"
    QPushButton* command1;            // "OK"
    QPushButton* Command2;            // "&Annulla"

    // The run's inputs as the controls stand.
    SettlementInputs Inputs() const;
    // Check2: shows or hides the ventilation fields.
    void Check2Click();
    // The last run started by "OK".
    const SettlementRun& lastRun() const { return lastRun_; }

    virtual void command1Click() = 0;
    void Command2Click();

protected:
    SettlementWindow(const QString& name, const QString& quarterCaptionPrefix, QWidget* parent);
    void Run();

private:
    SettlementRun lastRun_;
};

// LIQIVA: the option rules of the control pack's boxes; stays open after "OK".
class LIQIVA : public SettlementWindow {
    Q_OBJECT
public:
    explicit LIQIVA(QWidget* parent = nullptr);

    // "Mensile": the interest box unticked and disabled, its rate 0 and greyed.
    void Option1Click();
    // "Trimestrale": the interest box enabled (still unticked).
    void Option2Click();
    // Ticked: the rate field enabled; unticked: greyed, disabled and set to 0.
    void Check5Click();
    void command1Click() override;

private:
    void formLoad();
};

// LIQIVAXX: standard controls in frames; the rate follows "Trimestrale" alone; closes after
// "OK" whatever the run did.
class LIQIVAXX : public SettlementWindow {
    Q_OBJECT
public:
    explicit LIQIVAXX(QWidget* parent = nullptr);

    // "Mensile": the quarter frame disabled, the month frame enabled, the interest box
    // disabled (its tick stays), the rate 0 and disabled.
    void Option1Click();
    // "Trimestrale": the quarter frame enabled, the month frame disabled, the interest box and
    // the rate enabled.
    void Option2Click();
    void command1Click() override;

private:
    void formLoad();
};

}  // namespace vat_settlement
