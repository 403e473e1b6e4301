#include "fixed_assets/card_prints.h"

#include "core/records/company_record.h"
#include "core/records/fixed_asset_record.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "core/store/session_records.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "fixed_assets/asset_access.h"
#include "isam/isam.h"
#include "platform/currency.h"
#include "platform/print_control.h"

namespace fixed_assets {

namespace {

constexpr int kScanPosition = 1170;

void WriteLines(platform::PrintControl& control, const QStringList& lines) {
    for (const QString& line : lines) control.AddText(line);
}

}  // namespace

bool PrintAssetCards(const CardRequest& request) {
    const platform::AmountRangeWatch amounts;
    const core::CompanyRecord company = core::store::CompanyInUse();
    if (request.mode == CardMode::OneAsset) {
        if (request.description.trimmed().isEmpty()) return true;
        core::FixedAssetRecord asset;
        {
            const core::store::OpenArchives open({core::store::Archive::Assets});
            if (!open.opened()) return true;
            if (FindAssetByDescription(request.description, asset) != isam::kOk) return false;
        }
        platform::PrintControl& control = core::BeginPrint(request.preview);
        WriteLines(control, AssetCardLines(asset, company.companyName, company, request.options));
        core::EndPrint(amounts);
        return true;
    }

    platform::PrintControl& control = core::BeginPrint(request.preview);
    std::optional<SheetNumber> sheet =
        request.mode == CardMode::All ? request.sheet : std::optional<SheetNumber>();
    bool first = true;
    {
        const core::store::OpenArchives open({core::store::Archive::Assets});
        if (open.opened()) {
            const core::store::ReadSnapshot snapshot({core::store::Archive::Assets});
            ReadAllAssets(kScanPosition, [&](const QString&, const core::FixedAssetRecord& asset) {
                if (request.mode == CardMode::Selection &&
                    !(MatchesFilter(request.category, asset.category) &&
                      MatchesFilter(request.assetClass, asset.assetClass)))
                    return true;
                if (!first) control.NewPage();
                first = false;
                WriteLines(control, AssetCardLines(asset, CardCompanyLine(company.companyName, sheet),
                                                   company, request.options));
                if (sheet) ++sheet->number;
                return true;
            });
        }
    }
    core::EndPrint(amounts);
    return true;
}

}  // namespace fixed_assets
