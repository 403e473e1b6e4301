// The asset cards into a started document's report target: one asset found by its description,
// the assets of a category and/or class, or every asset with an optional sheet number; several
// cards in description order, a new page between two cards. STABENE starts and ends the
// document (windows/asset_card_prints.h).
//
//   core::FixedAssetRecord asset;
//   if (FindCardAsset(description, asset) == CardAsset::Found)
//       WriteAssetCard(control, asset, options);
#pragma once

#include <QString>
#include <optional>

#include "core/records/fixed_asset_record.h"
#include "fixed_assets/asset_card.h"

namespace platform {
class ReportTarget;
}  // namespace platform

namespace fixed_assets {

enum class CardMode { OneAsset, Selection, All };

struct CardRequest {
    CardMode mode = CardMode::OneAsset;
    QString description;  // OneAsset
    QString category;     // Selection: "" any
    QString assetClass;   // Selection: "" any
    CardOptions options;
    std::optional<SheetNumber> sheet;  // All: the first sheet's number
    bool preview = false;
};

// What the search for the one asset of a OneAsset request found: Nothing (the description is
// blank, or the archive did not open or could not be read, told by the status check: nothing
// to print), Missing (no asset has it), Found.
enum class CardAsset { Nothing, Missing, Found };
CardAsset FindCardAsset(const QString& description, core::FixedAssetRecord& asset);

// One asset's card, under the company in use's name.
void WriteAssetCard(platform::ReportTarget& control, const core::FixedAssetRecord& asset,
                    const CardOptions& options);

// The cards of a Selection or All request.
void WriteAssetCards(platform::ReportTarget& control, const CardRequest& request);

}  // namespace fixed_assets
