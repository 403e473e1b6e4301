/*
 * Takes one amount and stores it as the VAT credit brought from the previous year. The constructor
 * wires the two buttons; saving goes through ChangeVatBalanceField without asking for
 * confirmation, and cancelling closes the window with nothing stored.
 */
#include "vat_codes/windows/previous_year_credit_window.h"

#include <QLabel>
#include <QPushButton>

#include "core/value_domains.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/window_controls.h"
#include "platform/number_edit.h"
#include "vat_codes/vat_balances.h"

namespace vat_codes {

REGCRED::REGCRED(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Registrazione credito Iva anno precedente"));
    setFixedSize(core::Px(5400), core::Px(1800));
    Label1 = core::MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Importo:"), 600, 330,
                             1000, 285);
    text1 =
        core::Place(new platform::NumberEdit(this), QStringLiteral("text1"), 1700, 300, 2200, 330);
    core::TakeDomain(*text1, core::Domain::Amount);
    text1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const core::OkCancel buttons = core::MakeOkCancel(this, 900, 2900, 1050);
    command1 = buttons.ok;
    command1->setDefault(true);
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, [this] { SavePreviousYearVatCredit(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2Click(); });
    core::InstallEditPopup(text1);
    formLoad();
}

void REGCRED::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    text1->setDecimals(2);
}

void REGCRED::SavePreviousYearVatCredit() {
    // Field 13 is the previous year's balance, which PreviousBalanceField picks for January and
    // for the first quarter. Any outcome but NotRead closes the window; after NotRead the amount
    // stays in the field for another try.
    if (ChangeVatBalanceField(13, text1->amount().ToDouble(), kPreviousYearCreditPositions) !=
        BalanceChange::NotRead) {
        close();
    }
}

void REGCRED::Command2Click() { close(); }

}  // namespace vat_codes
