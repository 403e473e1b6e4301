/*
 * Provides the fields, plan grid and buttons shared by windows that edit an asset's data, and
 * keeps the amounts and the plan in step. Leaving an amount field recomputes text8, and leaving
 * the rate field checks it. PlanIntoGrid takes the form's data and fills the grid with a new plan,
 * while an edit in the grid goes through gridCellUpdated, which rebalances the plan or restores
 * the former one. Derived windows connect command1 and command2 and supply rebalanceOptions.
 */
#include "fixed_assets/windows/asset_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/dates.h"
#include "core/value_domains.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "fixed_assets/depreciation_planning.h"
#include "fixed_assets/windows/date_rules.h"
#include "fixed_assets/windows/plan_grid.h"
#include "fixed_assets/windows/window_place.h"
#include "platform/currency.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"

namespace fixed_assets {

using platform::Currency;

namespace {

// Columns of the form, twips.
constexpr int kLabelLeft = 240;
constexpr int kFieldLeft = 1800;
constexpr int kRightLabelLeft = 6360;
// A right-hand amount field 2100 wide ends at 10500, and so does the note field, which starts at
// 1800 and is 8700 wide.
constexpr int kRightFieldLeft = 8400;
constexpr int kRowStep = 420;
constexpr int kWindowWidth = 11400;

// A number field of the stored field's domain (core/value_domains.h).
platform::NumberEdit* MakeAmountField(QWidget* parent, const char* name, core::Domain domain,
                                      int left, int top, int width) {
    auto* field = core::Place(new platform::NumberEdit(parent), QString::fromLatin1(name), left,
                              top, width, 315);
    core::TakeDomain(*field, domain);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return field;
}

}  // namespace

// The first form row starts at top, which leaves a derived window room above it. VARBENE passes
// 740 and puts its own lookup field at 240.
AssetForm::AssetForm(const QString& name, const QString& caption, int top, QWidget* parent)
    : QWidget(parent),
      focus_(new core::FieldFocus(this, core::FieldFocus::RefusedReturn::IsNoEntry)) {
    setObjectName(name);
    setWindowTitle(caption);
    // Rows are counted from 0. With a top of 740, row 3 lies at 740 + 3 * 420 = 2000.
    const auto row = [top](int n) { return top + n * kRowStep; };

    Label1 = core::MakeLabel(this, "Label1", QStringLiteral("Descrizione"), kLabelLeft, row(0) + 30,
                             1500);
    text1 = core::MakeTextField(this, "text1", 30, kFieldLeft, row(0), 4200);
    Label2 =
        core::MakeLabel(this, "Label2", QStringLiteral("Categoria"), kLabelLeft, row(1) + 30, 1500);
    text2 = core::MakeTextField(this, "text2", 30, kFieldLeft, row(1), 4200);
    Label3 =
        core::MakeLabel(this, "Label3", QStringLiteral("Classe"), kLabelLeft, row(2) + 30, 1500);
    text3 = core::MakeTextField(this, "text3", 30, kFieldLeft, row(2), 4200);
    Label4 = core::MakeLabel(this, "Label4", QStringLiteral("Data"), kLabelLeft, row(3) + 30, 1500);
    text4 = core::MakeDateField(this, "text4", kFieldLeft, row(3), YearDateRules());
    Label5 =
        core::MakeLabel(this, "Label5", QStringLiteral("Documento"), kLabelLeft, row(4) + 30, 1500);
    text5 = core::MakeTextField(this, "text5", 18, kFieldLeft, row(4), 2700);

    Label6 = core::MakeLabel(this, "Label6", QStringLiteral("Importo"), kRightLabelLeft,
                             row(0) + 30, 1950);
    text6 = MakeAmountField(this, "text6", core::Domain::Amount, kRightFieldLeft, row(0), 2100);
    Label7 = core::MakeLabel(this, "Label7", QStringLiteral("Importo già ammort."), kRightLabelLeft,
                             row(1) + 30, 1950);
    text7 = MakeAmountField(this, "text7", core::Domain::Amount, kRightFieldLeft, row(1), 2100);
    Label8 = core::MakeLabel(this, "Label8", QStringLiteral("Importo da ammort."), kRightLabelLeft,
                             row(2) + 30, 1950);
    text8 = MakeAmountField(this, "text8", core::Domain::Total, kRightFieldLeft, row(2), 2100);
    // text8 is worked out from text6 and text7, so the user can neither type in it nor reach it
    // with the Tab key.
    text8->setReadOnly(true);
    text8->setFocusPolicy(Qt::NoFocus);
    text8->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    Label9 =
        core::MakeLabel(this, "Label9", QStringLiteral("%"), kRightLabelLeft, row(3) + 30, 1950);
    text9 = MakeAmountField(this, "text9", core::Domain::Percent, kRightFieldLeft, row(3), 900);
    Label10 =
        core::MakeLabel(this, "Label10", QStringLiteral("Note"), kLabelLeft, row(5) + 30, 1500);
    text10 = core::MakeTextField(this, "text10", 64, kFieldLeft, row(5), 8700);
    Check1 = core::MakeCheck(this, "Check1", QStringLiteral("Riduzione 50% primo anno"), kLabelLeft,
                             row(6) + 30, 3300);

    // The grid takes the window width less one label margin on each side, 11400 - 480 = 10920, and
    // begins at row 7.
    TDBGrid1 = core::Place(
        new PlanGrid(this, {kColumnAdjustment, kColumnAnticipatedPercent, kColumnNote}),
        QStringLiteral("TDBGrid1"), kLabelLeft, row(7), kWindowWidth - 2 * kLabelLeft, 3900);
    // The grid is 3900 high, so the buttons start 180 below its end. With a top of 740, row 7 is
    // at 3680, the buttons are at 7760 and the window is 8360 high.
    const int buttonsTop = row(7) + 4080;
    command1 = core::MakeButton(this, "command1", QStringLiteral("&Pianifica"), 2400, buttonsTop);
    command2 = core::MakeButton(this, "command2", QStringLiteral("&Registra"), 4560, buttonsTop);
    command3 = core::MakeCancelButton(this, "command3", 6720, buttonsTop);
    setFixedSize(core::Px(kWindowWidth), core::Px(buttonsTop + 600));
    ShowEveryColumn(*this, *TDBGrid1);

    focus_->Watch(text6, {}, [this] { text6LostFocus(); });
    focus_->Watch(text7, {}, [this] { text7LostFocus(); });
    focus_->Watch(text9, {}, [this] { text9LostFocus(); });
    // The grid passes the plan as it was before the edit, which is what allows a refused edit to
    // be undone.
    TDBGrid1->afterColUpdate = [this](int row, int column, const Plan& before) {
        gridCellUpdated(row, column, before);
    };
    connect(command3, &QPushButton::clicked, this, &AssetForm::command3Click);
    core::InstallEditPopups(this);
    PlaceAtLeftEdge(this, LeftEdge::Top);
}

void AssetForm::text4GotFocus() { text4->Entered(); }
void AssetForm::text4LostFocus() { text4->Left(); }

void AssetForm::amountsLostFocus() {
    // Reading each amount and writing it back makes the field show the value that is used in the
    // subtraction below.
    text6->setAmount(text6->amount());
    text7->setAmount(text7->amount());
    // An amount already depreciated below 0 counts 0, so that the amount to depreciate never
    // exceeds the cost.
    if (text7->amount() < Currency()) text7->setAmount({});
    // A cost of 1000 with 300 already depreciated leaves 700. With -50 entered, text7 has just
    // become 0, so the result is the full 1000.
    text8->setAmount(text6->amount() - text7->amount());
}

void AssetForm::text6LostFocus() { amountsLostFocus(); }
void AssetForm::text7LostFocus() { amountsLostFocus(); }

// The rate is checked as soon as the field is left. A refused one is explained and the focus
// returns to the field, so the message must come before the focus is sent back.
void AssetForm::text9LostFocus() {
    const PlanRefusal refusal = CheckRate(text9->value());
    if (refusal == PlanRefusal::None) return;
    core::Refuse(PlanRefusalText(refusal), QString());
    focus_->SendBack(text9);
}

void AssetForm::command3Click() { close(); }

// Takes the form as it stands, without checking anything; callers must run their own checks on the
// result. The amount to depreciate comes from text8, so it is only as recent as the last
// recomputation or load.
AssetData AssetForm::FormData() const {
    AssetData data;
    data.description = text1->text();
    data.category = text2->text();
    data.assetClass = text3->text();
    data.date = text4->text();
    data.document = text5->text();
    data.cost = text6->amount();
    data.alreadyDepreciated = text7->amount();
    data.amountToDepreciate = text8->amount();
    data.rate = text9->value();
    data.notes = text10->text();
    data.firstYearHalving = Check1->isChecked();
    data.plan = TDBGrid1->plan();
    return data;
}

// Returns true only when a new plan has replaced the grid's content. After any refusal the old
// plan is still there and the user has been alerted.
bool AssetForm::PlanIntoGrid() {
    const AssetData data = FormData();
    const PlanOutcome outcome =
        PlanDepreciation({data.cost, data.alreadyDepreciated, data.amountToDepreciate, data.rate,
                          data.firstYearHalving, data.date});
    switch (outcome.refusal) {
        case PlanRefusal::None:
            TDBGrid1->SetPlan(outcome.plan);
            // The cursor goes to the first row's adjustment cell, where the user can start
            // correcting the new plan.
            TDBGrid1->SetCurrentCell(0, kColumnAdjustment);
            return true;
        case PlanRefusal::InvalidDate: {
            QString date = text4->text();
            core::ValidateMaskedDate(date);  // tells the user
            text4->setFocus();
            return false;
        }
        // A refusal without a text of its own still gets a beep, so that the button never seems to
        // do nothing.
        default:
            if (const QString text = PlanRefusalText(outcome.refusal); !text.isEmpty())
                core::Refuse(text, QString());
            else
                core::runtime::Beep();
            return false;
    }
}

void AssetForm::ClearFields() {
    for (QLineEdit* field : {text1, text2, text3, text5, text10}) field->clear();
    text4->setText(QString());
    // text8 is emptied along with the others, since clearing text6 and text7 from code does not go
    // through the lost-focus rule that computes it.
    for (platform::NumberEdit* field : {text6, text7, text8, text9}) field->clear();
    // Without this the rows of the previous asset would stay under the emptied fields.
    TDBGrid1->SetPlan(BlankPlan());
}

// Shows nothing if the refusal has no text. Stopping the operation is left to the caller.
void AssetForm::TellRefusal(AssetRefusal refusal) {
    const QString text = AssetRefusalText(refusal);
    if (text.isEmpty()) return;
    core::Refuse(text, AssetRefusalTitle(refusal));
}

// When this runs the grid already holds the edited cell, so the plan read from it includes the new
// value and before is the state to return to. The options come from a virtual method, which lets
// each derived window set its own rules: VARBENE keeps registered rows fixed and turns off the
// warning about the amount.
void AssetForm::gridCellUpdated(int row, int column, const Plan& before) {
    const RebalanceResult result = RebalanceDepreciationPlan(
        TDBGrid1->plan(), row, column, text9->value(), text8->amount(), rebalanceOptions());
    switch (result.outcome) {
        // The edit stays in the grid as typed, with no other row touched.
        case RebalanceOutcome::Unchanged:
            return;
        case RebalanceOutcome::TooManyRows:
            // The plan is restored before the message, so the grid no longer shows the refused
            // value while the user reads it.
            TDBGrid1->SetPlan(before);
            core::Refuse(TooManyPlanRowsText(), QStringLiteral("Attenzione"));
            return;
        case RebalanceOutcome::RegisteredRow:
            TDBGrid1->SetPlan(before);
            core::runtime::Beep();
            return;
        case RebalanceOutcome::Rebalanced:
            // The rebalanced plan is kept even when its total is above the amount to depreciate;
            // the message that follows is a warning and undoes nothing.
            TDBGrid1->SetPlan(result.plan);
            if (result.totalAboveAmount) {
                core::Refuse(TotalAboveAmountText(), QStringLiteral("Attenzione"));
            }
            return;
    }
}

}  // namespace fixed_assets
