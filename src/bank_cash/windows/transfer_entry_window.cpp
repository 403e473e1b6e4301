/*
 * Builds the transfer form and turns its fields into one RegisterTransfer call. The constructor
 * lays out the controls, connects the two buttons and fills both account boxes; after that the
 * click handlers drive the window. A click on command1 reads the fields, stops at the first check
 * that fails and registers only once they have all passed. The window stays open after a save,
 * ready for another transfer.
 */
#include "bank_cash/windows/transfer_entry_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bank_cash/movement_operations.h"
#include "bank_cash/windows/window_parts.h"
#include "core/dates.h"
#include "core/value_domains.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "platform/number_edit.h"

namespace bank_cash {

REGMVCC2::REGMVCC2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("REGMVCC2"));
    setWindowTitle(QStringLiteral("Registrazione giroconto  c/c e cassa contante"));
    setFixedSize(core::Px(6600), core::Px(4300));
    Label2 = core::MakeLabel(this, "Label2", "Data", 240, 200, 1500);
    text1 = core::MakeDateField(
        this, "text1", 240, 460,
        {.noDateBecomes = core::Today, .check = core::DateCheck::Range1900To2099});
    Label4 = core::MakeLabel(this, "Label4", "Dare", 240, 900, 3000);
    combo1 = MakeAccountCombo(this, "combo1", true, 240, 1160, 4800);
    Label5 = core::MakeLabel(this, "Label5", "Avere", 240, 1600, 3000);
    combo2 = MakeAccountCombo(this, "combo2", true, 240, 1860, 4800);
    Label3 = core::MakeLabel(this, "Label3", "Descrizione causale", 240, 2300, 3000);
    text2 = core::MakeTextField(this, "text2", 40, 240, 2560, 6000);
    Label1 = core::MakeLabel(this, "Label1", "Importo", 240, 3000, 1800);
    text3 = core::Place(new platform::NumberEdit(this), "text3", 240, 3260, 1800, 315);
    core::TakeDomain(*text3, core::Domain::Amount);
    command1 = core::MakeButton(this, "command1", "&Registra", 3000, 3700);
    Command2 = core::MakeCancelButton(this, "Command2", 4700, 3700);
    core::InstallEditPopups(this);

    connect(command1, &QPushButton::clicked, this, &REGMVCC2::command1Click);
    connect(Command2, &QPushButton::clicked, this, &REGMVCC2::Command2Click);

    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    // One list fills both boxes, so the same account can be picked on both sides; command1Click
    // therefore has to compare the two ids.
    const std::vector<BankAccountEntry> accounts = ListBankAccounts(WithCash::Yes);
    FillAccountCombo(combo1, accounts);
    FillAccountCombo(combo2, accounts);
    // The mask goes in before the cursor is placed, since position 0 is meant within the mask's
    // text.
    text1->setText(core::gYearDateMask);
    text1->setCursorPosition(0);  // the day is typed first
    text1->setFocus();
}

void REGMVCC2::command1Click() {
    const QString receiving = ChosenAccountId(combo1);
    const QString giving = ChosenAccountId(combo2);
    const double amount = text3->amount().ToDouble();
    const QString noAccount = QStringLiteral("Non è stato inserito nessun conto corrente");
    // An id is empty both for a blank box and for typed text that matches no entry exactly, so a
    // half-typed description is refused here too.
    if (receiving.isEmpty()) return core::Refuse(noAccount);
    if (giving.isEmpty()) return core::Refuse(noAccount);
    if (receiving == giving)
        return core::Refuse(QStringLiteral("Sono stati selezionati due conti uguali"));
    if (text2->text().isEmpty())
        return core::Refuse(QStringLiteral("Non è stata inserita nessuna descrizione"));
    if (amount == 0) return core::Refuse(QStringLiteral("Non è stato inserito nessun importo"));
    QString date = text1->text();
    // The date is checked last, and a failure puts the focus back on it; the other checks leave
    // the focus alone.
    if (!core::ValidateMaskedDate(date)) {
        text1->setFocus();
        return;
    }
    // The receiving account ("Dare") comes before the giving one ("Avere"); swapping them would
    // reverse the transfer.
    const MovementSave saved = RegisterTransfer({receiving, giving, date, text2->text(), amount});
    // Any result but Saved leaves the fields as they are, so the user can try again without
    // retyping.
    if (saved.result != MovementSaveResult::Saved) return;
    // Only the amount and the description are emptied. Both accounts and the date stay for the
    // next transfer, and the emptied fields make a second click stop at the description check
    // instead of registering the same transfer twice.
    text3->setAmount({});
    text2->clear();
    text1->setFocus();
}

void REGMVCC2::Command2Click() { close(); }

}  // namespace bank_cash
