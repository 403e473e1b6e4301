/*
 * Picks the plan rows of one year out of the fixed assets, then either lists them as text or flips
 * their registered flag. SelectedPlanRows alone decides which rows count: the listing calls it
 * under a read snapshot and the run calls it inside a save scope, so both apply one test to the
 * records they read. The run rewrites an asset once for all its chosen rows and commits once,
 * after the whole archive was read.
 */
#include "fixed_assets/yearly_depreciation.h"

#include "core/records/fixed_asset_record.h"
#include "core/report_columns.h"
#include "core/save_scope.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "fixed_assets/asset_access.h"
#include "fixed_assets/depreciation_plan.h"
#include "isam/isam.h"
#include "platform/amounts.h"

namespace fixed_assets {

namespace {

constexpr int kRewritePosition = 1155;
constexpr int kListScanPosition = 1171;
constexpr int kRunScanPosition = 1172;

// The list's columns: the description, and the total quota of a plan row (a stored total),
// 14 wide in the design.
constexpr int kDescriptionWidth = 31;
constexpr int kDesignQuotaWidth = 14;
constexpr core::Domain kQuotaDomain = core::Domain::Total;

}  // namespace

int DepreciationListLength() { return kDescriptionWidth + core::AmountColumnWidth(kQuotaDomain); }

QString DepreciationListHeading() {
    return core::WidenedHeading(QStringLiteral("Bene ammortizzabile                   Importo"),
                                {{u"Importo", kDesignQuotaWidth, kQuotaDomain}});
}

std::vector<int> SelectedPlanRows(const core::FixedAssetRecord& asset,
                                  const YearSelection& selection, DepreciationAction action) {
    std::vector<int> rows;
    // Any value but 0 counts as disposed. Such an asset gives no rows for a cancellation either,
    // so rows registered before its disposal keep their flag.
    if (asset.disposed != 0) return rows;
    if (!MatchesFilter(selection.category, asset.category) ||
        !MatchesFilter(selection.assetClass, asset.assetClass))
        return rows;
    const std::int16_t from = action == DepreciationAction::Register ? 0 : 1;
    const int last = StoredLastPlanRow(asset);
    // The bound is inclusive: a last row of 4 tests the indexes 0 to 4, and a negative one tests
    // none.
    for (int i = 0; i <= last; ++i)
        if (asset.planYear[i] == selection.year && asset.planRegistered[i] == from)
            rows.push_back(i);
    return rows;
}

QStringList DepreciationListLines(const YearSelection& selection, DepreciationAction action) {
    QStringList lines;
    const core::store::OpenArchives open({core::store::Archive::Assets});
    // An archive that does not open gives the same empty list as a selection without rows.
    if (!open.opened()) return lines;
    const core::store::ReadSnapshot snapshot({core::store::Archive::Assets});
    ReadAllAssets(kListScanPosition, [&](const QString&, const core::FixedAssetRecord& asset) {
        for (int i : SelectedPlanRows(asset, selection, action))
            lines << core::TextColumn(asset.assetDescription, kDescriptionWidth) +
                         core::AmountColumnApart(
                             platform::Currency::FromDoubleAsShown(asset.planTotalQuota[i]),
                             core::AmountColumnWidth(kQuotaDomain));
        return true;
    });
    return lines;
}

MarkResult ApplyYearlyDepreciation(const YearSelection& selection, DepreciationAction action) {
    const core::store::OpenArchives open({core::store::Archive::Assets});
    if (!open.opened()) return MarkResult::Failed;
    core::SaveScope save({}, open.Archives());
    if (!save.started()) return MarkResult::ArchiveInUse;
    // The opposite of `from` in SelectedPlanRows: a changed row no longer matches, so repeating a
    // committed run selects nothing.
    const std::int16_t to = action == DepreciationAction::Register ? 1 : 0;
    const bool read = ReadAllAssets(kRunScanPosition, [&](const QString& id,
                                                          const core::FixedAssetRecord& asset) {
        const std::vector<int> rows = SelectedPlanRows(asset, selection, action);
        if (rows.empty()) return true;
        // The record handed in is const, so the flags are set on a copy, and the rest of the asset
        // is written back as it was read.
        core::FixedAssetRecord marked = asset;
        for (int i : rows) marked.planRegistered[i] = to;
        core::CheckStatus(core::store::Rewrite(id, marked), core::kOpWrite, core::kArchiveAssets,
                          kRewritePosition);
        return !save.failed();
    });
    // Returning before Commit is what drops the rewrites already made to earlier assets: the year
    // is marked for all of them or for none.
    if (!read || save.failed()) return MarkResult::Failed;
    if (save.Commit(core::kArchiveAssets, kRewritePosition) != isam::kOk) return MarkResult::Failed;
    return MarkResult::Done;
}

}  // namespace fixed_assets
