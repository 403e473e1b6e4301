/*
 * Finds fixed assets by description or id and scans them in description order, turning store
 * results into a status and a filled record. LookUpAssetByDescription opens the archive itself;
 * the other reads rely on the caller holding it open.
 */
#include "fixed_assets/asset_access.h"

#include "core/archive_status.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"

namespace fixed_assets {

namespace {
using core::FixedAssetRecord;
namespace store = core::store;
}  // namespace

QString AssetDescriptionKey(const QString& typed) { return typed.trimmed(); }

int FindAssetByDescription(const QString& description, core::FixedAssetRecord& asset, QString* id) {
    const QString key = AssetDescriptionKey(description);
    // Text made only of blanks trims to nothing and is answered here, before the index is
    // searched.
    if (key.isEmpty()) return isam::kNotFound;
    const auto found = store::Find<FixedAssetRecord>(FixedAssetRecord::kDescriptionIndex, key);
    // On a miss or a failure the caller's asset and id keep their earlier contents.
    if (found) {
        asset = *found;
        if (id) *id = found.id;
    }
    return found.status;
}

int LookUpAssetByDescription(const QString& description, int readPosition,
                             core::FixedAssetRecord& asset, QString* id) {
    // Must stay in scope until the find below is done.
    const store::OpenArchives open({store::Archive::Assets});
    if (!open.opened()) return open.status();
    const int status = FindAssetByDescription(description, asset, id);
    // Not finding the asset is an ordinary answer, so it skips the status check.
    if (status != isam::kNotFound)
        core::CheckStatus(status, core::kOpRead, core::kArchiveAssets, readPosition);
    return status;
}

int FindAssetById(const QString& id, core::FixedAssetRecord& asset) {
    const auto found = store::FindId<FixedAssetRecord>(id);
    if (found) asset = *found;
    return found.status;
}

bool ReadAllAssets(
    int position, const std::function<bool(const QString&, const core::FixedAssetRecord&)>& visit) {
    // The store passes the record first and visit takes the id first, hence the swap.
    const int status = store::ForEachInOrder<FixedAssetRecord>(
        FixedAssetRecord::kDescriptionIndex,
        [&](const FixedAssetRecord& asset, const QString& id) { return visit(id, asset); });
    if (status == isam::kOk) return true;
    core::CheckStatus(status, core::kOpRead, core::kArchiveAssets, position);
    return false;
}

// Blanks count: a filter "auto " does not match "AUTO".
bool MatchesFilter(const QString& filter, const QString& value) {
    return filter.isEmpty() || filter.toUpper() == value.toUpper();
}

}  // namespace fixed_assets
