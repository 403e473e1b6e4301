/*
 * Asks for a period, a side and a scope, then prints either the list of deadlines or the statement
 * of one party. PrintChoice holds the dates, the preview box and the buttons, and calls
 * PrintChosen through its print callback. PrintChosen picks the report by Option7, and the member
 * functions turn the controls into arguments for the two free functions of the same names, which
 * run the print from BeginPrint to EndPrint.
 */
#include "deadlines/windows/deadline_print_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/chart_access.h"
#include "accounts/windows/lookup_field.h"
#include "core/dates.h"
#include "core/windows/date_field.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/print_choice.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "platform/print_control.h"

namespace deadlines {

namespace {

// Makes one row of options exclude each other and checks its first as the default, so the list
// must not be empty. Without separate groups all the options of the window would form a single
// choice, as they share a parent.
QButtonGroup* Group(QWidget* parent, std::initializer_list<QRadioButton*> options) {
    auto* group = new QButtonGroup(parent);
    for (QRadioButton* option : options) group->addButton(option);
    (*options.begin())->setChecked(true);
    return group;
}

}  // namespace

// The watch is created before the print begins and handed to EndPrint, so it covers the writing of
// the report.
void PrintDeadlineList(DeadlineSide side, PaymentFilter filter, const ReportRange& range) {
    const core::ReportWatch watch;
    WriteDeadlineList(core::BeginPrint(range.preview), side, filter, range);
    core::EndPrint(watch);
}

void PrintPartyDeadlineStatement(DeadlineSide side, const QString& party, const ReportRange& range) {
    const core::ReportWatch watch;
    // Without a party there is nothing to state; leaving before BeginPrint means that no print has
    // been started that would need its EndPrint.
    if (party.isEmpty()) return;
    WritePartyDeadlineStatement(core::BeginPrint(range.preview), side, party, range);
    core::EndPrint(watch);
}

STSCAD::STSCAD(QWidget* parent) : QWidget(parent), focus_(new core::FieldFocus(this)) {
    setObjectName(QStringLiteral("STSCAD"));
    setWindowTitle(QStringLiteral("Stampa scadenzario"));
    setFixedSize(core::Px(7080), core::Px(3780));

    // The options and text10 are created before choice_, which takes their pointers in its list of
    // parts.
    Option1 = core::MakeOption(this, "Option1", "Clienti", 240, 800, 1800);
    Option3 = core::MakeOption(this, "Option3", "Fornitori", 240, 1100, 1800);
    Option6 = core::MakeOption(this, "Option6", "Generale", 2300, 800, 2300);
    Option7 = core::MakeOption(this, "Option7", "Singolo cliente", 2300, 1100, 2300);
    Option2 = core::MakeOption(this, "Option2", "Tutte", 4900, 800, 1900);
    Option4 = core::MakeOption(this, "Option4", "Non pagate", 4900, 1100, 1900);
    Option5 = core::MakeOption(this, "Option5", "Pagate", 4900, 1400, 1900);
    Group(this, {Option1, Option3});
    Group(this, {Option6, Option7});
    Group(this, {Option2, Option4, Option5});
    text10 = core::MakeTextField(this, "text10", 30, 2300, 1800, 4480);
    // The two dates differ in their rules: an empty from-date becomes today, while the to-date has
    // no such fallback and carries its range check as okCheck. The order of the period is judged
    // with ShortDateToKey, the same conversion that range() uses for the report.
    choice_ = new core::PrintChoice(
        this,
        {.parts = {core::ChoiceDate{.caption = {"Label1", "Dalla scadenza:", 240, 270, 1600},
                                    .name = "text1",
                                    .left = 1900,
                                    .top = 240,
                                    .rules = {.yearPreset = core::YearPreset::OnEveryEntry,
                                              .noDateBecomes = core::Today,
                                              .check = core::DateCheck::Range1900To2099}},
                   core::ChoiceDate{.caption = {"Label2", "Alla scadenza:", 3700, 270, 1500},
                                    .name = "text2",
                                    .left = 5280,
                                    .top = 240,
                                    .rules = {.yearPreset = core::YearPreset::OnEveryEntry},
                                    .okCheck = core::DateCheck::Range1900To2099},
                   Option1, Option3, Option6, Option7, text10, Option2, Option4, Option5,
                   core::ChoicePreview{.left = 240, .top = 2400}},
         .buttons = {.okLeft = 1500, .cancelLeft = 4000, .top = 2950},
         .periodInOrder = true,
         .periodKey = core::ShortDateToKey,
         .print = [this] { PrintChosen(); }});
    // The indexes follow the order of the two ChoiceDate parts: 0 is the from-date, 1 the to-date.
    // Swapping the parts would swap the ends of the period in range().
    Label1 = choice_->caption(0);
    text1 = choice_->date(0);
    Label2 = choice_->caption(1);
    text2 = choice_->date(1);
    Check1 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();

    accounts::InstallLookupField(text10, {
        .picker = [this] { return Option1->isChecked() ? accounts::PickerKind::ricerca2 : accounts::PickerKind::ricerca3; },
        .matchSet = [this] {
            if (Option1->isChecked()) return accounts::MatchSet::Of({accounts::chart::kCustomer});
            if (Option3->isChecked()) return accounts::MatchSet::Of({accounts::chart::kSupplier});
            return accounts::MatchSet::None();
        },
        .clearHintOnLeave = false,
    });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1Click(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Option3Click(); });
    connect(Option6, &QRadioButton::clicked, this, [this] { Option6Click(); });
    connect(Option7, &QRadioButton::clicked, this, [this] { Option7Click(); });

    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    text1->setFocus();
}

// The typed party belongs to the other side's accounts, so it is dropped together with the change
// of caption.
void STSCAD::Option1Click() {
    Option7->setText(QStringLiteral("Singolo cliente"));
    text10->clear();
}

void STSCAD::Option3Click() {
    Option7->setText(QStringLiteral("Singolo fornitore"));
    text10->clear();
}

// Undoes what Option7Click locked. The party is emptied because the general list does not use it.
void STSCAD::Option6Click() {
    Option4->setEnabled(true);
    Option5->setEnabled(true);
    text10->clear();
}

// The statement of one party takes no payment filter, so the choice goes back to "Tutte" and the
// other two are locked; otherwise the window would show a filter that the print ignores.
void STSCAD::Option7Click() {
    Option4->setEnabled(false);
    Option5->setEnabled(false);
    Option2->setChecked(true);
}

// The values are given by position: from key, to key, preview. They must follow the order of
// ReportRange's members.
ReportRange STSCAD::range() const {
    return {core::ShortDateToKey(text1->text()), core::ShortDateToKey(text2->text()), Check1->isChecked()};
}

DeadlineSide STSCAD::side() const {
    return Option1->isChecked() ? DeadlineSide::Customers : DeadlineSide::Suppliers;
}

// Goes through choice_ rather than straight to PrintChosen, which is reached as its print
// callback.
void STSCAD::command1Click() { choice_->Confirm(); }

void STSCAD::PrintChosen() {
    if (Option7->isChecked()) PrintPartyDeadlineStatement();
    else PrintDeadlineList();
}

void STSCAD::PrintDeadlineList() {
    // Open stands for "Non pagate" and Paid for "Pagate"; with neither checked, "Tutte" is, and
    // nothing is filtered out.
    const PaymentFilter filter = Option4->isChecked()   ? PaymentFilter::Open
                                 : Option5->isChecked() ? PaymentFilter::Paid
                                                        : PaymentFilter::All;
    // The namespace is needed: inside the class the plain name finds the member, which takes no
    // arguments.
    deadlines::PrintDeadlineList(side(), filter, range());
}

// An empty text10 is passed on as it is; the free function then returns without printing.
void STSCAD::PrintPartyDeadlineStatement() {
    deadlines::PrintPartyDeadlineStatement(side(), text10->text(), range());
}

}  // namespace deadlines
