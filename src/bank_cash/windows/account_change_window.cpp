/*
 * Loads the account picked in the list into the inherited card and saves the card over it.
 * loadedId_ ties the two halves together: combo1Click sets it, command1Click does nothing without
 * it, and the base class gets it through OwnAccountId for its description check. After a save the
 * list is filled again and the id dropped, so the next change starts with a new choice.
 */
#include "bank_cash/windows/account_change_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "bank_cash/windows/window_parts.h"
#include "core/archive_status.h"
#include "core/store/open_archives.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"

namespace bank_cash {

namespace store = core::store;

namespace {
constexpr int kAccountReadPosition = 1164;  // the account chosen
}  // namespace

VARCC::VARCC(QWidget* parent)
    : AccountFormWindow(QStringLiteral("VARCC"), QStringLiteral("Variazione dati conto corrente"),
                        700, parent) {
    combo1 = MakeAccountCombo(this, "combo1", false, 240, 240, 4800);
    // The base class creates command1 but leaves it unconnected; what it does is decided here.
    connect(combo1, &QComboBox::activated, this, &VARCC::combo1Click);
    connect(command1, &QPushButton::clicked, this, &VARCC::command1Click);
    move(x(), 1);
    fillList();
    combo1->setFocus();
}

void VARCC::fillList() {
    FillAccountCombo(combo1, ListBankAccounts(WithCash::No));
    // The refilled list has no selection, so an id left over would let the card be saved over the
    // former account.
    loadedId_.clear();
}

void VARCC::combo1Click() {
    if (combo1->currentText().isEmpty()) return;
    const store::OpenArchives open({store::Archive::BankAccounts});
    if (!open.opened()) return;
    const auto account = FindAccountByDescription(combo1->currentText());
    if (account.failed()) {
        // Told, and no card shown for the account chosen: nothing to save over it.
        loadedId_.clear();
        ShowAccount({});
        core::CheckStatus(account.status, core::kOpRead, core::kArchiveBankAccounts,
                          kAccountReadPosition);
        return;
    }
    if (!account) return;
    loadedId_ = account.id;
    ShowAccount(*account);
}

void VARCC::command1Click() {
    if (combo1->currentText().isEmpty() || loadedId_.isEmpty()) return;
    if (text1->text().trimmed().isEmpty()) {
        core::Refuse(QStringLiteral("Non è stata inserita la descrizione "), QString());
        return;
    }
    const AccountSaveResult result = ChangeAccount(loadedId_, CardData()).result;
    // The list is out of date here, so it is refilled and the card emptied. The other refusals
    // below keep the card, so that the user can correct it and try again.
    if (result == AccountSaveResult::AccountGone) {
        ShowRefusal(result);
        ClearCard();
        fillList();
        return;
    }
    if (ShowRefusal(result)) return;
    ClearCard();
    fillList();
}

}  // namespace bank_cash
