/*
 * Shows one bank account on two tabs, its data and balance on the first and its notes on the
 * second. The constructor builds the tabs and fills the combo without the cash account; activating
 * an entry then looks the account up by its description. That lookup has three outcomes: a found
 * account fills all the fields, no match leaves the display as it was, and a failed read blanks it
 * and reports the status.
 */
#include "bank_cash/windows/account_view_window.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "accounts/windows/notes_box.h"
#include "bank_cash/bank_accounts.h"
#include "bank_cash/windows/account_form_window.h"
#include "bank_cash/windows/window_parts.h"
#include "core/archive_status.h"
#include "core/store/open_archives.h"
#include "core/windows/domain_fields.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/amounts.h"

namespace bank_cash {

namespace store = core::store;

namespace {
constexpr int kTabWidth = 6600;
constexpr int kTabHeight = 4800;
constexpr int kAccountReadPosition = 1165;  // the account chosen
}  // namespace

VISCC::VISCC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VISCC"));
    setWindowTitle(QStringLiteral("Conto corrente"));
    // The tabs keep 240 twips on either side, 6600 + 480 = 7080, and 300 below them, 700 + 4800 +
    // 300 = 5800.
    setFixedSize(core::Px(kTabWidth + 480), core::Px(700 + kTabHeight + 300));
    combo1 = MakeAccountCombo(this, "combo1", false, 240, 240, 4800);
    TabPro1 = core::Place(new QTabWidget(this), "TabPro1", 240, 700, kTabWidth, kTabHeight);

    // Made without a parent, because addTab below hands the page to the tab widget, which owns it
    // from then on. The notes page is treated alike.
    auto* data = new QWidget;
    data->setObjectName(QStringLiteral("Dati"));
    const auto value = [data](const char* name, int left, int top, int width) {
        QLabel* label = core::MakeLabel(data, name, QString(), left, top, width);
        label->setFont(core::FieldFont());
        return label;
    };
    core::MakeLabel(data, "Label11", "Descrizione", 240, 120, 3000);
    Label1 = value("Label1", 240, 380, 4800);
    core::MakeLabel(data, "Label12", "Indirizzo", 240, 780, 3000);
    Label2 = value("Label2", 240, 1040, 4800);
    core::MakeLabel(data, "Label13", "Città", 240, 1440, 3000);
    Label3 = value("Label3", 240, 1700, 4800);
    core::MakeLabel(data, "Label14", "Numero conto corrente", 240, 2100, 3000);
    Label4 = value("Label4", 240, 2360, 4800);
    core::MakeLabel(data, "Label16", "Abi", 240, 2760, 1000);
    Label5 = value("Label5", 240, 3020, 1100);
    core::MakeLabel(data, "Label15", "Cab", 1440, 2760, 1000);
    Label6 = value("Label6", 1440, 3020, 1100);
    core::MakeLabel(data, "Label17", "Telefono", 240, 3420, 2000);
    Label7 = value("Label7", 240, 3680, 2400);
    core::MakeLabel(data, "Label18", "Fax", 2760, 3420, 2000);
    Label8 = value("Label8", 2760, 3680, 2400);
    Label9 = value("Label9", 240, 4040, 2400);
    core::MakeLabel(data, "Label19", "Saldo", 2760, 2760, 2000);
    Label10 = value("Label10", 2760, 3020, 3600);
    // The label is still empty here, so its room is measured on the widest money text and not on a
    // balance.
    core::ShowWhole(*Label10, core::WidestMoneyText());
    TabPro1->addTab(data, QStringLiteral("Dati"));

    auto* notes = new QWidget;
    notes->setObjectName(QStringLiteral("Note"));
    RichTextBox1 = new accounts::NotesBox(notes);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setGeometry(core::Px(120), core::Px(120), core::Px(kTabWidth - 300),
                              core::Px(kTabHeight - 700));
    TabPro1->addTab(notes, QStringLiteral("Note"));

    connect(combo1, &QComboBox::activated, this, &VISCC::combo1Click);
    core::CloseOnEscape(this);
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this, {.tabs = TabPro1, .tabColours = &AccountTabColours()});
    FillAccountCombo(combo1, ListBankAccounts(WithCash::No));
    combo1->setFocus();
}

void VISCC::combo1Click() {
    if (combo1->currentText().isEmpty()) return;
    core::BankAccountRecord account;
    // Carries the read status out of the block below, and stays kOk when the account is found.
    int failed = isam::kOk;
    {
        // The archives are held open just to the end of this block, so that they are released
        // before a failure is reported and before AccountBalance runs.
        const store::OpenArchives open({store::Archive::BankAccounts});
        if (!open.opened()) return;
        const auto found = FindAccountByDescription(combo1->currentText());
        // No account and no failure means that the description matches nothing. A failed read
        // passes this test and goes on to the branch that clears the labels.
        if (!found && !found.failed()) return;
        if (found)
            account = *found;
        else
            failed = found.status;
    }
    if (failed != isam::kOk) {
        // Told, and nothing shown for the account chosen: no figure of one not read.
        for (QLabel* label :
             {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10})
            label->clear();
        RichTextBox1->setNotes(QString());
        core::CheckStatus(failed, core::kOpRead, core::kArchiveBankAccounts, kAccountReadPosition);
        return;
    }
    Label1->setText(account.description);
    Label2->setText(account.address);
    Label3->setText(account.city);
    Label4->setText(account.accountNumber);
    Label5->setText(account.abiCode);
    Label6->setText(account.cabCode);
    Label7->setText(account.telephone);
    Label8->setText(account.fax);
    Label9->setText(account.extraLine);
    // The balance is not a text of the record like the labels above: AccountBalance works it out
    // from the whole record.
    Label10->setText(platform::FormatAmount(AccountBalance(account)));
    RichTextBox1->setNotes(account.notes);
}

}  // namespace bank_cash
