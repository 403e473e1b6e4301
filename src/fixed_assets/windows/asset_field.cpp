/*
 * Attaches the asset picker and an existence check to a description field, so that several windows
 * share the same behaviour on leaving it.
 */
#include "fixed_assets/windows/asset_field.h"

#include <QLineEdit>

#include "accounts/windows/lookup_field.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_runtime.h"
#include "fixed_assets/asset_access.h"
#include "isam/isam.h"

namespace fixed_assets {

namespace {
constexpr int kFieldReadPosition = 1176;  // the asset named in the field
}  // namespace

// The callback keeps the bare field pointer, so it must not run once the field has been destroyed.
void InstallAssetDescriptionField(QLineEdit* field) {
    accounts::InstallLookupField(field, {.picker = [] { return accounts::PickerKind::ricercab; },
                                         .matchSet = [] { return accounts::MatchSet::None(); },
                                         .focusLost =
                                             [field] {
                                                 // An empty field may be left freely; the windows'
                                                 // own actions test for it.
                                                 if (field->text().isEmpty()) return;
                                                 // The record only receives the result of the read
                                                 // and is then dropped. The status alone decides, so
                                                 // other conditions, such as a disposed asset, are
                                                 // not looked at here.
                                                 core::FixedAssetRecord asset;
                                                 const int status = LookUpAssetByDescription(
                                                     field->text(), kFieldReadPosition, asset);
                                                 if (status == isam::kOk) return;
                                                 // No such asset beeps; one that could not be read
                                                 // was told.
                                                 if (status == isam::kNotFound)
                                                     core::runtime::Beep();
                                                 // Both kinds of failure end here, whether the user
                                                 // got a beep or a message.
                                                 core::SendFocusBack(field);
                                             }});
}

}  // namespace fixed_assets
