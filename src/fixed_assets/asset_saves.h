// The saves of one asset, each one batch: the registration of a new asset under an id drawn
// from the counter "ba", the rewrite of a changed asset, and the rewrite of a plan entered by
// hand. Each opens and closes the asset archive, reads again inside its batch what it relies
// on, and writes nothing when it answers anything but Saved. Archive failures and a counter
// kept by another workstation are told to the user by the save itself, after the rollback;
// the other answers are for the window to tell (SaveResultText).
#pragma once

#include <QString>
#include <optional>

#include "fixed_assets/asset_data.h"
#include "fixed_assets/depreciation_plan.h"

namespace fixed_assets {

enum class SaveResult {
    Saved,
    NotLoaded,             // no asset was loaded into the window: nothing to save
    DescriptionTaken,      // another asset has the description
    IdsExhausted,          // the counter "ba" passed 99999
    AssetGone,             // the asset is no longer in the archive
    AssetDisposed,         // the asset was disposed of meanwhile
    RegisteredBeyondPlan,  // a row after the plan's last row was registered meanwhile
    ArchiveInUse,          // a lock kept elsewhere: already told
    Failed,                // an archive failure: already told
};

// Which window's words a result is told in.
enum class SaveWindow { Registration, Change, ManualPlan };

// The message of a result ("" for Saved, ArchiveInUse and Failed, already told) and its title.
QString SaveResultText(SaveResult result, SaveWindow window);
QString SaveResultTitle(SaveResult result, SaveWindow window);

// The id a new asset is stored under: the counter value as five digits.
QString AssetId(int counterValue);

// Registers a new asset (the checks of CheckAssetRegistration already passed): under the lock
// of the counter "ba", in one batch over "pr" and "ba", the description is looked up again
// and the counter raised by 1 for the id; when that id is taken, once more by 200, and when
// that one is taken too, by 1 until an id is free. The id used goes into *id.
SaveResult RegisterFixedAsset(const AssetData& data, QString* id = nullptr);

// Rewrites the asset loaded under `id` with the window's data and plan, in one batch on "ba":
// the asset read again by its id keeps its manual-plan flag and, row by row, its registered
// flags. The description is looked up again unless it is the asset's own.
SaveResult UpdateFixedAsset(const QString& id, const AssetData& data);

// Rewrites the plan of the asset loaded under `id` as entered by hand, in one batch on "ba":
// rows 0 to the plan's last row take the plan's values (a cell without a number stores 0),
// the plan becomes manual; every other field and the rows after the last stay as stored, and
// each row keeps its stored registered flag when it lies within the stored plan. A plan with a
// "Costo" or a "% Ant." without a figure, or a cell beyond its column's domain ("% Ord." 995),
// is refused (told) naming the first such cell's row and column, and the cell goes into
// *refusedCell.
SaveResult SaveManualDepreciationPlan(const QString& id, const Plan& plan,
                                      std::optional<PlanCell>* refusedCell = nullptr);

}  // namespace fixed_assets
