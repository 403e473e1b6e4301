/*
 * Registers the card typed into the inherited form as a new account, once its description holds
 * more than blanks.
 */
#include "bank_cash/windows/account_registration_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/windows/message_window.h"

namespace bank_cash {

REGCC::REGCC(QWidget* parent)
    : AccountFormWindow(QStringLiteral("REGCC"), QStringLiteral("Registrazione conto corrente"),
                        240, parent) {
    connect(command1, &QPushButton::clicked, this, &REGCC::command1Click);
    text1->setFocus();
}

void REGCC::command1Click() {
    if (text1->text().trimmed().isEmpty()) {
        core::Refuse(QStringLiteral("Non è stata inserita la descrizione "), QString());
        return;
    }
    // A refusal returns before ClearCard, so what was typed stays there to be corrected.
    if (ShowRefusal(RegisterAccount(CardData()).result)) return;
    ClearCard();
}

}  // namespace bank_cash
