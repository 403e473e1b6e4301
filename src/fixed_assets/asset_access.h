// The reads of the company's fixed assets ("ba", open on its session handle): an asset by its
// description (index 1) or by its id, and the scan of every asset in description order.
// Each read fills the caller's record and answers the status; only the scan runs the status
// check. The archive is opened for an operation by the store's scope.
//
//   const core::store::OpenArchives open({core::store::Archive::Assets});
//   if (!open.opened()) return;   // already told
//   FixedAssetRecord asset;
//   QString id;
//   if (FindAssetByDescription(text17->text(), asset, &id) == isam::kOk) ...
#pragma once

#include <QString>
#include <functional>

#include "core/records/fixed_asset_record.h"

namespace fixed_assets {

// The description as it is looked up and stored: without leading and trailing blanks.
QString AssetDescriptionKey(const QString& typed);

// The asset with this description (blanks around it ignored, letter case ignored); status 1
// when there is none. An empty description finds nothing.
int FindAssetByDescription(const QString& description, core::FixedAssetRecord& asset,
                           QString* id = nullptr);
// The same find with "ba" opened for it alone, for a window's check: a failed open or read is
// told (the read at `readPosition`: 5, archive 34) and answers its status, so that only
// isam::kNotFound says there is no such asset; any other status but kOk stops the caller.
int LookUpAssetByDescription(const QString& description, int readPosition,
                             core::FixedAssetRecord& asset, QString* id = nullptr);
// The asset with this id; status 1 when there is none.
int FindAssetById(const QString& id, core::FixedAssetRecord& asset);

// Reads every asset in description order from the first, handing each to `visit` with its id
// until visit answers false. A read that fails is checked at `position` (operation 5, archive
// 34) and ends the scan: false after a failure.
bool ReadAllAssets(
    int position,
    const std::function<bool(const QString& id, const core::FixedAssetRecord& asset)>& visit);

// The category and class filters: an empty filter takes every asset, any other only the
// asset whose text is the same whole string, letter case ignored.
bool MatchesFilter(const QString& filter, const QString& value);

}  // namespace fixed_assets
