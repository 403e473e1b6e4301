/*
 * Lets the user enter twelve monthly forecasts for a master or an account and save them. Entering
 * the description field zeroes the amounts, leaving it finds the entry and loads its budget, and
 * registering finds the entry again and saves the twelve fields under its id. unreadId_ ties
 * loading to saving: it holds the entry whose budget could not be loaded, so that the zeros then
 * on show are not saved over it. Months count from 1 to 12 in the controls and in the budget
 * alike.
 */
#include "account_reports/windows/forecast_budget_entry_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "account_reports/forecast_budget.h"
#include "accounts/chart_access.h"
#include "accounts/windows/lookup_field.h"
#include "core/archive_status.h"
#include "core/dates.h"
#include "core/store/chart.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "platform/number_edit.h"

namespace account_reports {

namespace {

constexpr int kMonthsTop = 900;
// Six rows starting at 900 put the last field of a column at 900 + 5 * 420 = 3000, above the
// buttons at 3600; a larger step has to keep clear of them.
constexpr int kMonthStep = 420;
constexpr int kEntryReadPosition = 22123;  // the master or account named

}  // namespace

REGBP::REGBP(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("REGBP"));
    setWindowTitle(QStringLiteral("Registrazione dati bilancio previsionale"));
    setFixedSize(core::Px(7800), core::Px(4400));
    Label1 = core::MakeLabel(this, "Label1", "Descrizione", 360, 330, 1300);
    Text5 = core::MakeTextField(this, "Text5", 30, 1740, 300, 4800);
    for (int month = 1; month <= 12; ++month) {
        // Months 1 to 6 go down the first column, 7 to 12 down the second. Month 8 gives column 1
        // and row 1: its field is placed at top 900 + 420 = 1320 and left 1740 + 3840 = 5580.
        const int column = (month - 1) / 6;
        const int top = kMonthsTop + ((month - 1) % 6) * kMonthStep;
        Label2[month] =
            core::MakeLabel(this, core::ElementName("Label2", month),
                            core::gMonthNames[month] + ':', 360 + column * 3840, top + 30, 1300);
        text1[month] =
            core::Place(new platform::NumberEdit(this), core::ElementName("text1", month),
                        1740 + column * 3840, top, 1800, 315);
        core::TakeDomain(*text1[month], core::Domain::Amount);
        text1[month]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The month is captured by value, so each field's callback keeps its own number after the
        // loop has moved on.
        core::FieldFocus::Of(this)->Watch(text1[month], {},
                                          [this, month] { text1LostFocus(month); });
        core::InstallEditPopup(text1[month]);
    }
    // The second column of months stands past the first's widened fields.
    const int secondColumn = core::RightOf(*text1[1], 300);
    for (int month = 7; month <= 12; ++month) {
        // One shift, worked out from the label, moves label and field together and so keeps the
        // distance between them. The second column's labels were all placed at the same left, so
        // when the first needs no shift the others need none either.
        const int shift = core::Px(secondColumn) - Label2[month]->x();
        if (shift <= 0) break;
        Label2[month]->move(Label2[month]->pos() + QPoint(shift, 0));
        text1[month]->move(text1[month]->pos() + QPoint(shift, 0));
    }
    // Has to follow the shift: the size fixed at the start may no longer hold the second column
    // once it has moved.
    core::GrowToHoldControls(*this);
    command1 = core::MakeButton(this, "command1", "&Registra", 1740, 3600);
    Command2 = core::MakeCancelButton(this, "Command2", 4500, 3600);
    accounts::InstallLookupField(Text5, {.picker = [] { return accounts::PickerKind::ricerca9; },
                                         .matchSet =
                                             [] {
                                                 return accounts::MatchSet::Of({"m", "cc"});
                                             },
                                         .focusLost = [this] { Text5LostFocus(); },
                                         .focusGained = [this] { Text5GotFocus(); }});
    connect(command1, &QPushButton::clicked, this, &REGBP::RegisterForecastBudget);
    connect(Command2, &QPushButton::clicked, this, &REGBP::Command2Click);
    formLoad();
}

void REGBP::formLoad() {
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
    zeroAmounts();
}

void REGBP::closeEvent(QCloseEvent* event) {
    core::ClearStatusHint();
    QWidget::closeEvent(event);
}

void REGBP::zeroAmounts() {
    for (int month = 1; month <= 12; ++month) text1[month]->setAmount({});
}

// Amounts shown for one entry are not carried over to the next description typed. Merely returning
// to the field also drops month amounts not yet registered; leaving it loads the stored ones
// again.
void REGBP::Text5GotFocus() { zeroAmounts(); }

void REGBP::Text5LostFocus() {
    if (Text5->text().isEmpty()) return;
    using core::ChartEntryRecord;
    // A master and an account can both carry a budget, so either type is accepted; an entry of
    // another type ends in the beep below.
    const auto entry = core::store::FindEntry(
        Text5->text(), {ChartEntryRecord::kMasterType, ChartEntryRecord::kAccountType});
    if (!entry) {
        if (entry.failed())
            core::CheckStatus(entry.status, core::kOpRead, core::kArchiveChart, kEntryReadPosition);
        else
            core::runtime::Beep();
        core::SendFocusBack(Text5);
        return;
    }
    const std::optional<ForecastBudget> budget = LoadForecastBudget(entry.id);
    if (!budget) {  // told
        // Remembered because the amounts were zeroed when the field was entered: what is on show
        // now was not loaded from this entry, and RegisterForecastBudget compares ids to refuse
        // it.
        unreadId_ = entry.id;
        core::SendFocusBack(Text5);
        return;
    }
    // Any budget that loads lifts the refusal, whether it belongs to the same entry on a second
    // try or to another one.
    unreadId_.clear();
    for (int month = 1; month <= 12; ++month)
        text1[month]->setAmount(
            platform::Currency::FromDoubleAsShown(budget->monthlyAmounts[month]));
}

// Reads what was typed as an amount and sets it back, so that the field shows the value in the
// form setAmount gives it.
void REGBP::text1LostFocus(int month) { text1[month]->setAmount(text1[month]->amount()); }

void REGBP::RegisterForecastBudget() {
    if (Text5->text().isEmpty()) return;
    // Looked up anew, since leaving the field keeps no id on success; the budget is thus saved
    // under the entry whose description stands in the field now.
    const auto entry = core::store::Find<core::ChartEntryRecord>(
        core::ChartEntryRecord::kDescriptionIndex, Text5->text());
    if (!entry) {
        if (entry.failed())
            core::CheckStatus(entry.status, core::kOpRead, core::kArchiveChart, kEntryReadPosition);
        else
            core::runtime::Beep();
        Text5->setFocus();
        return;
    }
    // The amounts shown are no budget of an entry whose budget could not be read.
    if (entry.id == unreadId_) {
        Text5->setFocus();
        return;
    }
    ForecastBudget budget;
    budget.chartEntryId = entry.id;
    // The fields are the only source of what is saved: all twelve months are written, with zero
    // for those left untouched at zero. Element 0 is not set, as months start at 1.
    for (int month = 1; month <= 12; ++month)
        budget.monthlyAmounts[month] = text1[month]->amount().ToDouble();
    // A failed save keeps the description and the amounts for another try.
    if (SaveForecastBudget(budget) != BudgetSave::Saved) return;
    Text5->clear();
    // Zeroed explicitly, because setFocus brings no focus-gained call when the description already
    // has the focus, as it may when the button is triggered by its shortcut.
    zeroAmounts();
    Text5->setFocus();
}

void REGBP::Command2Click() { close(); }

}  // namespace account_reports
