/*
 * Lets the user type the depreciation plan of a stored asset row by row. Leaving text17 loads the
 * asset, the grid callbacks guard and recompute the edited rows, and the buttons add a row, remove
 * the last one or save the plan. All of them depend on loadedAssetId_: it is filled only together
 * with the plan of that asset and emptied with the grid. Entering text17 again drops both, so a
 * plan cannot be saved under a description typed later.
 */
#include "fixed_assets/windows/manual_plan_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/windows/lookup_field.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "fixed_assets/asset_access.h"
#include "fixed_assets/asset_saves.h"
#include "fixed_assets/manual_plan.h"
#include "fixed_assets/windows/plan_grid.h"
#include "fixed_assets/windows/window_place.h"
#include "isam/isam.h"

namespace fixed_assets {

namespace {
constexpr int kWindowWidth = 11400;
constexpr int kLoadReadPosition = 1181;  // the asset whose plan is typed
}  // namespace

PIANOBENE::PIANOBENE(QWidget* parent) : QWidget(parent) {
    new core::FieldFocus(this, core::FieldFocus::RefusedReturn::IsNoEntry);
    setObjectName(QStringLiteral("PIANOBENE"));
    setWindowTitle(QStringLiteral("Registrazione manuale piano ammortamento"));
    Label11 =
        core::MakeLabel(this, "Label11", QStringLiteral("Bene ammortizzabile"), 240, 270, 1950);
    text17 = core::MakeTextField(this, "text17", 30, 2280, 240, 4200);
    // Only the five columns named here are open to typing. The other figures of a row come from
    // RecomputeManualPlanRow after an edit.
    TDBGrid1 =
        core::Place(new PlanGrid(this, {kColumnBase, kColumnOrdinaryPercent, kColumnAdjustment,
                                        kColumnAnticipatedPercent, kColumnNote}),
                    QStringLiteral("TDBGrid1"), 240, 720, kWindowWidth - 480, 4500);
    Label1 =
        core::MakeLabel(this, "Label1",
                        QStringLiteral("La responsabilità dei calcoli è completamente demandata "
                                       "all'utente"),
                        240, 5340, 7000);
    Command1 = core::MakeButton(this, "Command1", QStringLiteral("&Inserisci riga"), 240, 5760);
    Command4 = core::MakeButton(this, "Command4", QStringLiteral("&Elimina riga"), 1860, 5760);
    command2 = core::MakeButton(this, "command2", QStringLiteral("&Registra"), 7860, 5760);
    Command3 = core::MakeCancelButton(this, "Command3", 9480, 5760);
    setFixedSize(core::Px(kWindowWidth), core::Px(6360));
    ShowEveryColumn(*this, *TDBGrid1);

    // A pick has no action of its own, so the asset is loaded when the focus leaves text17.
    accounts::InstallLookupField(text17, {.picker = [] { return accounts::PickerKind::ricercab; },
                                          .matchSet = [] { return accounts::MatchSet::None(); },
                                          .focusLost = [this] { LoadAssetForManualPlan(); },
                                          .focusGained = [this] { text17GotFocus(); }});
    // A registered row takes no edit, not even of its note.
    TDBGrid1->beforeColEdit = [this](int row, int) {
        // False refuses the edit. The test is made per row, so in a plan with some registered rows
        // the others remain open.
        return !TDBGrid1->plan()[row].IsRegistered();
    };
    // The note enters no calculation, so changing it needs no new figures. After other edits the
    // plan is copied, the edited row is recomputed with the changed column as its starting point,
    // and the whole plan goes back to the grid.
    TDBGrid1->afterColUpdate = [this](int row, int column, const Plan&) {
        if (column == kColumnNote) return;
        Plan plan = TDBGrid1->plan();
        RecomputeManualPlanRow(plan[row], column);
        TDBGrid1->SetPlan(plan);
    };
    connect(Command1, &QPushButton::clicked, this, &PIANOBENE::AppendManualPlanRow);
    connect(Command4, &QPushButton::clicked, this, &PIANOBENE::RemoveLastManualPlanRow);
    connect(command2, &QPushButton::clicked, this, &PIANOBENE::SaveManualDepreciationPlan);
    connect(Command3, &QPushButton::clicked, this, &PIANOBENE::Command3Click);
    formLoad();
}

void PIANOBENE::formLoad() {
    core::TakeBackground(*this);
    PlaceAtLeftEdge(this, LeftEdge::UpperEighth);
    ResetGrid();
}

// Id and rows are reset together: an empty id is the sign for the buttons that no asset is loaded,
// whatever text17 contains.
void PIANOBENE::ResetGrid() {
    loadedAssetId_.clear();
    TDBGrid1->SetPlan(BlankPlan());
}

// Merely returning to the description discards the loaded plan with its unsaved edits; leaving the
// field loads the stored plan again.
void PIANOBENE::text17GotFocus() { ResetGrid(); }

// The id is read into a local variable and reaches loadedAssetId_ only once the asset is found and
// not disposed. On each earlier return the reset made on entering the field still holds, so
// adding, removing and saving are refused.
void PIANOBENE::LoadAssetForManualPlan() {
    if (text17->text().isEmpty()) return;
    core::FixedAssetRecord asset;
    QString id;
    const int status = LookUpAssetByDescription(text17->text(), kLoadReadPosition, asset, &id);
    if (status != isam::kOk) {
        if (status == isam::kNotFound) core::runtime::Beep();  // else told
        core::SendFocusBack(text17);
        return;
    }
    // Unlike a failed lookup, a disposed asset does not pull the focus back; the message is shown
    // and the grid stays blank.
    if (asset.disposed == 1) {
        core::Refuse(SaveResultText(SaveResult::AssetDisposed, SaveWindow::ManualPlan), QString());
        return;
    }
    loadedAssetId_ = id;
    TDBGrid1->SetPlan(PlanFromRecord(asset));
}

// The id is tested first, so without a loaded asset the blank row is never extended. The work is
// done on a copy, and a refused append leaves the grid as it was. The function called has the name
// of this method, hence the namespace.
void PIANOBENE::AppendManualPlanRow() {
    Plan plan = TDBGrid1->plan();
    if (loadedAssetId_.isEmpty() || !fixed_assets::AppendManualPlanRow(plan)) {
        core::runtime::Beep();
        return;
    }
    TDBGrid1->SetPlan(plan);
    // The new row is the last one: with four rows after the append, the cursor goes to row 3,
    // counted from 0, in the first column to fill.
    TDBGrid1->SetCurrentCell(static_cast<int>(plan.size()) - 1, kColumnBase);
}

// Follows the append: the same test of the id, a copy of the plan, and a beep with the grid
// unchanged when the removal is refused.
void PIANOBENE::RemoveLastManualPlanRow() {
    Plan plan = TDBGrid1->plan();
    if (loadedAssetId_.isEmpty() || !fixed_assets::RemoveLastManualPlanRow(plan)) {
        core::runtime::Beep();
        return;
    }
    TDBGrid1->SetPlan(plan);
    TDBGrid1->setFocus();
}

// With no description there is nothing to save and nothing is said. A description without a loaded
// asset, such as a disposed one, is told as not loaded.
void PIANOBENE::SaveManualDepreciationPlan() {
    if (text17->text().isEmpty()) return;
    if (loadedAssetId_.isEmpty()) {
        core::Refuse(SaveResultText(SaveResult::NotLoaded, SaveWindow::ManualPlan), QString());
        return;
    }
    // Stays empty unless the save names a cell as the reason for its refusal.
    std::optional<PlanCell> refused;
    const SaveResult result =
        fixed_assets::SaveManualDepreciationPlan(loadedAssetId_, TDBGrid1->plan(), &refused);
    if (result == SaveResult::Saved) {
        // After a save the window returns to its first state, with the focus on the description
        // for the next asset. After a refusal the plan and the id are kept, so the user can
        // correct the rows and save again.
        ResetGrid();
        text17->clear();
        text17->setFocus();
        return;
    }
    if (const QString text = SaveResultText(result, SaveWindow::ManualPlan); !text.isEmpty()) {
        core::Refuse(text, SaveResultTitle(result, SaveWindow::ManualPlan));
    }
    // The focus leaves "&Registra", so that Enter does not press it again: on the cell the
    // refusal names, or on the grid.
    if (refused)
        TDBGrid1->SetCurrentCell(refused->row, refused->column);
    else
        TDBGrid1->setFocus();
}

void PIANOBENE::Command3Click() { close(); }

}  // namespace fixed_assets
