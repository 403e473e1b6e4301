/*
 * Builds the account card and carries its values between the fields and the record: ShowAccount
 * fills the card, CardData collects it for saving. The derived window connects command1 and does
 * the saving, then passes the result to ShowRefusal to learn whether to stop. Descriptions are
 * checked when text1 is left, with OwnAccountId naming the account that may keep its own.
 */
#include "bank_cash/windows/account_form_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "accounts/windows/notes_box.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "platform/text_field.h"

namespace bank_cash {

namespace {

constexpr int kTabWidth = 6600;
constexpr int kTabHeight = 4800;
const QString kNoTitle;

}  // namespace

// Built at the first call and kept until the program ends, so the address the windows pass to
// TakeBackground stays valid.
const core::TabColours& AccountTabColours() {
    static const core::TabColours colours{QColor(215, 240, 247), QColor(189, 211, 255),
                                          QColor(224, 224, 224)};
    return colours;
}

// `top` moves the tab control, the buttons and the window's lower edge together. With VARCC's 700
// the tabs run from 700 to 5500, the buttons stand at 5800 and the window is 6400 high.
AccountFormWindow::AccountFormWindow(const QString& name, const QString& caption, int top,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(core::Px(kTabWidth + 480), core::Px(top + kTabHeight + 900));

    TabPro1 = core::Place(new QTabWidget(this), "TabPro1", 240, top, kTabWidth, kTabHeight);
    // Made without a parent: addTab below hands the page, and the fields in it, to the tab
    // control.
    auto* data = new QWidget;
    data->setObjectName(QStringLiteral("Dati"));
    Label7 = core::MakeLabel(data, "Label7", "Descrizione", 240, 120, 3000);
    text1 = core::MakeTextField(data, "text1", 30, 240, 380, 4800);
    Label8 = core::MakeLabel(data, "Label8", "Indirizzo", 240, 780, 3000);
    text2 = core::MakeTextField(data, "text2", 30, 240, 1040, 4800);
    Label10 = core::MakeLabel(data, "Label10", "Città", 240, 1440, 3000);
    text3 = core::MakeTextField(data, "text3", 30, 240, 1700, 4800);
    Label9 = core::MakeLabel(data, "Label9", "Numero conto corrente", 240, 2100, 3000);
    text4 = core::MakeTextField(data, "text4", 30, 240, 2360, 4800);
    Label11 = core::MakeLabel(data, "Label11", "Abi", 240, 2760, 1000);
    text5 = core::MakeTextField(data, "text5", 5, 240, 3020, 900);
    Label12 = core::MakeLabel(data, "Label12", "Cab", 1440, 2760, 1000);
    text6 = core::MakeTextField(data, "text6", 5, 1440, 3020, 900);
    Label1 = core::MakeLabel(data, "Label1", "Telefono", 240, 3420, 2000);
    text7 = core::MakeTextField(data, "text7", 15, 240, 3680, 2200);
    Label2 = core::MakeLabel(data, "Label2", "Fax", 2760, 3420, 2000);
    text8 = core::MakeTextField(data, "text8", 13, 2760, 3680, 2000);
    text9 = core::MakeTextField(data, "text9", 15, 240, 4040, 2200);
    TabPro1->addTab(data, QStringLiteral("Dati"));

    auto* notes = new QWidget;
    notes->setObjectName(QStringLiteral("Note"));
    RichTextBox1 = new accounts::NotesBox(notes);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setGeometry(core::Px(120), core::Px(120), core::Px(kTabWidth - 300),
                              core::Px(kTabHeight - 700));
    TabPro1->addTab(notes, QStringLiteral("Note"));

    const int buttonsTop = top + kTabHeight + 300;
    command1 = core::MakeButton(this, "command1", "&Registra", kTabWidth - 3200, buttonsTop);
    Command2 = core::MakeCancelButton(this, "Command2", kTabWidth - 1500, buttonsTop);

    for (QLineEdit* digits : {text5, text6}) platform::TakeDigitsOnly(digits);
    // The check runs when the field is left, after construction, so the virtual OwnAccountId
    // reaches the derived window's version. Called from this constructor it would answer with the
    // base one.
    core::FieldFocus::Of(text1)->Watch(text1, {}, [this] { text1LostFocus(); });
    core::InstallEditPopups(this);
    connect(Command2, &QPushButton::clicked, this, &AccountFormWindow::Command2Click);

    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this, {.tabs = TabPro1, .tabColours = &AccountTabColours()});
}

// A blank description passes, so the user can move on or cancel; VARCC refuses it when saving.
// With an account loaded there, its own unchanged description is not refused, because its id is
// given as the one to leave out.
void AccountFormWindow::text1LostFocus() {
    if (text1->text().trimmed().isEmpty()) return;
    if (!AccountDescriptionTaken(text1->text(), OwnAccountId())) return;
    core::Refuse(QStringLiteral("Conto corrente già registrato"), kNoTitle);
    core::SendFocusBack(text1);
}

void AccountFormWindow::Command2Click() { close(); }

// The values are matched by position, so their order must follow the members of BankAccountData;
// two text fields swapped here would still compile and be saved in each other's place. They go out
// as typed, untrimmed.
BankAccountData AccountFormWindow::CardData() const {
    return {text1->text(), text2->text(), text3->text(), text4->text(), text5->text(),
            text6->text(), text7->text(), text8->text(), text9->text(), RichTextBox1->notes()};
}

// Must cover the same fields as CardData. One left out here would keep its earlier text on the
// card, and the next save would write that into this account.
void AccountFormWindow::ShowAccount(const core::BankAccountRecord& account) {
    text1->setText(account.description);
    text2->setText(account.address);
    text3->setText(account.city);
    text4->setText(account.accountNumber);
    text5->setText(account.abiCode);
    text6->setText(account.cabCode);
    text7->setText(account.telephone);
    text8->setText(account.fax);
    text9->setText(account.extraLine);
    RichTextBox1->setNotes(account.notes);
}

// An empty record blanks all the fields. A derived window that remembers an account must forget it
// itself, as VARCC does in fillList.
void AccountFormWindow::ClearCard() {
    ShowAccount(core::BankAccountRecord{});
    // Before setFocus, because text1 cannot take the focus while its page is hidden behind "Note".
    TabPro1->setCurrentIndex(0);
    text1->setFocus();
}

bool AccountFormWindow::ShowRefusal(AccountSaveResult result) {
    switch (result) {
        // Can still happen after the check in text1LostFocus, which warns but does not block a
        // save; the description may also have been taken in the meantime.
        case AccountSaveResult::DescriptionTaken:
            core::Refuse(QStringLiteral("Conto corrente già registrato"), kNoTitle);
            TabPro1->setCurrentIndex(0);
            text1->setFocus();
            return true;
        case AccountSaveResult::CodesExhausted:
            core::Refuse(QStringLiteral("Codici dei conti correnti esauriti"), kNoTitle);
            return true;
        case AccountSaveResult::AccountGone:
            core::Refuse(QStringLiteral("Il conto corrente scelto non è più presente"), kNoTitle);
            return true;
        case AccountSaveResult::ArchiveInUse:
        case AccountSaveResult::Failed:
            return true;  // told by the operation; the card keeps what was typed
        case AccountSaveResult::Saved:
            return false;
    }
    // Reached only by a value outside the enum. The switch has no default, so the compiler can
    // warn when a new result is not handled.
    return false;
}

}  // namespace bank_cash
