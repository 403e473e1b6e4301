/*
 * Prints one line per asset with the amounts of its plan, then the totals. The heading is a
 * callback the page printer calls, so column widths and company name are fixed before the report
 * is built. Assets are read from a snapshot, filtered, rounded, added to the running totals and
 * written as they come; nothing is collected first. Heading, rows and totals take their widths
 * from the same amount width, so they stay aligned.
 */
#include "fixed_assets/asset_list_print.h"

#include "core/print_setup.h"
#include "core/records/fixed_asset_record.h"
#include "core/report_columns.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "core/store/session_records.h"
#include "fixed_assets/asset_access.h"
#include "fixed_assets/plan_totals.h"
#include "platform/currency.h"
#include "platform/page_counter.h"

namespace fixed_assets {

namespace {

using platform::Currency;

constexpr int kScanPosition = 1175;

// The three amounts of a plan and the totals under them are sums the money type computed;
// each column holds the widest after a blank (14, 16 and 16 wide in the design).
constexpr core::Domain kAmountDomain = core::Domain::ShownTotal;
int AmountWidth() { return core::AmountColumnWidth(kAmountDomain); }
// How much wider the three columns are than the designed 46. With a width of 18 it gives 54 - 46 =
// 8, and the rule grows from 88 to 96.
int Growth() { return 3 * AmountWidth() - (14 + 16 + 16); }

QString Amounts(Currency toDepreciate, Currency depreciated, Currency residue) {
    return core::AmountColumnApart(toDepreciate, AmountWidth()) +
           core::AmountColumnApart(depreciated, AmountWidth()) +
           core::AmountColumnApart(residue, AmountWidth());
}

}  // namespace

void WriteAssetList(platform::ReportTarget& control, const AssetListRequest& request) {
    const QString rule(88 + Growth(), QChar(0x00AF));
    const QString header = core::WidenedHeading(
        QStringLiteral(
            "Descrizione                    Da ammortizz.  Già ammortizz. Residuo da amm."),
        {{u"Da ammortizz.", 14, kAmountDomain},
         {u"Già ammortizz.", 16, kAmountDomain},
         {u"Residuo da amm.", 16, kAmountDomain}});
    const QString company = core::store::CompanyInUse().companyName;
    const auto heading = [&](platform::PageCounter& r) {
        r.Line(rule);
        r.Line(QString(33, QLatin1Char(' ')) + QStringLiteral("ELENCO BENI AMMORTIZZABILI "));
        r.Line(company);
        r.Line(rule);
        r.Line(header);
    };
    platform::PrintControlPages report(control, {rule, core::gLinesPerPage, heading});
    Currency totalToDepreciate;
    Currency totalDepreciated;
    Currency totalResidue;
    {
        const core::store::OpenArchives open({core::store::Archive::Assets});
        if (open.opened()) {
            const core::store::ReadSnapshot snapshot({core::store::Archive::Assets});
            ReadAllAssets(kScanPosition, [&](const QString&, const core::FixedAssetRecord& asset) {
                // Returning true passes to the next asset, so a filtered one is skipped without
                // ending the scan.
                if (asset.disposed != 0 && !request.withDisposed) return true;
                if (!MatchesFilter(request.category, asset.category) ||
                    !MatchesFilter(request.assetClass, asset.assetClass))
                    return true;
                const PlanTotals totals = TotalsOfPlan(asset);
                const Currency toDepreciate = totals.toDepreciate.RoundToShownCent();
                const Currency depreciated = totals.depreciated.RoundToShownCent();
                // Taken from the two rounded figures, not from the plan's own residue, so that the
                // line adds up as printed: 1000,00 less 333,33 shows 666,67. The totals add these
                // same figures and so match their columns.
                const Currency residue = toDepreciate - depreciated;
                totalToDepreciate += toDepreciate;
                totalDepreciated += depreciated;
                totalResidue += residue;
                QString line = core::TextColumn(asset.assetDescription, 30) +
                               Amounts(toDepreciate, depreciated, residue);
                if (asset.disposed == 1) line += QStringLiteral(" dismesso");
                report.Line(line);
                if (request.notes && !asset.notes.trimmed().isEmpty())
                    report.Line(QStringLiteral("  ") + asset.notes);
                // Asked once the note is written too, so that this call does not part an asset
                // from its note.
                report.EndPageIfFull();
                return true;
            });
        }
    }
    // The 30 blanks stand under the description column, and 46 plus the growth is the width of the
    // three amounts together. The totals are written even when no asset was listed.
    report.Uncounted(QString(30, QLatin1Char(' ')) + QString(46 + Growth(), QLatin1Char('-')));
    report.Uncounted(QString(30, QLatin1Char(' ')) +
                     Amounts(totalToDepreciate, totalDepreciated, totalResidue));
}

}  // namespace fixed_assets
