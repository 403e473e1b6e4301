/*
 * Registers one movement at a time: an account, a date, a description and an amount on one of two
 * sides. The chosen option decides which amount field is enabled and puts its own word in the
 * description. command1Click reads the fields, stops at the first check that fails, and calls
 * RegisterMovement when all have passed. After a save the amounts are emptied, while the date, the
 * option and the description stay for the next movement.
 */
#include "bank_cash/windows/movement_entry_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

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

REGMOVCC::REGMOVCC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("REGMOVCC"));
    setWindowTitle(QStringLiteral("Registrazione movimenti c/c e cassa contante"));
    setFixedSize(core::Px(6600), core::Px(4200));
    Label1 = core::MakeLabel(this, "Label1", "Conto corrente/Cassa contante", 240, 200, 4000);
    combo1 = MakeAccountCombo(this, "combo1", true, 240, 460, 4800);
    Label2 = core::MakeLabel(this, "Label2", "Data", 240, 900, 1500);
    text1 = core::MakeDateField(this, "text1", 240, 1160,
                                {.yearPreset = core::YearPreset::OnEveryEntry,
                                 .noDateBecomes = core::Today,
                                 .check = core::DateCheck::Range1900To2099});
    Option1 = core::MakeOption(this, "Option1", "Versamento", 2200, 1180, 1700);
    Option2 = core::MakeOption(this, "Option2", "Prelevamento", 4000, 1180, 1900);
    auto* options = new QButtonGroup(this);
    options->addButton(Option1);
    options->addButton(Option2);
    Label3 = core::MakeLabel(this, "Label3", "Descrizione causale", 240, 1600, 3000);
    text2 = core::MakeTextField(this, "text2", 40, 240, 1860, 6000);
    Label4 = core::MakeLabel(this, "Label4", "Dare", 240, 2300, 1800);
    text3 = core::Place(new platform::NumberEdit(this), "text3", 240, 2560, 1800, 315);
    core::TakeDomain(*text3, core::Domain::Amount);
    // At its nominal size text3 ends at 240 + 1800 = 2040, and a gap of 240 gives 2280. If its
    // domain made it wider, Avere moves further right, so TakeDomain on text3 has to come first.
    const int avereLeft = std::max(2280, core::RightOf(*text3, 240));
    Label5 = core::MakeLabel(this, "Label5", "Avere", avereLeft, 2300, 1800);
    text4 = core::Place(new platform::NumberEdit(this), "text4", avereLeft, 2560, 1800, 315);
    core::TakeDomain(*text4, core::Domain::Amount);
    command1 = core::MakeButton(this, "command1", "&Registra", 3000, 3300);
    Command2 = core::MakeCancelButton(this, "Command2", 4700, 3300);
    core::InstallEditPopups(this);

    connect(Option1, &QRadioButton::clicked, this, &REGMOVCC::Option1Click);
    connect(Option2, &QRadioButton::clicked, this, &REGMOVCC::Option2Click);
    connect(command1, &QPushButton::clicked, this, &REGMOVCC::command1Click);
    connect(Command2, &QPushButton::clicked, this, &REGMOVCC::Command2Click);

    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    FillAccountCombo(combo1, ListBankAccounts(WithCash::Yes));
    Option1->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to set the enabled
    // fields and the first description.
    Option1Click();
    combo1->setFocus();
}

void REGMOVCC::Option1Click() {
    Label5->setEnabled(false);
    text4->setEnabled(false);
    Label4->setEnabled(true);
    text3->setEnabled(true);
    // Runs on every click, even on the option already chosen, and replaces a description typed
    // before.
    text2->setText(QStringLiteral("Versamento"));
}

void REGMOVCC::Option2Click() {
    Label4->setEnabled(false);
    text3->setEnabled(false);
    Label5->setEnabled(true);
    text4->setEnabled(true);
    text2->setText(QStringLiteral("Prelevamento"));
}

void REGMOVCC::command1Click() {
    const QString accountId = ChosenAccountId(combo1);
    const double in = text3->amount().ToDouble();
    const double out = text4->amount().ToDouble();
    if (accountId.isEmpty())
        return core::Refuse(QStringLiteral("Non è stato inserito nessun conto corrente"));
    if (text2->text().isEmpty())
        return core::Refuse(QStringLiteral("Non è stata inserita nessuna descrizione"));
    if (in == 0 && out == 0)
        return core::Refuse(QStringLiteral("Non è stato inserito nessun importo"));
    // The option handlers disable a field without emptying it, so both can hold an amount. With
    // 100 typed in Dare, then a change to Prelevamento and 50 in Avere, in is 100 and out is 50,
    // and the entry is refused.
    if (in != 0 && out != 0)
        return core::Refuse(
            QStringLiteral("E' stato inserito sia un importo in dare che in avere"));
    // The text checked here is the one registered. This check comes last and puts the focus back
    // on the date when it fails.
    QString date = text1->text();
    if (!core::ValidateMaskedDate(date)) {
        text1->setFocus();
        return;
    }
    const MovementSave saved = RegisterMovement({accountId, date, text2->text(), in, out});
    // Any other result leaves the fields filled, so the entry can be tried again without retyping.
    if (saved.result != MovementSaveResult::Saved) return;
    // With both amounts empty, a second press of the button meets the refusal for a missing amount
    // and does not register the movement twice.
    text3->setAmount({});
    text4->setAmount({});
    // Back to the account with its name selected, as on every entry into a field, so that the
    // next one typed takes its place.
    combo1->setFocus(Qt::TabFocusReason);
    combo1->lineEdit()->selectAll();
}

void REGMOVCC::Command2Click() { close(); }

}  // namespace bank_cash
