// The asset card prints into the print control of ANTEP: one asset by its description, the
// assets of a category and/or class, or every asset with an optional sheet number; several
// cards in description order, a new page between two cards.
//
//   CardRequest request{.mode = CardMode::All, .sheet = SheetNumber{5}, .preview = true};
//   PrintAssetCards(request);
#pragma once

#include <QString>
#include <optional>

#include "fixed_assets/asset_card.h"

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

// Prints the cards of the request. False (nothing printed) when the one asset asked for is
// not in the archive; the caller beeps.
bool PrintAssetCards(const CardRequest& request);

}  // namespace fixed_assets
