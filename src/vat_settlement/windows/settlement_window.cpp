/*
 * Lays out the controls that the two periodic settlement windows share and turns what they show
 * into one settlement run. The base constructor places the controls and connects the buttons; each
 * derived constructor then connects the period options to its own rules and calls its formLoad,
 * which starts from the period of the current date. "OK" reaches the derived command1Click, which
 * calls Run: Inputs() copies the controls into plain values, RunVatSettlement works on that copy,
 * and lastRun_ keeps the outcome.
 */
#include "vat_settlement/windows/settlement_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "core/runtime.h"
#include "core/windows/edit_popup.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/number_edit.h"
#include "vat_codes/windows/switched_field.h"

namespace vat_settlement {

namespace {

// Layout units, turned into pixels by core::Px for the fixed size; kRow is the step from one row
// of controls to the next.
constexpr int kWindowWidth = 6765;
constexpr int kWindowHeight = 7300;
constexpr int kRow = 330;

}  // namespace

SettlementWindow::SettlementWindow(const QString& name, const QString& quarterCaptionPrefix,
                                   QWidget* parent)
    : QWidget(parent), options(this, 240, 120) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Liquidazione Iva"));
    setFixedSize(core::Px(kWindowWidth), core::Px(kWindowHeight));
    options.Frame1->setTitle(QStringLiteral("Iva"));
    options.Frame2->setTitle(QStringLiteral("Mese"));
    options.Frame3->setTitle(QStringLiteral("Trimestre"));
    // trim is indexed by the quarter's number, so the loop runs from 1 to 4.
    for (int q = 1; q <= 4; ++q) {
        options.trim[q]->setText(quarterCaptionPrefix + QStringLiteral("%1°").arg(q));
    }

    // `top` is the running height of the layout: `top += kRow` inside a call moves down before the
    // control is placed, so the four boxes stand at 2640, 2970, 3300 and 3630. Moving or adding a
    // row shifts all that follows.
    int top = 2640;
    Check1 = core::MakeCheck(this, QStringLiteral("Check1"), QStringLiteral("Definitiva"), 240, top,
                             2000);
    Check4 = core::MakeCheck(this, QStringLiteral("Check4"), QStringLiteral("Intestaz. azienda"),
                             240, top += kRow, 2000);
    Check3 = core::MakeCheck(this, QStringLiteral("Check3"), QStringLiteral("Antepr. di stampa"),
                             240, top += kRow, 2000);
    Check2 = core::MakeCheck(this, QStringLiteral("Check2"), QStringLiteral("Ventilazione Iva"),
                             240, top += kRow, 2000);
    ventilation = MakeVentilationFields(this, QStringLiteral("Label2"), QStringLiteral("Label3"),
                                        2400, top - 30, top + kRow + 30);
    // Steps over the ventilation fields, hidden or not: from 3630, the codes' label is at 3990 and
    // its boxes at 4500, so the first note line starts at 4900.
    top += kRow + 30 + 510 + 400;
    Label1 = core::MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Note:"), 240, top + 30,
                             600);
    Text1 = core::MakeTextField(this, QStringLiteral("Text1"), 80, 900, top, 5640);
    Text2 = core::MakeTextField(this, QStringLiteral("Text2"), 80, 900, top += kRow + 30, 5640);
    top += kRow + 90;
    Check5 = core::MakeCheck(this, QStringLiteral("Check5"),
                             QStringLiteral("Interessi versamento trimestrale:"), 240, top, 3540);
    text600 = MakeSettlementNumber(this, QStringLiteral("text600"), core::Domain::Percent, 3840, top - 30, 900);
    Check6 =
        core::MakeCheck(this, QStringLiteral("Check6"),
                        QStringLiteral("Totali arrotondati ad un Euro"), 240, top += kRow, 3000);
    Label4 = core::MakeLabel(this, QStringLiteral("Label4"),
                             QStringLiteral("Salto righe iniziali:"), 3600, top, 1800);
    text40 = core::Place(new platform::NumberEdit(this), QStringLiteral("text40"), 5450, top - 30,
                         500, 330);
    text40->setFont(core::FieldFont());
    text40->setDecimals(0);
    text40->setNegativeAllowed(false);
    text40->setMaximum(99);
    Check20 =
        core::MakeCheck(this, QStringLiteral("Check20"),
                        QStringLiteral("Stampa anche descrizione codici"), 240, top += kRow, 3600);
    const core::OkCancel buttons = core::MakeOkCancel(this, 1500, 3700, top + kRow + 120);
    command1 = buttons.ok;
    command1->setDefault(true);  // Enter from a box or a field prints
    Command2 = buttons.cancel;

    core::InstallEditPopup(Text1);
    core::InstallEditPopup(Text2);
    core::TypeKeypadDecimalAsComma(this);

    // The lambda makes a virtual call at the time of the click, so it runs the derived window's
    // command1Click; the base class has none of its own.
    connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });
    connect(Command2, &QPushButton::clicked, this, &SettlementWindow::Command2Click);
    connect(Check2, &QCheckBox::toggled, this, &SettlementWindow::Check2Click);
}

// Values are copied whether or not their box is ticked: a hidden receipts amount or excluded code
// still goes along, so these fields have to be read together with the `ventilation` flag.
SettlementInputs SettlementWindow::Inputs() const {
    SettlementInputs inputs;
    inputs.period = options.period();
    inputs.definitive = Check1->isChecked();
    inputs.companyHeading = Check4->isChecked();
    inputs.preview = Check3->isChecked();
    inputs.ventilation = Check2->isChecked();
    inputs.receiptsAmount = ventilation.text3->amount().ToDouble();
    inputs.excludedVatCodes = ventilation.Codes();
    inputs.interest = Check5->isChecked();
    inputs.interestRate = text600->value();
    inputs.roundedTotals = Check6->isChecked();
    inputs.codeDescriptions = Check20->isChecked();
    inputs.note1 = Text1->text();
    inputs.note2 = Text2->text();
    return inputs;
}

void SettlementWindow::Check2Click() { ventilation.Show(Check2->isChecked()); }

void SettlementWindow::Command2Click() { close(); }

// lastRun() returns a reference to this member, so a caller that keeps the reference sees the next
// run's outcome replace this one.
void SettlementWindow::Run() { lastRun_ = RunVatSettlement(Inputs(), SettlementMode::Periodic); }

LIQIVA::LIQIVA(QWidget* parent) : SettlementWindow(QStringLiteral("LIQIVA"), QString(), parent) {
    // toggled fires both for the button going off and for the one going on; without the test on
    // `on`, leaving "Mensile" would also run its rule.
    connect(options.Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1Click();
    });
    connect(options.Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2Click();
    });
    connect(Check5, &QCheckBox::toggled, this, &LIQIVA::Check5Click);
    formLoad();
}

void LIQIVA::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    vat_codes::VatPeriod period = vat_codes::PeriodOfDate(core::runtime::Now().date());
    options.setPeriod(period);
    Check4->setChecked(true);
    text600->setValue(0);
    // toggled is silent when the selected option does not change, so the monthly rule is applied
    // here directly rather than left to the signal.
    Option1Click();
}

void LIQIVA::Option1Click() {
    Check5->setEnabled(false);
    // The rate is reset here as well as in Check5Click because unticking a box that is already
    // unticked sends no signal. When the box was ticked, setChecked(false) runs Check5Click too,
    // which repeats the same two steps harmlessly.
    text600->setValue(0);
    vat_codes::SwitchField(text600, false);
    Check5->setChecked(false);
}

void LIQIVA::Option2Click() { Check5->setEnabled(true); }

void LIQIVA::Check5Click() {
    const bool ticked = Check5->isChecked();
    vat_codes::SwitchField(text600, ticked);
    // A rate does not survive unticking: with 1 typed, unticking and ticking again shows 0.
    if (!ticked) text600->setValue(0);
}

void LIQIVA::command1Click() { Run(); }

// Check5 is left unconnected here: ticking it does not touch the rate field, which follows the
// period options. The prefix makes the quarter captions " 1°" to " 4°".
LIQIVAXX::LIQIVAXX(QWidget* parent)
    : SettlementWindow(QStringLiteral("LIQIVAXX"), QStringLiteral(" "), parent) {
    connect(options.Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1Click();
    });
    connect(options.Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2Click();
    });
    formLoad();
}

// The monthly rule runs before setPeriod, so if setPeriod switches the option, the handler fired
// by that change has the last word on the frames and the rate.
void LIQIVAXX::formLoad() {
    core::PlaceInUpperEighth(*this);
    Option1Click();  // "Mensile" is already selected; its rule runs first
    options.Frame3->setEnabled(false);
    options.setPeriod(vat_codes::PeriodOfDate(core::runtime::Now().date()));
    Check4->setChecked(true);
}

// Disabling a frame disables the controls inside it, so just one of the two period groups accepts
// a choice. As the tick of Check5 is kept, Inputs() can carry interest as true with a rate of 0 in
// a monthly run.
void LIQIVAXX::Option1Click() {
    options.Frame3->setEnabled(false);
    options.Frame2->setEnabled(true);
    Check5->setEnabled(false);
    text600->setValue(0);
    text600->setEnabled(false);
}

// The rate comes back at the 0 that Option1Click left, not at the figure typed before the switch.
void LIQIVAXX::Option2Click() {
    options.Frame3->setEnabled(true);
    options.Frame2->setEnabled(false);
    Check5->setEnabled(true);
    text600->setEnabled(true);
}

void LIQIVAXX::command1Click() {
    // Run returns only when the settlement is over, so lastRun_ is filled before the window
    // closes.
    Run();
    close();
}

}  // namespace vat_settlement
