/*
 * Builds the annual settlement dialog and turns its controls into a run. OK and cancel both go
 * through the PrintChoice, whose print callback is PrintAnnual; that collects Inputs(), runs the
 * settlement in the annual mode and keeps the outcome in lastRun_.
 */
#include "vat_settlement/windows/annual_settlement_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/session.h"
#include "core/windows/print_choice.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/number_edit.h"

namespace vat_settlement {

LIQIVA1::LIQIVA1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LIQIVA1"));
    setWindowTitle(QStringLiteral("Liquidazione Iva annuale"));
    setFixedSize(core::Px(6765), core::Px(4560));
    Label1 = core::MakeLabel(this, QStringLiteral("Label1"), QString(), 240, 180, 6000, 330);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Check3 = core::MakeCheck(this, QStringLiteral("Check3"), QStringLiteral("Intestazione azienda"),
                             240, 720, 3600);
    Check6 = core::MakeCheck(this, QStringLiteral("Check6"),
                             QStringLiteral("Totali arrotondati ad un Euro"), 240, 1380, 3600);
    Check20 = core::MakeCheck(this, QStringLiteral("Check20"),
                              QStringLiteral("Stampa anche descrizione codici"), 240, 1710, 3600);
    Check2 = core::MakeCheck(this, QStringLiteral("Check2"), QStringLiteral("Ventilazione iva "),
                             240, 2040, 2000);
    ventilation = MakeVentilationFields(this, QStringLiteral("Label3"), QStringLiteral("Label4"),
                                        2400, 2010, 2460);
    // The option controls must exist by now, since their pointers are copied into the parts. The
    // preview box and the two buttons are made by the choice itself, so Check1, command1 and
    // Command2 can be set only after it.
    std::vector<core::ChoicePart> parts{core::ChoicePreview{.left = 240, .top = 1050, .width = 3600},
                                       Check6, Check20, Check2, ventilation.text3};
    for (QLineEdit* code : ventilation.codes) parts.emplace_back(code);
    choice_ = new core::PrintChoice(this, {.parts = std::move(parts),
                                           .buttons = {.okLeft = 1500, .cancelLeft = 3700, .top = 3780},
                                           .print = [this] { PrintAnnual(); }});
    Check1 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    // The dialog would show OK framed as its default anyway: Enter presses it.
    command1->setDefault(true);
    Check3->setChecked(true);
    core::TypeKeypadDecimalAsComma(this);
    connect(Check2, &QCheckBox::toggled, this, &LIQIVA1::Check2Click);
    formLoad();
    core::IgnoreEscape(this);
}

void LIQIVA1::formLoad() {
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
    // The caption takes the year once, when the window is built; the printed heading reads it
    // again at each run.
    Label1->setText(QStringLiteral("Dati riepilogativi iva ") + core::gYear);
}

// Period, definitive, interest and notes keep their defaults. The amount and the excluded codes
// are read even with the ventilation unticked, but the amount is checked only when it is ticked:
// ticked with 0, RunVatSettlement refuses the run.
SettlementInputs LIQIVA1::Inputs() const {
    SettlementInputs inputs;
    inputs.companyHeading = Check3->isChecked();
    inputs.preview = Check1->isChecked();
    inputs.roundedTotals = Check6->isChecked();
    inputs.codeDescriptions = Check20->isChecked();
    inputs.ventilation = Check2->isChecked();
    inputs.receiptsAmount = ventilation.text3->amount().ToDouble();
    inputs.excludedVatCodes = ventilation.Codes();
    return inputs;
}

void LIQIVA1::Check2Click() { ventilation.Show(Check2->isChecked()); }

void LIQIVA1::command1Click() { choice_->Confirm(); }

// Each run replaces the last outcome, a refused one included.
void LIQIVA1::PrintAnnual() { lastRun_ = RunVatSettlement(Inputs(), SettlementMode::Annual); }

void LIQIVA1::Command2Click() { choice_->Cancel(); }

}  // namespace vat_settlement
