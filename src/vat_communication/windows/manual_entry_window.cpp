/*
 * Builds one dialog in three shapes, checks the named party against the chart of accounts and
 * appends a row to the list it was given. The constructor makes the controls its kind needs; a
 * member pointer that is null marks a control the kind lacks, and the shared code tests for it.
 * Leaving text1, or picking a party, runs checkParty, which leaves its findings in the hidden
 * labels Label2 and Label4. command1Click validates the fields, runs checkParty again, then builds
 * the row from those labels and the visible fields.
 */
#include "vat_communication/windows/manual_entry_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "accounts/chart_access.h"
#include "accounts/windows/lookup_field.h"
#include "core/archive_status.h"
#include "core/dates.h"
#include "core/records/company_year_records.h"
#include "core/store/chart.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "platform/drop_down_list.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"
#include "platform/text_field.h"

namespace vat_communication {

namespace {

constexpr int kPartyReadPosition = 1268;  // the party named

// What differs between the kinds apart from the choice of fields. partyType restricts the chart
// search in checkParty and picks the match set of the lookup on text1.
struct KindFacts {
    const char* name;
    const char* caption;
    const char* partyLabel;
    const char* partyType;
    accounts::PickerKind picker;
    // Compared for equality in checkParty, so false means that a party with a VAT number is
    // refused, not that the number is optional.
    bool vatNumber;  // the party must have one
    ListId list;
};

// The table is indexed by the enumerator's value: its rows must stay in the order of
// ManualEntryKind, and a new kind needs a row here.
const KindFacts& FactsOf(ManualEntryKind kind) {
    static const KindFacts facts[] = {
        {"ELENCO2", "Inserimento manuale nell'elenco residenti con P.IVA", "Cliente", "c",
         accounts::PickerKind::ricerca2, true, kResidentSales},
        {"ELENCO3", "Inserimento manuale nell'elenco residenti con P.IVA", "Fornitore", "f",
         accounts::PickerKind::ricerca3, true, kResidentPurchases},
        {"ELENCO4", "Inserimento manuale nell'elenco residenti senza P.IVA", "Cliente", "c",
         accounts::PickerKind::ricerca2, false, kConsumerSales},
    };
    return facts[int(kind)];
}

platform::NumberEdit* AmountField(QWidget* parent, const char* name, int left, int top) {
    auto* field = core::Place(new platform::NumberEdit(parent), QString::fromLatin1(name), left, top, 1800, 315);
    core::TakeDomain(*field, core::Domain::WholeEuros);
    return field;
}

// Rounds down, not towards zero: 12.9 gives "12" and -12.3 gives "-13".
QString WholeEuros(double value) { return QString::number(static_cast<long long>(std::floor(value))); }

}  // namespace

// The list is kept as a plain pointer and filled directly, so it must outlive the window.
ManualEntryWindow::ManualEntryWindow(ManualEntryKind kind, TransactionList* list, QWidget* parent)
    : QDialog(parent), kind_(kind), list_(list) {
    const KindFacts& facts = FactsOf(kind);
    setObjectName(QString::fromLatin1(facts.name));
    setWindowTitle(QString::fromUtf8(facts.caption));
    setFixedSize(core::Px(7500), core::Px(3900));
    const bool consumer = kind == ManualEntryKind::ELENCO4;

    constexpr int kLabelLeft = 240;
    constexpr int kFieldLeft = 2700;
    int top = 240;
    // Moves down one line and returns the new top. Each label below calls it first and its field
    // then reuses `top`: in ELENCO4 the first call takes 240 to 660, so Label9 stands at 690 and
    // Text9 at 660. Swapping a label with its field would put the field on the line above.
    auto next = [&top] { return top += 420; };
    core::MakeLabel(this, "Label1", QString::fromLatin1(facts.partyLabel), kLabelLeft, top + 30, 2400);
    text1 = core::MakeTextField(this, "text1", 30, kFieldLeft, top, 4500);
    if (consumer) {
        core::MakeLabel(this, "Label9", "Codice fiscale:", kLabelLeft, next() + 30, 2000);
        Text9 = core::MakeTextField(this, "Text9", 16, kFieldLeft, top, 2400);
    }
    core::MakeLabel(this, "Label3", "Data:", kLabelLeft, next() + 30, 2000);
    text3 = core::MakeDateField(this, "text3", kFieldLeft, top, {}, 1400);
    if (kind == ManualEntryKind::ELENCO2) {
        core::MakeLabel(this, "Label5", "Numero fattura:", kLabelLeft, next() + 30, 2000);
        Text2 = core::MakeTextField(this, "Text2", 7, kFieldLeft, top, 1400);
        platform::TakeDigitsOnly(Text2);
    }
    core::MakeLabel(this, "Label6", consumer ? "Importo totale:" : "Imponibile:", kLabelLeft, next() + 30, 2000);
    text4 = AmountField(this, "text4", kFieldLeft, top);
    if (!consumer) {
        core::MakeLabel(this, "Label7", "Imposta", kLabelLeft, next() + 30, 2000);
        Text5 = AmountField(this, "Text5", kFieldLeft, top);
    }
    core::MakeLabel(this, "Label8", "Modalità di pagamento:", kLabelLeft, next() + 30, 2400);
    Combo1 = core::Place(new platform::DropDownList(this), "Combo1", kFieldLeft, top, 3300, 315);
    for (const QString& mode : kPaymentModes) Combo1->addItem(mode);
    Combo1->setCurrentIndex(0);
    command1 = core::MakeButton(this, "command1", "&Inserisci", 2700, 3300);
    command2 = core::MakeCancelButton(this, "command2", 4400, 3300);
    command2->setText(QStringLiteral("&Annulla"));
    // Label2 and Label4 are never shown: they carry the party code and VAT number from checkParty
    // to the row built in command1Click.
    Label2 = core::MakeLabel(this, "Label2", QString(), 0, 0, 100);
    Label2->hide();
    if (!consumer) {
        Label4 = core::MakeLabel(this, "Label4", QString(), 0, 0, 100);
        Label4->hide();
    }

    // Keyboard order: the fields, the two buttons, the payment mode last.
    QList<QWidget*> order{text1};
    // The fields some kinds lack join the chain only when they were created, since setTabOrder
    // needs two real widgets in each pair.
    if (Text9) order << Text9;
    order << text3;
    if (Text2) order << Text2;
    order << text4;
    if (Text5) order << Text5;
    order << command1 << command2 << Combo1;
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // Captured by value below, because the lookup's callbacks run long after this constructor has
    // returned.
    const QString type = QString::fromLatin1(facts.partyType);
    accounts::InstallLookupField(text1, {.picker = [picker = facts.picker] { return picker; },
                                         .matchSet = [type] {
                                             return type == QLatin1String("c") ? accounts::MatchSet::Of({"c"})
                                                                               : accounts::MatchSet::Of({"f"});
                                         },
                                         .afterPick = [this] { text1LostFocus(); },
                                         .focusLost = [this] { text1LostFocus(); }});
    // The date field offers the open year each time it is entered.
    core::FieldFocus::Of(text3)->Watch(text3, [this] { text3->setText(core::gYearDateMask); });
    for (QWidget* field : {static_cast<QWidget*>(text3), static_cast<QWidget*>(text4)})
        core::InstallEditPopup(field);
    if (Text5) core::InstallEditPopup(Text5);
    if (Text9) core::InstallEditPopup(Text9);
    connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });
    connect(command2, &QPushButton::clicked, this, [this] { command2Click(); });
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
}

// Works on the text of text1 and leaves its result in the labels. takeTaxCode is true on leaving
// the field or after a pick, and false at insertion, so that a tax code typed over the chart's one
// in Text9 is not overwritten just before the row is built.
bool ManualEntryWindow::checkParty(bool takeTaxCode) {
    const KindFacts& facts = FactsOf(kind_);
    // Emptied before the search, so that a refused name cannot leave the previous party's code or
    // VAT number behind.
    Label2->clear();
    if (Label4) Label4->clear();
    const auto found = core::store::FindEntry(text1->text(), facts.partyType);
    if (!found) {
        // No such party beeps; one that could not be read is told.
        if (found.failed())
            core::CheckStatus(found.status, core::kOpRead, core::kArchiveChart, kPartyReadPosition);
        else
            core::runtime::Beep();
        core::SendFocusBack(text1);
        return false;
    }
    const core::ChartEntryRecord& party = *found;
    const bool hasVat = !party.vatNumber.trimmed().isEmpty();
    // Refuses in both directions: ELENCO2 and ELENCO3 turn away a party without a VAT number,
    // ELENCO4 one that has it. A number made only of blanks counts as none.
    if (hasVat != facts.vatNumber) {
        core::ShowMessage(facts.vatNumber ? QStringLiteral("Il nominativo inserito non ha la p.iva registrata")
                                          : QStringLiteral("Il nominativo inserito ha la p.iva registrata"),
                          core::kStyleExclamation, QString());
        // The name goes here, while a name not found stays in the field to be corrected. Once
        // text1 is empty, text1LostFocus lets the user leave it.
        text1->clear();
        core::SendFocusBack(text1);
        return false;
    }
    if (Label4) Label4->setText(party.vatNumber);
    if (takeTaxCode && Text9) Text9->setText(party.taxCode);
    Label2->setText(found.id);
    return true;
}

// An empty name is not looked up, otherwise the focus would be sent back and the user held in the
// field.
void ManualEntryWindow::text1LostFocus() {
    if (text1->text().isEmpty()) return;
    checkParty(true);
}

// The checks run from cheap to costly and each one stops the insertion, so nothing reaches the
// list until all have passed. ELENCO4 may leave the name empty but needs the tax code; the other
// two need the name.
void ManualEntryWindow::command1Click() {
    const bool consumer = kind_ == ManualEntryKind::ELENCO4;
    auto refuse = [](const char* text) {
        core::ShowMessage(QString::fromUtf8(text), core::kStyleExclamation, QString());
    };
    if (!consumer && text1->text().trimmed().isEmpty()) return refuse("Non è stato inserito il nominativo");
    if (consumer && Text9->text().trimmed().isEmpty()) return refuse("Non è stato inserito il codice fiscale");
    // Only an amount of exactly 0 is refused here; a negative one passes.
    if (text4->value() == 0)
        return refuse(consumer ? "Non è stato inserito l'importo" : "Non è stato inserito l'imponibile");
    QString date = text3->text();
    if (!core::ValidateMaskedDate(date)) {
        text3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The row takes the party as the chart holds it now.
    if (!text1->text().isEmpty()) {
        if (!checkParty(false)) return;
    } else {
        // Reached only in ELENCO4, the one kind that accepts an empty name. It drops the code of a
        // party that was looked up earlier and whose name was then erased.
        Label2->clear();
    }

    TransactionRow row;
    // The list holds "&" doubled and its view shows it once: "Rossi & Figli" is stored as "Rossi
    // && Figli". An empty name becomes a single blank.
    row.text = DoubleAmpersands(consumer && text1->text().isEmpty() ? QStringLiteral(" ") : text1->text());
    row.partyCode = Label2->text();
    const QString mode = Combo1->currentText();
    using A = Alignment;
    // Cells are positional, and cell 0 appears in the view's second column, after the row text.
    // Each alignments list must match its cells one for one: seven for ELENCO2, eight for ELENCO3
    // with the last three empty, four for ELENCO4. Label4 and Text5 are used only in the two kinds
    // that create them.
    switch (kind_) {
        case ManualEntryKind::ELENCO2:
            row.cells = {Label4->text(), text3->text(), Text2->text().trimmed(), WholeEuros(text4->value()),
                         WholeEuros(Text5->value()), mode, QStringLiteral("1")};
            row.alignments = {A::Left, A::Left, A::Left, A::Right, A::Right, A::Left, A::Left};
            break;
        case ManualEntryKind::ELENCO3:
            row.cells = {Label4->text(), text3->text(), WholeEuros(text4->value()), WholeEuros(Text5->value()),
                         mode, QString(), QString(), QString()};
            row.alignments = {A::Left, A::Left, A::Right, A::Right, A::Left, A::Left, A::Left, A::Left};
            break;
        case ManualEntryKind::ELENCO4:
            row.cells = {Text9->text(), text3->text(), WholeEuros(text4->value()), mode};
            row.alignments = {A::Left, A::Left, A::Right, A::Left};
            break;
    }
    list_->AddRow(std::move(row));

    // The casts bring the number fields to the common type, and null entries are the fields this
    // kind lacks. The hidden labels keep their values, which the next insertion replaces or clears
    // before reading them.
    for (QLineEdit* field : {text1, Text9, Text2, static_cast<QLineEdit*>(text4), static_cast<QLineEdit*>(Text5)})
        if (field) field->clear();
    text3->clear();
    text1->setFocus(Qt::OtherFocusReason);
}

// Rows already inserted stay in the list: each went in at its own "&Inserisci", so there is
// nothing to undo here.
void ManualEntryWindow::command2Click() {
    core::ClearStatusHint();
    reject();
}

// The dialog's result is not passed on, since the rows are already in `list` when the window
// closes.
void OpenManualEntryWindow(ManualEntryKind kind, TransactionList* list, QWidget* parent) {
    ManualEntryWindow window(kind, list, parent);
    core::runtime::ShowModal(window);
}

}  // namespace vat_communication
