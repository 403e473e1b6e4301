/*
 * Takes a new asset from the shared form to the store. Leaving the description checks that it is
 * still free, the plan button fills the grid through the base class, and the register button
 * collects the form, checks it and saves it. A successful save empties the form for the next
 * asset, while a refusal leaves what was typed so that it can be corrected.
 */
#include "fixed_assets/windows/asset_registration_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/runtime.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "fixed_assets/asset_access.h"
#include "fixed_assets/asset_saves.h"
#include "fixed_assets/windows/plan_grid.h"
#include "isam/isam.h"

namespace fixed_assets {

namespace {
constexpr int kUniqueReadPosition = 1177;  // the description typed, looked up
}  // namespace

REGBENE::REGBENE(QWidget* parent)
    : AssetForm(QStringLiteral("REGBENE"), QStringLiteral("Registrazione bene ammortizzabile"), 240,
                parent) {
    // The top is 240 + 6 * 420 + 30 = 2790 twips. Its first 240 repeats the top handed to the base
    // constructor, so both must move together.
    Check20 = core::MakeCheck(this, "Check20", QStringLiteral("Già ammortizzato al 100%"), 3840,
                              240 + 6 * 420 + 30, 3300);
    focus_->Watch(text1, {}, [this] { CheckAssetDescriptionUnique(); });
    connect(command1, &QPushButton::clicked, this, &REGBENE::command1Click);
    connect(command2, &QPushButton::clicked, this, &REGBENE::command2Click);
    formLoad();
}

void REGBENE::formLoad() {
    core::TakeBackground(*this);
    Check1->setChecked(true);
    Check20->setChecked(false);
    TDBGrid1->SetPlan(BlankPlan());
}

void REGBENE::CheckAssetDescriptionUnique() {
    if (AssetDescriptionKey(text1->text()).isEmpty()) return;
    core::FixedAssetRecord asset;
    // A description that could not be looked up is told; the save looks it up again.
    const bool found =
        LookUpAssetByDescription(text1->text(), kUniqueReadPosition, asset) == isam::kOk;
    if (!found) return;
    core::Refuse(SaveResultText(SaveResult::DescriptionTaken, SaveWindow::Registration), QString());
    focus_->SendBack(text1);
}

void REGBENE::command1Click() { PlanIntoGrid(); }

// Works in two stages: the checks on the collected data come first and stop the save with their
// own message, then the save reports its own result. FormData knows only the shared controls, so
// the full depreciation flag is added here from Check20.
void REGBENE::command2Click() {
    AssetData data = FormData();
    data.fullyDepreciated = Check20->isChecked();
    const AssetRefusal refusal = CheckAssetRegistration(data);
    if (refusal != AssetRefusal::None) {
        TellRefusal(refusal);
        return;
    }
    const SaveResult result = RegisterFixedAsset(data);
    if (result == SaveResult::Saved) {
        ClearFields();
        text1->setFocus();
        return;
    }
    // An empty text means that this result has nothing to be shown here, so no empty message box
    // appears.
    if (const QString text = SaveResultText(result, SaveWindow::Registration); !text.isEmpty()) {
        core::Refuse(text, SaveResultTitle(result, SaveWindow::Registration));
    }
    // Only a taken description points to one field; after other failures the focus is not moved
    // here.
    if (result == SaveResult::DescriptionTaken) text1->setFocus();
}

}  // namespace fixed_assets
