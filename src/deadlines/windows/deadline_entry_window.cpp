/*
 * Takes one deadline by hand, checks it and saves it, in a form that serves both as an empty entry
 * window and as one filled from a proposal. The option buttons choose the side, which decides the
 * visible number field and the accounts the party is looked up in. RegisterDeadline runs the
 * checks, gathers the fields into a ManualDeadlineData and emits saved once it is stored. The form
 * itself never closes: REGSCA and REGSCA2 connect its signals to close() as each needs, and mode_
 * decides whether the fields are emptied for another deadline.
 */
#include "deadlines/windows/deadline_entry_window.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/chart_access.h"
#include "accounts/windows/lookup_field.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/store/chart.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/screen_tab_order.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "deadlines/manual_deadline.h"
#include "deadlines/new_deadline_proposal.h"
#include "deadlines/windows/refusals.h"
#include "platform/number_edit.h"

namespace deadlines {

namespace {

constexpr int kFieldLeft = 1800;
// The largest number that fits the five digits of a customer's document number as RegisterDeadline
// builds it.
constexpr double kLargestDocumentNumber = 99999;
// Status-check position of the party's look-up in the chart.
constexpr int kPartyReadPosition = 24036;

}  // namespace

DeadlineEntryForm::DeadlineEntryForm(Mode mode, QWidget* parent)
    : QWidget(parent), mode_(mode), focus_(new core::FieldFocus(this)) {
    setObjectName(QStringLiteral("REGSCA"));
    setWindowTitle(QStringLiteral("Registrazione scadenzario"));
    setFixedSize(core::Px(6480), core::Px(4020));

    Option1 = core::MakeOption(this, "Option1", "Clienti", 360, 200, 2000);
    Option2 = core::MakeOption(this, "Option2", "Fornitori", 360, 480, 2000);
    Option3 = core::MakeOption(this, "Option3", "Rimesse dirette", 3300, 200, 2600);
    Option4 = core::MakeOption(this, "Option4", "Ricevute bancarie", 3300, 480, 2600);
    // Radio buttons of one parent exclude each other, so without the two groups choosing the kind
    // would uncheck the side. The first of each pair starts checked, and the code below relies on
    // one of each pair being checked.
    for (auto [first, second] : {std::pair{Option1, Option2}, std::pair{Option3, Option4}}) {
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
        first->setChecked(true);
    }

    Label1 = core::MakeLabel(this, "Label1", "Cliente:", 360, 1010, 1400);
    text1 = core::MakeTextField(this, "text1", 30, kFieldLeft, 980, 4300);
    Label2 = core::MakeLabel(this, "Label2", "Numero fatt.:", 360, 1430, 1400);
    // Text2F and Text2 stand on the same spot; the side decides which of them is shown.
    Text2F = core::MakeTextField(this, "Text2F", 16, kFieldLeft, 1400, 2300);
    Text2 = core::Place(new platform::NumberEdit(this), "Text2", kFieldLeft, 1400, 1200, 315);
    // Whole numbers from 0 up only, so the cast to int in RegisterDeadline drops nothing.
    Text2->setDecimals(0);
    Text2->setMaximum(kLargestDocumentNumber);
    Text2->setNegativeAllowed(false);
    Label3 = core::MakeLabel(this, "Label3", "Data fattura:", 360, 1850, 1400);
    // REGSCA: entering a date field replaces what it held with the year preset; REGSCA2 keeps
    // its proposed date. A date left must be one of 1900 to 2099.
    const core::DateRules dateRules{.yearPreset = mode == Mode::Entry
                                                      ? core::YearPreset::OnEveryEntry
                                                      : core::YearPreset::None,
                                    .check = core::DateCheck::Range1900To2099};
    text3 = core::MakeDateField(this, "text3", kFieldLeft, 1820, dateRules);
    Label4 = core::MakeLabel(this, "Label4", "Importo:", 360, 2270, 1400);
    text4 = core::Place(new platform::NumberEdit(this), "text4", kFieldLeft, 2240, 1800, 315);
    core::TakeDomain(*text4, core::Domain::Total);  // a deadline's stored amount
    text4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label5 = core::MakeLabel(this, "Label5", "Scadenza:", 360, 2690, 1400);
    Text5 = core::MakeDateField(this, "Text5", kFieldLeft, 2660, dateRules);
    for (QLineEdit* field : {static_cast<QLineEdit*>(Text2), static_cast<QLineEdit*>(text4)}) {
        field->setFont(core::FieldFont());
        core::InstallEditPopup(field);
    }
    // Matches Option1, checked above: setChecked emits no clicked, so Option1Click has not run.
    Text2F->hide();
    const core::OkCancel buttons = core::MakeOkCancel(this, 1500, 3500, 3300);
    command1 = buttons.ok;
    command1->setText(QStringLiteral("&Registra"));
    Command2 = buttons.cancel;

    // The deadline's fields and buttons first, the choices of party and kind above them last.
    core::SetTabOrder({text1, Text2F, Text2, text3, text4, Text5, command1, Command2, Option1,
                       Option2, Option3, Option4});
    core::KeepOwnTabOrder(this);

    // The picker and the match set are callbacks that read the options when called, so the look-up
    // follows a side changed after the window was built.
    accounts::InstallLookupField(text1, {
        .picker = [this] { return Option1->isChecked() ? accounts::PickerKind::ricerca2 : accounts::PickerKind::ricerca3; },
        .matchSet = [this] {
            if (Option1->isChecked()) return accounts::MatchSet::Of({accounts::chart::kCustomer});
            if (Option2->isChecked()) return accounts::MatchSet::Of({accounts::chart::kSupplier});
            return accounts::MatchSet::None();
        },
        .focusLost = [this] { text1LostFocus(); },
    });
    // A filter on the field sees its key presses before the field handles them.
    Text5->installEventFilter(this);

    connect(Option1, &QRadioButton::clicked, this, [this] { Option1Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2Click(); });
    connect(command1, &QPushButton::clicked, this, [this] { RegisterDeadline(); });
    connect(Command2, &QPushButton::clicked, this, [this] { emit cancelled(); });

    core::TakeBackground(*this);
    text1->setFocus();
}

// Returning true consumes the key. A key without text, such as an arrow, and control characters
// such as Backspace or Tab are not printable and go through; "5" passes, while "/" or a letter is
// stopped.
bool DeadlineEntryForm::eventFilter(QObject* watched, QEvent* event) {
    // The due date takes digits and Backspace only; another character beeps and is dropped.
    if (watched == Text5 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (!typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isDigit()) {
            core::runtime::Beep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Also called directly by PresetFromProposal, because checking an option in code emits no clicked.
// The number field that gets hidden keeps its content; the save reads the field that belongs to
// the side.
void DeadlineEntryForm::Option1Click() {
    if (!Option1->isChecked()) return;
    Label1->setText(QStringLiteral("Cliente:"));
    Text2->show();
    Text2F->hide();
}

// The party typed for the other side stays in text1; checkParty looks it up at the save among the
// accounts of the side then chosen.
void DeadlineEntryForm::Option2Click() {
    if (!Option2->isChecked()) return;
    Label1->setText(QStringLiteral("Fornitore:"));
    Text2->hide();
    Text2F->show();
}

// Leaving text1 passes nullptr, since only the verdict counts there; RegisterDeadline passes the
// place for the id to be stored.
bool DeadlineEntryForm::checkParty(QString* code) {
    const char* wanted = Option1->isChecked() ? accounts::chart::kCustomer : accounts::chart::kSupplier;
    const auto party = core::store::FindEntry(text1->text(), wanted);
    // A chart that could not be read is told; the party is neither taken nor refused.
    if (core::store::ReportIfFailed(party, core::kArchiveChart, kPartyReadPosition)) return false;
    // The read is known to have worked here, so an empty result means that the chart has no such
    // party of the wanted kind.
    if (party) {
        if (code) *code = party.id;
        return true;
    }
    RefuseSilently(text1);
    return false;
}

// An empty party may be left, so that the user can move about the form; RegisterDeadline refuses
// it. The check is also skipped while focus_ is sending the focus back.
void DeadlineEntryForm::text1LostFocus() {
    if (text1->text().isEmpty() || focus_->bouncing()) return;
    checkParty(nullptr);
}

// The first check that fails ends the save and leaves all fields as typed, so the user mends one
// field at a time. Nothing is stored before every check has passed.
void DeadlineEntryForm::RegisterDeadline() {
    const bool customers = Option1->isChecked();
    if (Text2->value() > kLargestDocumentNumber) {
        RefuseSilently(Text2, focus_);
        return;
    }
    if (text1->text().isEmpty()) {
        Refuse(QStringLiteral("NON E' STATO INSERITO IL CLIENTE"), text1, focus_);
        return;
    }
    // Here the number is demanded of customers only; a supplier's is taken as typed.
    if (customers && Text2->value() == 0) {
        Refuse(QStringLiteral("NON E' STATO INSERITO IL NUMERO DELLA FATTURA"), Text2, focus_);
        return;
    }
    if (text3->ShowsNoDate()) {
        Refuse(QStringLiteral("NON E' STATA INSERITA LA DATA DELLA FATTURA"), text3, focus_);
        return;
    }
    if (text4->amount().IsZero()) {
        Refuse(QStringLiteral("NON E' STATO INSERITO L'IMPORTO"), text4, focus_);
        return;
    }
    if (Text5->ShowsNoDate()) {
        Refuse(QStringLiteral("NON E' STATA INSERITA LA DATA DELLA SCADENZA"), Text5, focus_);
        return;
    }
    // The dates are checked again: a field can hold a refused date when the save is clicked.
    for (core::DateField* date : {text3, Text5}) {
        QString typed = date->text();
        if (!core::ValidateMaskedDate(typed)) {
            focus_->SendBack(date);
            return;
        }
    }
    ManualDeadlineData data;
    // Looked up again even if the party passed when text1 was left, because the side may have
    // changed since, and because the id is needed now. It comes after the checks that need no
    // archive.
    if (!checkParty(&data.partyCode)) return;
    data.side = customers ? DeadlineSide::Customers : DeadlineSide::Suppliers;
    // A customer's number is padded to five digits, 123 giving "00123"; a supplier's may hold
    // letters and stays text.
    data.documentNumber =
        customers ? core::ZeroPaddedKey(static_cast<int>(Text2->value()), 5) : Text2F->text();
    data.documentDate = core::DateToKey(text3->text());
    data.amount = text4->amount().ToDouble();
    data.dueDate = core::DateToKey(Text5->text());
    data.kind = Option3->isChecked() ? QStringLiteral("rd") : QStringLiteral("rb");
    // With any other result the typed fields stay and saved is not emitted, so REGSCA2 stays open
    // too.
    if (SaveManualDeadline(data) != ManualDeadlineResult::Saved) return;

    // Directly connected slots run inside this emit: REGSCA2 has already called close() when the
    // mode is tested.
    emit saved();
    if (mode_ == Mode::Entry) {
        clearFields();
        text1->setFocus();
    }
}

// The side and the kind stay as chosen, ready for a further deadline of the same sort.
void DeadlineEntryForm::clearFields() {
    text1->clear();
    Text2->clear();
    Text2F->clear();
    text3->setText(QString());
    text4->clear();
    Text5->setText(QString());
}

void DeadlineEntryForm::PresetFromProposal(const NewDeadlineProposal& proposal) {
    if (proposal.side == DeadlineSide::Customers) {
        Option1->setChecked(true);
        Option1Click();
        // "00123" becomes 123. A text that is no number becomes 0, which RegisterDeadline refuses
        // as missing.
        Text2->setValue(proposal.documentNumber.toDouble());
    } else {
        Option2->setChecked(true);
        Option2Click();
        Text2F->setText(proposal.documentNumber);
    }
    // The kind is not set from the proposal: "Rimesse dirette" stays checked from the constructor
    // until the user picks the other.
    text1->setText(proposal.party);
    text3->setText(proposal.documentDate);
    text4->setAmount(proposal.amount);
    Text5->setText(proposal.dueDate);
}

// Only cancelled closes this window; after a save it stays open with empty fields.
REGSCA::REGSCA(QWidget* parent) : DeadlineEntryForm(Mode::Entry, parent) {
    connect(this, &DeadlineEntryForm::cancelled, this, [this] { close(); });
    core::PlaceInUpperEighth(*this);
}

// Unlike REGSCA it closes on saved as well and does not place itself on the screen. The object
// name set by the shared form is replaced, so that the two windows can be told apart.
REGSCA2::REGSCA2(const NewDeadlineProposal& proposal, QWidget* parent)
    : DeadlineEntryForm(Mode::Preset, parent) {
    setObjectName(QStringLiteral("REGSCA2"));
    connect(this, &DeadlineEntryForm::saved, this, [this] { close(); });
    connect(this, &DeadlineEntryForm::cancelled, this, [this] { close(); });
    PresetFromProposal(proposal);
}

}  // namespace deadlines
