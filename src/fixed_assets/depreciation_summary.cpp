/*
 * Adds up one year's depreciation quotas in a single scan of the assets archive and turns the sums
 * into fixed-width text lines. During the scan quotas go either straight into the total or into
 * groups held in memory; formatting starts once the archive and its snapshot are released. If the
 * archive does not open, the sums stay at zero and the lines are still produced, so the caller
 * cannot tell this from a year without depreciation.
 */
#include "fixed_assets/depreciation_summary.h"

#include <vector>

#include "core/report_columns.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "fixed_assets/asset_access.h"
#include "fixed_assets/depreciation_plan.h"
#include "platform/currency.h"

namespace fixed_assets {

namespace {

using platform::Currency;

constexpr int kNameWidth = 31;
constexpr int kScanPosition = 1174;

// A group's quotas and the total are sums the money type computed.
int AmountWidth() { return core::AmountColumnWidth(core::Domain::ShownTotal); }

// Kept in a vector and searched linearly, so that the groups stay in the order they were first
// met.
struct Group {
    QString name;
    Currency amount;
};

QString Line(const QString& name, Currency amount) {
    return core::TextColumn(name, kNameWidth) + core::AmountColumnApart(amount, AmountWidth());
}

}  // namespace

int SummaryLineLength() { return kNameWidth + AmountWidth(); }

QStringList SummariseDepreciation(const SummaryRequest& request) {
    std::vector<Group> groups;
    Currency total;
    {
        const core::store::OpenArchives open({core::store::Archive::Assets});
        if (open.opened()) {
            const core::store::ReadSnapshot snapshot({core::store::Archive::Assets});
            ReadAllAssets(kScanPosition, [&](const QString&, const core::FixedAssetRecord& asset) {
                const QString& key = request.grouping == SummaryGrouping::Class
                                         ? asset.assetClass
                                         : asset.category;
                const int last = StoredLastPlanRow(asset);
                // The last index is included, and the loop runs on after a match, so several rows
                // of the same year in one asset all count.
                for (int i = 0; i <= last; ++i) {
                    if (asset.planYear[i] != request.year) continue;
                    if (request.onlyRegistered && asset.planRegistered[i] != 1) continue;
                    const Currency quota = Currency::FromStored(asset.planTotalQuota[i]);
                    if (request.grouping == SummaryGrouping::General) {
                        total += quota;
                        continue;
                    }
                    auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
                        // "Mobili" and "MOBILI" share one line, under whichever spelling came
                        // first.
                        return g.name.toUpper() == key.toUpper();
                    });
                    if (group == groups.end())
                        groups.push_back({key, quota});
                    else
                        group->amount += quota;
                }
                return true;
            });
        }
    }
    if (request.grouping == SummaryGrouping::General)
        return {Line(QStringLiteral("Totale:"), total)};
    QStringList lines;
    for (const Group& group : groups) {
        lines << Line(group.name, group.amount);
        // The total is still zero here, as grouped quotas never went into it. Rounding each group
        // first makes the column add up on paper: two groups of 10.0040 show 10.00 each and total
        // 20.00, where the exact sum would show 20.01.
        total += group.amount.RoundToShownCent();
    }
    lines << QString(kNameWidth, QLatin1Char(' ')) + QString(AmountWidth(), QLatin1Char('-'));
    lines << Line(QStringLiteral("Totale"), total);
    return lines;
}

}  // namespace fixed_assets
