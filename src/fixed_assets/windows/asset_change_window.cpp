/*
 * Lets the user load one asset into the shared form, edit it and save it under the same id.
 * Leaving text17 runs LoadFixedAsset, which fills the form and sets loadedAssetId_ and
 * loadedDescription_. The id is the state that links loading to saving: a failed load clears it,
 * and UpdateFixedAsset refuses to work without it. command1Click replaces the plan in the grid
 * only, and nothing is stored until UpdateFixedAsset has passed its checks and the save.
 */
#include "fixed_assets/windows/asset_change_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/windows/lookup_field.h"
#include "core/dates.h"
#include "core/windows/date_field.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "fixed_assets/asset_access.h"
#include "fixed_assets/asset_saves.h"
#include "fixed_assets/plan_captions.h"
#include "fixed_assets/windows/plan_grid.h"
#include "isam/isam.h"
#include "platform/currency.h"
#include "platform/number_edit.h"

namespace fixed_assets {

namespace {
constexpr int kLookupTop = 240;
constexpr int kFormTop = 740;
constexpr int kLoadReadPosition = 1178;    // the asset to change
constexpr int kUniqueReadPosition = 1179;  // its new description, looked up
}  // namespace

VARBENE::VARBENE(QWidget* parent)
    : AssetForm(QStringLiteral("VARBENE"), QStringLiteral("Variazione bene ammortizzabile"),
                kFormTop, parent) {
    Label11 = core::MakeLabel(this, "Label11", QStringLiteral("Bene ammortizzabile"), 240,
                              kLookupTop + 30, 1950);
    text17 = core::MakeTextField(this, "text17", 30, 2280, kLookupTop, 4200);
    accounts::InstallLookupField(text17, {.picker = [] { return accounts::PickerKind::ricercab; },
                                          .matchSet = [] { return accounts::MatchSet::None(); },
                                          .focusLost = [this] { LoadFixedAsset(); }});
    // The grid asks this before a cell is edited, so registered rows are closed before anything is
    // typed.
    TDBGrid1->beforeColEdit = [this](int row, int column) {
        return TDBGrid1BeforeColEdit(row, column);
    };
    connect(command1, &QPushButton::clicked, this, &VARBENE::command1Click);
    connect(command2, &QPushButton::clicked, this, &VARBENE::UpdateFixedAsset);
    formLoad();
}

void VARBENE::formLoad() {
    core::TakeBackground(*this);
    // The grid starts with a blank plan because it has nothing to show until an asset is loaded.
    TDBGrid1->SetPlan(BlankPlan());
    TDBGrid1->SetCaption(PlanCaption(false));
    command1->setEnabled(true);
    text17->setFocus();
}

bool VARBENE::TDBGrid1BeforeColEdit(int row, int column) const {
    // The note column is tested first, which keeps it open on registered rows too. In the other
    // columns only unregistered rows can be edited.
    if (column == kColumnNote) return true;
    return !TDBGrid1->plan()[row].IsRegistered();
}

void VARBENE::LoadFixedAsset() {
    // An empty field is no request to load. This matters after a successful load, which clears
    // text17: passing through it again must not disturb the form being edited.
    if (text17->text().isEmpty()) return;
    core::FixedAssetRecord asset;
    QString id;
    const int status = LookUpAssetByDescription(text17->text(), kLoadReadPosition, asset, &id);
    if (status != isam::kOk) {
        // The form may still show the previous asset. Dropping the id prevents a save from writing
        // those fields over it after a failed lookup.
        loadedAssetId_.clear();
        if (status == isam::kNotFound) core::runtime::Beep();  // else told
        focus_->SendBack(text17);
        return;
    }
    // A disposed asset is refused before any field is filled, and again no id is kept.
    if (asset.disposed == 1) {
        loadedAssetId_.clear();
        core::Refuse(SaveResultText(SaveResult::AssetDisposed, SaveWindow::Change), QString());
        return;
    }
    loadedAssetId_ = id;
    // Kept as loaded, so that the save can tell whether the user changed the description.
    loadedDescription_ = asset.assetDescription;
    text1->setText(asset.assetDescription);
    text2->setText(asset.category);
    text3->setText(asset.assetClass);
    text4->setText(asset.purchaseDate);
    text5->setText(asset.documentRef);
    text6->setAmount(platform::Currency::FromDoubleAsShown(asset.cost));
    text7->setAmount(platform::Currency::FromDoubleAsShown(asset.alreadyDepreciated));
    // The stored amount is shown as it is, not recomputed from the two amounts above; it is
    // recomputed when one of those fields is left.
    text8->setAmount(platform::Currency::FromDoubleAsShown(asset.amountToDepreciate));
    text9->setValue(asset.depreciationRate);
    text10->setText(asset.notes);
    Check1->setChecked(asset.firstYearHalving == 1);
    TDBGrid1->SetCaption(PlanCaption(asset.manualPlan == 1));
    const Plan plan = PlanFromRecord(asset);
    TDBGrid1->SetPlan(plan);
    bool registered = false;
    for (const PlanLine& line : plan) registered = registered || line.IsRegistered();
    // One registered row is enough to block re-planning, since a new plan would replace the whole
    // grid, registered rows included.
    command1->setEnabled(!registered);
    text17->clear();
}

void VARBENE::command1Click() {
    // A zero rate or a zero amount leaves nothing to plan, so the user hears a beep before any
    // date check or question.
    if (text9->value() == 0 || text8->amount().IsZero()) {
        core::runtime::Beep();
        return;
    }
    // The check works on a local copy, so whatever it does to the string does not reach the field.
    QString date = text4->text();
    if (!core::ValidateMaskedDate(date)) {
        text4->setFocus();
        return;
    }
    // Any answer but yes keeps the present plan, including adjustments made by hand.
    if (core::ShowMessage(QStringLiteral("Ricalcolare il piano di ammortamento?"),
                          core::kStyleQuestionNoDefault, QString()) != core::kAnswerYes)
        return;
    PlanIntoGrid();
}

void VARBENE::UpdateFixedAsset() {
    if (text1->text().isEmpty()) return;
    if (loadedAssetId_.isEmpty()) {
        core::Refuse(SaveResultText(SaveResult::NotLoaded, SaveWindow::Change), QString());
        return;
    }
    // One snapshot serves both the checks and the save, so what is stored is what was checked.
    const AssetData data = FormData();
    if (const AssetRefusal refusal = CheckAssetChange(data); refusal != AssetRefusal::None) {
        TellRefusal(refusal);
        return;
    }
    // The uniqueness lookup runs only when the description differs beyond letter case. Changing
    // "Desk" to "DESK" skips it; otherwise the lookup could find the asset itself and report its
    // own description as taken.
    if (AssetDescriptionKey(text1->text()).toUpper() != loadedDescription_.toUpper()) {
        core::FixedAssetRecord other;
        const int status = LookUpAssetByDescription(text1->text(), kUniqueReadPosition, other);
        // Not found is the good case here, because the new description is free. On any other
        // failure the save stops with the form and the loaded id untouched.
        if (status != isam::kOk && status != isam::kNotFound) return;  // told; all kept
        if (status == isam::kOk) {
            core::Refuse(SaveResultText(SaveResult::DescriptionTaken, SaveWindow::Change),
                         SaveResultTitle(SaveResult::DescriptionTaken, SaveWindow::Change));
            text1->setFocus();
            return;
        }
    }
    // A plan whose quotas add up to zero is refused, even if its rows hold other data.
    if (PlanTotal(data.plan).IsZero()) {
        TellRefusal(AssetRefusal::NothingPlanned);
        return;
    }
    const SaveResult result = fixed_assets::UpdateFixedAsset(loadedAssetId_, data);
    if (result == SaveResult::Saved) {
        // Clearing the id ends the session with this asset, so a second press of the button cannot
        // save the emptied form over it.
        loadedAssetId_.clear();
        ClearFields();
        text17->clear();
        text17->setFocus();
        return;
    }
    if (const QString text = SaveResultText(result, SaveWindow::Change); !text.isEmpty()) {
        core::Refuse(text, SaveResultTitle(result, SaveWindow::Change));
    }
    // The save itself can also report a taken description, so the focus goes to text1 here as it
    // does after the earlier lookup.
    if (result == SaveResult::DescriptionTaken) text1->setFocus();
}

}  // namespace fixed_assets
