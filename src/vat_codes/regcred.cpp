/*
 * Asks for one amount in a small fixed-size window and stores it as the previous year's VAT
 * credit. The constructor builds the widgets, wires the two buttons and then runs formLoad, which
 * works on the amount field and so must come last.
 */
#include "vat_codes/regcred.h"

#include <QLabel>
#include <QPushButton>

#include "core/edit_popup.h"
#include "core/window_look.h"
#include "platform/number_edit.h"
#include "vat_codes/vat_balances.h"
#include "vat_codes/vat_widgets.h"

namespace vatcodes {

REGCRED::REGCRED(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Registrazione credito Iva anno precedente"));
    setFixedSize(Px(5400), Px(1800));
    Label1 = Place(new QLabel(QStringLiteral("Importo:"), this), QStringLiteral("Label1"), 600,
                   330, 1000, 285);
    text1 = Place(new NumberEdit(this), QStringLiteral("text1"), 1700, 300, 2200, 330);
    text1->setFont(AmountFieldFont());
    command1 = Place(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("command1"), 900,
                     1050, 1455, 375);
    // The "&" makes the next letter the button's keyboard shortcut, Alt+A here.
    Command2 = Place(new QPushButton(QStringLiteral("&Annulla"), this),
                     QStringLiteral("Command2"), 2900, 1050, 1455, 375);
    connect(command1, &QPushButton::clicked, this, [this] { SavePreviousYearVatCredit(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2Click(); });
    InstallEditPopup(text1);
    formLoad();
}

void REGCRED::formLoad() {
    PlaceInUpperEighth(*this);
    TakeBackground(*this);
    text1->setDecimals(2);
}

void REGCRED::SavePreviousYearVatCredit() {
    // Field 13 is the credit; 1 to 12 are the period balances. The window closes only when the
    // change succeeds, so the typed amount otherwise stays for another try.
    if (ChangeVatBalanceField(13, text1->value(), kPreviousYearCreditPositions)) close();
}

void REGCRED::Command2Click() { close(); }

}  // namespace vatcodes
