/*
 * Lets the user list, add and delete payment terms, translating between a PaymentTermRecord and a
 * set of radio buttons and check boxes. Selecting a list entry reads its record by description and
 * showTerm spreads it over the controls; DescribedTerm does the reverse when a term is inserted.
 * The arrays rate_, interval_ and day_ alias the named buttons, so both directions work by index.
 * Handlers hang on user clicks, while code that sets controls must bring their enabled state up to
 * date itself.
 */
#include "deadlines/windows/payment_terms_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "deadlines/payment_terms.h"
#include "deadlines/windows/refusals.h"

namespace deadlines {

namespace {

// Parallel to day_: entry i is the stored dayRule of day_[i], so 15 belongs to giorno15 and 30 to
// giornofm. showTerm and DescribedTerm both go through it, so the two arrays must be reordered
// together.
constexpr int kDayRules[5] = {0, 10, 15, 20, 30};
constexpr int kRight = 4200;        // left edge of the term's fields
constexpr int kRightWidth = 5600;  // room for the captions of five options a row

QGroupBox* MakeFrame(QWidget* parent, const char* name, int top) {
    return core::Place(new QGroupBox(parent), QString::fromLatin1(name), kRight, top, kRightWidth, 480);
}

}  // namespace

REGPAG::REGPAG(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("REGPAG"));
    setWindowTitle(QStringLiteral("Registrazione condizioni pagamento"));
    setFixedSize(core::Px(kRight + kRightWidth + 280), core::Px(5820));

    List1 = core::Place(new QListWidget(this), "List1", 240, 240, 3720, 5100);
    Label1 = core::MakeLabel(this, "Label1", "Descrizione", kRight, 240, 1500);
    text1 = core::MakeTextField(this, "text1", 30, kRight, 500, kRightWidth);

    // Each group of options has its own frame as parent, because radio buttons exclude one another
    // among siblings; on a shared parent, choosing a rate would clear the kind.
    QGroupBox* kinds = MakeFrame(this, "Frame1", 950);
    tipord = core::MakeOption(kinds, "tipord", "Rimessa diretta", 120, 150, 2000);
    tiporb = core::MakeOption(kinds, "tiporb", "Ricevuta bancaria", 2300, 150, 2200);
    QGroupBox* rates = MakeFrame(this, "Frame2", 1500);
    rate_[0] = rate0 = core::MakeOption(rates, "rate0", "a vista", 120, 150, 1100);
    rate_[1] = rate1 = core::MakeOption(rates, "rate1", "1", 1400, 150, 700);
    rate_[2] = rate2 = core::MakeOption(rates, "rate2", "2", 2200, 150, 700);
    rate_[3] = rate3 = core::MakeOption(rates, "rate3", "3", 3000, 150, 700);
    rate_[4] = rate4 = core::MakeOption(rates, "rate4", "4", 3800, 150, 700);
    QGroupBox* intervals = MakeFrame(this, "Frame3", 2050);
    interval_[0] = salto30 = core::MakeOption(intervals, "salto30", "30 gg.", 120, 150, 960);
    interval_[1] = salto60 = core::MakeOption(intervals, "salto60", "60 gg.", 1140, 150, 960);
    interval_[2] = salto90 = core::MakeOption(intervals, "salto90", "90 gg.", 2160, 150, 960);
    interval_[3] = salto120 = core::MakeOption(intervals, "salto120", "120 gg.", 3180, 150, 1050);
    interval_[4] = salto150 = core::MakeOption(intervals, "salto150", "150 gg.", 4290, 150, 1050);
    QGroupBox* days = MakeFrame(this, "Frame4", 2600);
    day_[0] = giornodf = core::MakeOption(days, "giornodf", "data fattura", 100, 150, 1400);
    day_[1] = giorno10 = core::MakeOption(days, "giorno10", "al 10", 1560, 150, 840);
    day_[2] = giorno15 = core::MakeOption(days, "giorno15", "al 15", 2460, 150, 840);
    day_[3] = giorno20 = core::MakeOption(days, "giorno20", "al 20", 3360, 150, 840);
    day_[4] = giornofm = core::MakeOption(days, "giornofm", "fine mese", 4260, 150, 1250);

    Check3 = core::MakeCheck(this, "Check3", "Solo descrizione senza registrazione", kRight, 3200, kRightWidth);
    Label2 = core::MakeLabel(this, "Label2", " nello scadenzario", kRight + 270, 3460, 3000);
    Check1 = core::MakeCheck(this, "Check1", "Agosto a fine mese", kRight, 3850, kRightWidth);
    Check2 = core::MakeCheck(this, "Check2", "Salta mese Agosto", kRight, 4150, kRightWidth);
    Check4 = core::MakeCheck(this, "Check4", "Agosto e Dicembre al 15 successivo", kRight, 4450, kRightWidth);
    const core::OkCancel buttons =
        core::MakeOkCancel(this, kRight, kRight + kRightWidth - 1455, 5100, QStringLiteral("Command3"));
    command1 = buttons.ok;
    command1->setText(QStringLiteral("&Inserisci"));
    Command3 = buttons.cancel;
    Command2 = core::MakeButton(this, "Command2", "&Elimina", kRight + (kRightWidth - 1455) / 2, 5100);

    // One option per frame is checked from the start, so DescribedTerm finds a choice in each:
    // kind "rd", instalments 1, intervalMonths 1, dayRule 0.
    tipord->setChecked(true);
    rate1->setChecked(true);
    salto30->setChecked(true);
    giornodf->setChecked(true);

    // The term highlighted, by a click, the arrows or any other way, is shown; a click on the
    // highlighted term shows it again.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1Click(); });
    connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { close(); });
    // The boxes and rates use clicked, which setChecked does not emit. showTerm can therefore set
    // them without running these handlers, and has to call setRulesEnabled and applyInstalmentRule
    // on its own.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2Click(); });
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3Click(); });
    connect(rate0, &QRadioButton::clicked, this, [this] { rate0Click(); });
    for (QRadioButton* rate : {rate1, rate2, rate3, rate4})
        connect(rate, &QRadioButton::clicked, this, [this] { rateNClick(); });
    core::FieldFocus::Of(text1)->Watch(text1, [this] { text1->selectAll(); });
    core::InstallEditPopup(text1);
    formLoad();
}

void REGPAG::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    FillTermList();
}

void REGPAG::FillTermList() {
    // Without the blocker, clearing a list with a selected entry would signal a selection change
    // and run List1Click in the middle of the refill.
    const QSignalBlocker quiet(List1);
    List1->clear();
    List1->addItems(ListPaymentTerms().value);  // none when told unread
}

void REGPAG::List1Click() {
    // value(0) gives null for an empty selection, and the fields then keep what they show.
    const QListWidgetItem* item = List1->selectedItems().value(0);
    if (!item) return;
    core::PaymentTermRecord term;
    if (ReadPaymentTerm(item->text(), term)) showTerm(term);
}

// The order matters: setRulesEnabled first switches the whole group, the values are set next, and
// applyInstalmentRule comes last to narrow the group again for a term at sight.
void REGPAG::showTerm(const core::PaymentTermRecord& term) {
    text1->setText(term.description);
    // An empty kind is what marks a description-only term, the same form DescribedTerm produces
    // when Check3 is ticked.
    Check3->setChecked(term.kind.isEmpty());
    setRulesEnabled(!term.kind.isEmpty());
    if (term.kind == QLatin1String("rd")) tipord->setChecked(true);
    if (term.kind == QLatin1String("rb")) tiporb->setChecked(true);
    // A stored value outside the array's range leaves the option chosen before; the check also
    // keeps the index within rate_.
    if (term.instalments >= 0 && term.instalments <= 4) rate_[term.instalments]->setChecked(true);
    // Months count from 1 and the array from 0: intervalMonths 3 checks interval_[2], "90 gg.".
    if (term.intervalMonths >= 1 && term.intervalMonths <= 5)
        interval_[term.intervalMonths - 1]->setChecked(true);
    for (int i = 0; i < 5; ++i)
        if (term.dayRule == kDayRules[i]) day_[i]->setChecked(true);
    // One field serves two boxes: 1 ticks Check1, 2 ticks Check4, and another value clears both.
    // skipAugust is stored apart.
    Check1->setChecked(term.augustDecemberRule == 1);
    Check4->setChecked(term.augustDecemberRule == 2);
    Check2->setChecked(term.skipAugust == 1);
    // A description-only term has zero instalments, so rate0 is checked by now and the intervals
    // stay disabled instead of being enabled again here.
    applyInstalmentRule();
}

// Reads the checked state and not the enabled one: at sight with "30 gg." still checked gives
// instalments 0 and intervalMonths 1. Three rates, "60 gg." and "al 15" give 3, 2 and 15.
core::PaymentTermRecord REGPAG::DescribedTerm() const {
    core::PaymentTermRecord term;
    term.description = text1->text();
    if (Check3->isChecked()) return term;  // a description only: no kind, all zero
    term.kind = tiporb->isChecked() ? QStringLiteral("rb") : QStringLiteral("rd");
    for (int i = 0; i < 5; ++i) {
        if (rate_[i]->isChecked()) term.instalments = static_cast<std::int16_t>(i);
        if (interval_[i]->isChecked()) term.intervalMonths = static_cast<std::int16_t>(i + 1);
        if (day_[i]->isChecked()) term.dayRule = static_cast<std::int16_t>(kDayRules[i]);
    }
    // Check4 is tested first, so 2 would win if both boxes were ticked; keepOneAugustBox prevents
    // that for clicks.
    term.augustDecemberRule = Check4->isChecked() ? 2 : Check1->isChecked() ? 1 : 0;
    term.skipAugust = Check2->isChecked() ? 1 : 0;
    return term;
}

// Check3 and text1 are left out on purpose: they must stay usable for typing a bare description
// and for going back to a full term.
void REGPAG::setRulesEnabled(bool enabled) {
    for (QWidget* control : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check2),
                             static_cast<QWidget*>(Check4), static_cast<QWidget*>(tipord),
                             static_cast<QWidget*>(tiporb)})
        control->setEnabled(enabled);
    for (int i = 0; i < 5; ++i)
        for (QRadioButton* option : {rate_[i], interval_[i], day_[i]}) option->setEnabled(enabled);
}

// At sight leaves only the invoice date as the day, so giornodf is checked before the others are
// disabled, and the day loop starts at 1 to keep it enabled. Going back to instalments enables the
// options again but keeps giornodf checked.
void REGPAG::applyInstalmentRule() {
    const bool atSight = rate0->isChecked();
    if (atSight) giornodf->setChecked(true);
    for (int i = 0; i < 5; ++i) interval_[i]->setEnabled(!atSight);
    for (int i = 1; i < 5; ++i) day_[i]->setEnabled(!atSight);
}

// Unticking a box returns at once, so having none ticked is allowed. Clearing the others emits no
// clicked signal and cannot come back here.
void REGPAG::keepOneAugustBox(QCheckBox* ticked) {
    if (!ticked->isChecked()) return;
    for (QCheckBox* box : {Check1, Check2, Check4})
        if (box != ticked) box->setChecked(false);
}

void REGPAG::Check1Click() { keepOneAugustBox(Check1); }
void REGPAG::Check2Click() { keepOneAugustBox(Check2); }
void REGPAG::Check4Click() { keepOneAugustBox(Check4); }

// Ticking only disables the rules without clearing them, so unticking brings back the earlier
// choices.
void REGPAG::Check3Click() {
    setRulesEnabled(!Check3->isChecked());
    if (Check3->isChecked()) text1->setFocus();
}

void REGPAG::rate0Click() {
    if (rate0->isChecked()) applyInstalmentRule();
}

void REGPAG::rateNClick() {
    if (!rate0->isChecked()) applyInstalmentRule();
}

void REGPAG::command1Click() {
    // Blanks alone count as no description, but the record receives the text as typed.
    if (text1->text().trimmed().isEmpty()) {
        Refuse(QStringLiteral("Non è stata inserita la descrizione"), text1);
        return;
    }
    const core::PaymentTermRecord term = DescribedTerm();
    switch (InsertPaymentTerm(term)) {
    case TermInsertResult::Duplicate:
        Refuse(QStringLiteral("Descrizione già registrata"), text1);
        return;
    case TermInsertResult::Failed:
        return;  // reported by the archive check; the description stays in the field
    case TermInsertResult::Inserted:
        // Appended at the end without reading the archive again. The entry is trimmed because its
        // text is what List1Click and Command2Click later pass on to find the term. The options
        // are left as chosen, ready for a similar term.
        List1->addItem(term.description.trimmed());
        text1->clear();
        text1->setFocus();
        return;
    }
}

void REGPAG::Command2Click() {
    const QListWidgetItem* item = List1->currentItem();
    // A list widget can have a current item that is not highlighted; the second test limits
    // deletion to an entry the user sees selected.
    if (!item || !item->isSelected()) {
        Refuse(QStringLiteral("Non è stato selezionato nessun pagamento"));
        return;
    }
    if (item->text() == QLatin1String(kDefaultPaymentTerm)) {
        core::runtime::Beep();
        return;
    }
    // The item belongs to List1 and is destroyed by the clear inside FillTermList, so its text has
    // to be used before the refill.
    DeletePaymentTerm(item->text());
    FillTermList();
    text1->clear();
}

}  // namespace deadlines
