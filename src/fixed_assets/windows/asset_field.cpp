#include "fixed_assets/windows/asset_field.h"

#include <QLineEdit>

#include "accounts/windows/lookup_field.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_runtime.h"
#include "fixed_assets/asset_access.h"
#include "isam/isam.h"

namespace fixed_assets {

bool AssetExists(const QString& description) {
    core::FixedAssetRecord asset;
    return LookUpAssetByDescription(description, asset) == isam::kOk;
}

void InstallAssetDescriptionField(QLineEdit* field) {
    accounts::InstallLookupField(
        field, {.picker = [] { return accounts::PickerKind::ricercab; },
                .matchSet = [] { return accounts::MatchSet::None(); },
                .focusLost = [field] {
                    if (field->text().isEmpty() || AssetExists(field->text())) return;
                    core::runtime::Beep();
                    core::SendFocusBack(field);
                }});
}

}  // namespace fixed_assets
