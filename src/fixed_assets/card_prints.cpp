/*
 * Turns stored asset records into lines of text on a report target. The one-asset path has two
 * calls: the search fills the caller's record, then the writer formats that record without going
 * back to the asset archive. The multi-card path opens the archive itself and formats each asset
 * as the scan hands it over. Both paths get their lines from AssetCardLines.
 */
#include "fixed_assets/card_prints.h"

#include "core/archive_status.h"
#include "core/records/company_record.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "core/store/session_records.h"
#include "fixed_assets/asset_access.h"
#include "isam/isam.h"
#include "platform/currency.h"
#include "platform/report_target.h"

namespace fixed_assets {

namespace {

constexpr int kScanPosition = 1170;
constexpr int kFindPosition = 23031;  // the one asset, by its description

void WriteLines(platform::ReportTarget& control, const QStringList& lines) {
    for (const QString& line : lines) control.AddText(line);
}

}  // namespace

CardAsset FindCardAsset(const QString& description, core::FixedAssetRecord& asset) {
    // A blank description ends here, before the archive is opened.
    if (description.trimmed().isEmpty()) return CardAsset::Nothing;
    const core::store::OpenArchives open({core::store::Archive::Assets});
    if (!open.opened()) return CardAsset::Nothing;
    const int status = FindAssetByDescription(description, asset);
    // Taken out before the status check, so an unknown description comes back as Missing and not
    // as a read failure.
    if (status == isam::kNotFound) return CardAsset::Missing;
    if (core::CheckStatus(status, core::kOpRead, core::kArchiveAssets, kFindPosition) != isam::kOk)
        return CardAsset::Nothing;
    return CardAsset::Found;
}

void WriteAssetCard(platform::ReportTarget& control, const core::FixedAssetRecord& asset,
                    const CardOptions& options) {
    const core::CompanyRecord company = core::store::CompanyInUse();
    WriteLines(control, AssetCardLines(asset, company.companyName, company, options));
}

void WriteAssetCards(platform::ReportTarget& control, const CardRequest& request) {
    const core::CompanyRecord company = core::store::CompanyInUse();
    // Engaged only in All mode, and a copy, so counting up leaves the request as it was.
    std::optional<SheetNumber> sheet =
        request.mode == CardMode::All ? request.sheet : std::optional<SheetNumber>();
    bool first = true;
    const core::store::OpenArchives open({core::store::Archive::Assets});
    if (!open.opened()) return;
    // Declared after `open`, so it is destroyed before it.
    const core::store::ReadSnapshot snapshot({core::store::Archive::Assets});
    ReadAllAssets(kScanPosition, [&](const QString&, const core::FixedAssetRecord& asset) {
        if (request.mode == CardMode::Selection &&
            !(MatchesFilter(request.category, asset.category) &&
              MatchesFilter(request.assetClass, asset.assetClass)))
            return true;
        // The break precedes each card but the first, so no empty page leads or trails;
        // filtered-out assets have already returned and cause none.
        if (!first) control.NewPage();
        first = false;
        WriteLines(control, AssetCardLines(asset, CardCompanyLine(company.companyName, sheet),
                                           company, request.options));
        // Counts cards, not pages: from 5, three cards carry 5, 6 and 7.
        if (sheet) ++sheet->number;
        return true;
    });
}

}  // namespace fixed_assets
