/*
 * Builds the card of a party and moves its data between the widgets and a chart entry. The
 * constructor lays out the tabs and buttons first, because the input rules and the Tab order set
 * after them need the fields to exist. Derived windows then use three steps: RecordToCard puts an
 * entry on the card, CardToRecord reads the card back, ClearCard empties its fields. The payment
 * terms come from their archive through FillPaymentTermList, and SelectPaymentTerm can only pick
 * from what that has put in Combo1.
 */
#include "accounts/windows/party_form_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>

#include "accounts/windows/lookup_field.h"
#include "accounts/windows/notes_box.h"
#include "core/dates.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/windows/date_field.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/text_field.h"

namespace accounts {

namespace {
constexpr int kTabWidth = 9150;
// Status-check position of the read of the payment terms' list.
constexpr int kTermsReadPosition = 24025;
constexpr int kTabHeight = 4900;

}  // namespace

// The hook goes first so that the list drops down with the terms just refilled; an unset hook, as
// in the customer change window, leaves the items alone.
void PaymentTermCombo::showPopup() {
    if (beforeDrop) beforeDrop();
    DropDownList::showPopup();
}

PartyFormWindow::PartyFormWindow(PartyKind kind, const QString& name, const QString& caption,
                                 int top, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    setObjectName(name);
    setWindowTitle(caption);
    // Sizes are in layout units that core::Px converts. The width leaves 240 on each side of the
    // tab control (240 + 9150 + 240 = 9630). With `top` 240 the buttons stand at 5440 in a height
    // of 6140.
    setFixedSize(core::Px(kTabWidth + 480), core::Px(top + kTabHeight + 1000));
    // The window's focus rule, made before any field is watched (the birth date field, and the
    // lookup fields of the change window, take it too).
    auto* focus = new core::FieldFocus(this);

    // TabPro1 is set before the tabs are built because buildBirthTab uses it as parent.
    TabPro1 = core::Place(new QTabWidget(this), "TabPro1", 240, top, kTabWidth, kTabHeight);
    TabPro1->addTab(buildRegistryTab(), QStringLiteral("Anagrafica"));
    TabPro1->addTab(buildNotesTab(), QStringLiteral("Note"));
    // A customer's window does not get this tab, so text201, text202 and text203 stay null there;
    // code that touches them has to test the kind first.
    if (kind == PartyKind::Supplier)
        TabPro1->addTab(buildBirthTab(), QStringLiteral("Dati per rit. d'acconto"));

    const int buttonsTop = top + kTabHeight + 300;
    command1 = core::MakeButton(this, "command1", "&Registra", kTabWidth - 3100, buttonsTop);
    Command2 = core::MakeCancelButton(this, "Command2", kTabWidth - 1450, buttonsTop);

    // The postal code and the VAT number take digits only.
    for (QLineEdit* field : {text4, Text7}) platform::TakeDigitsOnly(field);
    // The text is changed on leaving the field, not while typing: "to" becomes "TO" once the focus
    // has gone.
    for (QLineEdit* field : {Text6, Text9})
        focus->Watch(field, {}, [field] { field->setText(field->text().toUpper()); });

    // Each call puts its second field after its first, so the pairs must follow on in this order.
    // The postal code comes after the province, whatever the fields' numbers suggest.
    setTabOrder(text1, Text2);
    setTabOrder(Text2, text3);
    setTabOrder(text3, Text5);
    setTabOrder(Text5, Text6);
    setTabOrder(Text6, text4);
    setTabOrder(text4, Text7);
    setTabOrder(Text7, Text9);
    setTabOrder(Text9, text13);
    setTabOrder(text13, text14);
    setTabOrder(text14, text30);
    setTabOrder(text30, Combo1);
    setTabOrder(Combo1, command1);
    setTabOrder(command1, Command2);

    // The buttons' numbers do not follow their places on the screen: 204 (right) stands third and
    // 203 (font) last.
    connect(XPButton201, &QPushButton::clicked, RichTextBox1, &NotesBox::AlignNotesLeft);
    connect(XPButton202, &QPushButton::clicked, RichTextBox1, &NotesBox::CentreNotes);
    connect(XPButton203, &QPushButton::clicked, RichTextBox1, &NotesBox::ChooseNotesFont);
    connect(XPButton204, &QPushButton::clicked, RichTextBox1, &NotesBox::AlignNotesRight);
    core::InstallEditPopups(this);

    const core::TabColours colours = core::StandardTabColours();
    core::TakeBackground(*this, {.panel = Picture1, .tabs = TabPro1, .tabColours = &colours});
}

QWidget* PartyFormWindow::buildRegistryTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("Anagrafica"));
    // Each field under its caption (the name's second line has none), in the Tab order.
    struct CaptionedField {
        const char* label;
        const char* caption;
        int captionWidth;
        // A pointer to member lets one loop store each new field in its own member. The table thus
        // holds nothing of a particular window and can be static.
        QLineEdit* PartyFormWindow::*field;
        const char* name;
        int maxLength;
        int left;
        int top;
        int width;
    };
    static const CaptionedField kFields[] = {
        {"Label1", "Ragione sociale", 3000, &PartyFormWindow::text1, "text1", 30, 240, 360, 4200},
        {nullptr, nullptr, 0, &PartyFormWindow::Text2, "Text2", 30, 240, 700, 4200},
        {"Label3", "Indirizzo", 3000, &PartyFormWindow::text3, "text3", 30, 240, 1340, 4200},
        {"Label5", "Città", 2000, &PartyFormWindow::Text5, "Text5", 25, 240, 1980, 3500},
        {"Label6", "Prov.", 600, &PartyFormWindow::Text6, "Text6", 2, 3840, 1980, 600},
        {"Label4", "CAP", 1000, &PartyFormWindow::text4, "text4", 5, 240, 2620, 900},
        {"Label7", "Partita iva", 2000, &PartyFormWindow::Text7, "Text7", 11, 240, 3260, 1800},
        {"Label9", "Codice fiscale", 2000, &PartyFormWindow::Text9, "Text9", 16, 240, 3900, 2600},
        {"Label13", "Tel.", 2000, &PartyFormWindow::text13, "text13", 24, 4900, 360, 3500},
        {"Label14", "Fax", 2000, &PartyFormWindow::text14, "text14", 24, 4900, 1000, 3500},
        {"Label30", "Cellulare", 2000, &PartyFormWindow::text30, "text30", 24, 4900, 1640, 3500},
    };
    for (const CaptionedField& f : kFields) {
        // The caption stands 240 above its field: "Indirizzo" at 1340 - 240 = 1100. Text2 has a
        // null label and gets no caption. Captions are read as UTF-8 because of the accent in
        // "Città".
        if (f.label)
            core::MakeLabel(tab, QString::fromLatin1(f.label), QString::fromUtf8(f.caption), f.left,
                            f.top - 240, f.captionWidth);
        this->*f.field = core::MakeTextField(tab, QString::fromLatin1(f.name), f.maxLength, f.left,
                                             f.top, f.width);
    }
    core::MakeLabel(tab, "Label15", "Condizioni di pagamento", 4900, 2040, 3500);
    // Wide enough for a term's description of 30 characters.
    Combo1 = core::Place(new PaymentTermCombo(tab), "Combo1", 4900, 2280, 4000, 315);
    Combo1->setEditable(false);
    Combo1->setFont(core::FieldFont());
    Combo1->beforeDrop = [this] { FillPaymentTermList(); };
    return tab;
}

QWidget* PartyFormWindow::buildNotesTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("Note"));
    Picture1 =
        core::Place(new QFrame(tab), "Picture1", 120, 120, kTabWidth - 360, kTabHeight - 600);
    XPButton201 = core::MakeButton(Picture1, "XPButton201", "Sx", 0, 0, 600, 345);
    XPButton202 = core::MakeButton(Picture1, "XPButton202", "Centro", 650, 0, 900, 345);
    XPButton204 = core::MakeButton(Picture1, "XPButton204", "Dx", 1600, 0, 600, 345);
    XPButton203 = core::MakeButton(Picture1, "XPButton203", "Font", 2250, 0, 900, 345);
    XPButton201->setToolTip(QStringLiteral("Allinea a sinistra"));
    XPButton202->setToolTip(QStringLiteral("Centra"));
    XPButton204->setToolTip(QStringLiteral("Allinea a destra"));
    XPButton203->setToolTip(QStringLiteral("Font e colore"));
    RichTextBox1 = new NotesBox(Picture1);
    // Placed below the row of buttons, which is 345 high: from 420, with a height of 4900 - 1100 =
    // 3800, the box ends at 4220, inside the frame's 4300.
    RichTextBox1->setGeometry(0, core::Px(420), core::Px(kTabWidth - 360),
                              core::Px(kTabHeight - 1100));
    return tab;
}

QWidget* PartyFormWindow::buildBirthTab() {
    // Made inside the tab control, so that its date field finds the window's focus rule.
    auto* tab = new QWidget(TabPro1);
    tab->setObjectName(QStringLiteral("DatiRitenuta"));
    core::MakeLabel(tab, "Label201", "Data di nascita", 240, 240, 2500);
    // Any year; left with no date it stays so (stored as kNoDate).
    text201 = core::MakeDateField(tab, "text201", 240, 480, {.check = core::DateCheck::AnyYear});
    core::MakeLabel(tab, "Label202", "Comune di nascita", 240, 880, 2500);
    text202 = core::MakeTextField(tab, "text202", 25, 240, 1120, 3500);
    core::MakeLabel(tab, "Label203", "Prov.", 3840, 880, 600);
    text203 = core::MakeTextField(tab, "text203", 2, 3840, 1120, 600);
    return tab;
}

bool PartyFormWindow::FillPaymentTermList() {
    namespace store = core::store;
    QStringList terms;
    {
        // The inner block ends the life of `open` before Combo1 is touched. The terms gather in a
        // local list, so a failed open or read returns with the old items still in place.
        const store::OpenArchives open({store::Archive::PaymentTerms});
        if (!open.opened()) return false;  // told by the open
        const int status = store::ForEachInOrder<core::PaymentTermRecord>(
            core::PaymentTermRecord::kDescriptionIndex,
            [&](const core::PaymentTermRecord&, const QString&, const QString& key) {
                // The index key itself is listed, and this same text is later compared and saved
                // as the term.
                terms.append(key);
            });
        if (store::ReportIfFailed(status, core::kArchivePaymentTerms, kTermsReadPosition))
            return false;
    }
    // Kept before clear() drops it. If the term has since gone from the list, nothing is chosen
    // afterwards.
    const QString chosen = Combo1->currentText();
    Combo1->clear();
    Combo1->addItems(terms);
    Combo1->setCurrentIndex(-1);
    if (!chosen.isEmpty()) SelectPaymentTerm(chosen);
    // Never set back to false: a later read that fails leaves the items of the last whole read,
    // for which the flag still holds.
    paymentTermsListed_ = true;
    return true;
}

bool PartyFormWindow::SelectPaymentTerm(const QString& term) {
    bool found = false;
    // The comparison is exact, upper and lower case included. The loop has no early exit, so of
    // two equal items the last is chosen.
    for (int i = 0; i < Combo1->count(); ++i) {
        if (Combo1->itemText(i) == term) {
            Combo1->setCurrentIndex(i);
            found = true;
        }
    }
    return found;
}

void PartyFormWindow::CardToRecord(core::ChartEntryRecord& entry) const {
    entry.description = text1->text();
    entry.description2 = Text2->text();
    entry.address = text3->text();
    entry.town = Text5->text();
    entry.province = Text6->text();
    entry.postCode = text4->text();
    entry.vatNumber = Text7->text();
    entry.taxCode = Text9->text();
    entry.notes = RichTextBox1->notes();
    entry.paymentTerm = Combo1->currentText();
    entry.phone = text13->text();
    entry.fax = text14->text();
    entry.mobile = text30->text();
    if (kind_ == PartyKind::Supplier) {
        entry.birthDate = text201->text();
        entry.birthTown = text202->text();
        entry.birthProvince = text203->text();
    }
}

// The term can only be picked from items Combo1 already holds, so the list must be filled before
// this is called.
void PartyFormWindow::RecordToCard(const core::ChartEntryRecord& entry) {
    text1->setText(entry.description);
    Text2->setText(entry.description2);
    text3->setText(entry.address);
    text4->setText(entry.postCode);
    Text5->setText(entry.town);
    Text6->setText(entry.province);
    Text7->setText(entry.vatNumber);
    Text9->setText(entry.taxCode);
    text13->setText(entry.phone);
    text14->setText(entry.fax);
    SelectPaymentTerm(entry.paymentTerm);
    text30->setText(entry.mobile);
    if (kind_ == PartyKind::Supplier) {
        text201->setText(entry.birthDate);
        text202->setText(entry.birthTown);
        text203->setText(entry.birthProvince);
    }
    RichTextBox1->setNotes(entry.notes);
}

void PartyFormWindow::ClearCard(const QString& emptyBirthDate) {
    for (QLineEdit* field : {text1, Text2, text3, text4, Text5, Text6, Text7, Text9, text13, text14,
                             text30})
        field->clear();
    RichTextBox1->clear();
    if (kind_ == PartyKind::Supplier) {
        // The registration window passes kNoDate, the change window an empty string; for a
        // customer the argument is not used.
        text201->setText(emptyBirthDate);
        text202->clear();
        text203->clear();
    }
}

}  // namespace accounts
