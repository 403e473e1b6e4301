// The asset cards printed from STABENE: the window starts the document in the print control of
// ANTEP, the cards are written into it (card_prints.h), and the document ends.
//
//   CardRequest request{.mode = CardMode::All, .sheet = SheetNumber{5}, .preview = true};
//   PrintAssetCards(request);
#pragma once

#include "fixed_assets/card_prints.h"

namespace fixed_assets {

// Prints the cards of the request. False (nothing printed) when the one asset asked for is
// not in the archive; the caller beeps.
bool PrintAssetCards(const CardRequest& request);

}  // namespace fixed_assets
