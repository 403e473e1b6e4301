/*
 * Lets the user overwrite one carried VAT balance. The constructor builds the controls and presets
 * the period; the OK button asks for confirmation, then passes the chosen field and the typed
 * amount to ChangeVatBalanceField, whose outcome decides whether the dialog closes.
 */
#include "vat_codes/windows/balance_change_window.h"

#include <QLabel>
#include <QPushButton>

#include "core/runtime.h"
#include "core/value_domains.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/number_edit.h"
#include "vat_codes/vat_balances.h"

namespace vat_codes {

varsi::varsi(QWidget* parent) : QDialog(parent), options(this, 240, 120) {
    setWindowTitle(QStringLiteral("Variazione saldo liquidazione iva"));
    setFixedSize(core::Px(6600), core::Px(4200));
    Label3 = core::MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("Nuovo saldo:"), 1200,
                             2880, 1300, 285);
    text1 =
        core::Place(new platform::NumberEdit(this), QStringLiteral("text1"), 2600, 2850, 2200, 330);
    core::TakeDomain(*text1, core::Domain::Amount);
    text1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const core::OkCancel buttons = core::MakeOkCancel(this, 1500, 3600, 3500);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    // Buttons in a QDialog are auto-default, so without these two lines Enter in the amount field
    // could press one.
    command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    connect(command1, &QPushButton::clicked, this, [this] { ChangeVatBalance(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2Click(); });
    core::InstallEditPopup(text1);
    formLoad();
    core::IgnoreEscape(this);
}

void varsi::formLoad() {
    core::TakeBackground(*this);
    core::CentreOnScreen(*this);
    text1->setDecimals(2);
    // PeriodOfDate leaves the period monthly, so the dialog starts on the current month.
    options.setPeriod(PeriodOfDate(core::runtime::Now().date()));
}

void varsi::ChangeVatBalance() {
    if (core::ShowMessage(QStringLiteral("Variare il saldo iva con il valore inserito?"),
                          core::kStyleQuestionNoDefault,
                          QStringLiteral("Attenzione")) != core::kAnswerYes) {
        return;
    }
    // March and the third quarter both give field 3, since the two kinds share the fields. Only
    // NotRead keeps the dialog open, with the typed amount still there.
    if (ChangeVatBalanceField(CarriedBalanceField(options.period()), text1->amount().ToDouble(),
                              kSettlementBalancePositions) != BalanceChange::NotRead) {
        accept();
    }
}

void varsi::Command2Click() { reject(); }

}  // namespace vat_codes
