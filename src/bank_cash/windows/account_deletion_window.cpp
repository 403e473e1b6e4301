/*
 * Offers the bank accounts in a list and hands the chosen description to DeleteAccount, whose
 * answer decides whether the dialog closes or stays open. The test for movements is left to that
 * call, so an account that cannot be deleted is still listed.
 */
#include "bank_cash/windows/account_deletion_window.h"

#include <QComboBox>
#include <QPushButton>

#include "bank_cash/account_operations.h"
#include "bank_cash/windows/window_parts.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"

namespace bank_cash {

ANNCC::ANNCC(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ANNCC"));
    setWindowTitle(QStringLiteral("Cancellazione conto corrente"));
    setFixedSize(core::Px(5400), core::Px(1900));
    Combo1 = MakeAccountCombo(this, "Combo1", false, 240, 300, 4800);
    const core::OkCancel buttons = core::MakeOkCancel(this, 1000, 2900, 1000);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &ANNCC::command1Click);
    connect(Command2, &QPushButton::clicked, this, &ANNCC::Command2Click);
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
    FillAccountCombo(Combo1, ListBankAccounts(WithCash::No));
    Combo1->setFocus();
}

void ANNCC::command1Click() {
    // The list opens with nothing selected, so OK does nothing until an account is chosen.
    if (Combo1->currentText().isEmpty()) return;
    switch (DeleteAccount(Combo1->currentText())) {
        // The dialog stays open after the message, so that another account can be chosen.
        case AccountDeletion::HasMovements:
            core::Refuse(QStringLiteral(
                             "Il conto corrente non può essere cancellato perchè già movimentato"),
                         QString());
            return;
        case AccountDeletion::Failed:
            return;  // reported; the window stays
        // An account that is no longer found ends like a deleted one: either way it is gone, and
        // the dialog closes as accepted.
        case AccountDeletion::Deleted:
        case AccountDeletion::NotFound:
            accept();
            return;
    }
}

void ANNCC::Command2Click() { reject(); }

}  // namespace bank_cash
