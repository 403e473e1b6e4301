/*
 * Lets the user overwrite the balance that a chosen period carries forward. The period comes from
 * the options member and the amount from the number field; both are read when OK is clicked, after
 * a confirmation. The dialog ends as accepted after a successful change and as rejected on cancel.
 */
#include "vat_codes/varsi.h"

#include <QLabel>
#include <QPushButton>

#include "core/edit_popup.h"
#include "core/message_window.h"
#include "core/runtime.h"
#include "core/window_look.h"
#include "platform/number_edit.h"
#include "vat_codes/vat_balances.h"
#include "vat_codes/vat_widgets.h"

namespace vatcodes {

varsi::varsi(QWidget* parent) : QDialog(parent), options(this, 240, 120) {
    setWindowTitle(QStringLiteral("Variazione saldo liquidazione iva"));
    setFixedSize(Px(6600), Px(4200));
    Label3 = Place(new QLabel(QStringLiteral("Nuovo saldo:"), this), QStringLiteral("Label3"),
                   1200, 2880, 1300, 285);
    text1 = Place(new NumberEdit(this), QStringLiteral("text1"), 2600, 2850, 2200, 330);
    text1->setFont(AmountFieldFont());
    command1 = Place(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("command1"),
                     1500, 3500, 1455, 375);
    Command2 = Place(new QPushButton(QStringLiteral("&Annulla"), this),
                     QStringLiteral("Command2"), 3600, 3500, 1455, 375);
    // In a QDialog, push buttons are auto-default unless told otherwise, and Enter in the amount
    // field could then press one of them.
    command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    connect(command1, &QPushButton::clicked, this, [this] { ChangeVatBalance(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2Click(); });
    InstallEditPopup(text1);
    formLoad();
}

void varsi::formLoad() {
    TakeBackground(*this);
    CentreOnScreen(*this);
    text1->setDecimals(2);
    // The choice starts on the period of today's date; the user must change it to correct another
    // one.
    options.setPeriod(PeriodOfDate(runtime::Now().date()));
}

void varsi::ChangeVatBalance() {
    // Any answer but yes leaves the dialog open with its period and amount, and nothing is
    // written.
    if (ShowMessage(QStringLiteral("Variare il saldo iva con il valore inserito?"),
                    kStyleQuestionNoDefault, QStringLiteral("Attenzione")) != kAnswerYes) {
        return;
    }
    // The period is turned into its field number here, at the click, so a later choice of period
    // is honoured.
    if (ChangeVatBalanceField(CarriedBalanceField(options.period()), text1->value(),
                              kSettlementBalancePositions)) {
        accept();
    }
}

void varsi::Command2Click() { reject(); }

}  // namespace vatcodes
