/*
 * Composes the printed card of one asset as a list of text lines. AssetCardLines puts the heading
 * first, then the asset's data, one line per stored plan row, the totals and, for a disposed
 * asset, the disposal line. The company line is built beforehand by CardCompanyLine and passed in.
 * Columns are aligned by character count, so the layout needs a fixed-pitch font.
 */
#include "fixed_assets/asset_card.h"

#include <cmath>

#include "core/report_columns.h"
#include "fixed_assets/depreciation_plan.h"
#include "fixed_assets/plan_totals.h"
#include "platform/amounts.h"

namespace fixed_assets {

namespace {

using platform::Currency;

constexpr int kCardWidth = 96;
constexpr int kSheetNumberEnd = 92;
constexpr int kYearSheetNumberEnd = 88;
constexpr std::int64_t kKeptBelowCent = 60;  // 0.0060 in ten-thousandths

QString Rule() { return QString(kCardWidth, QChar(0x00AF)); }

// A stored amount to the cent, rounded once (an unrounded quota 12,344951 prints 12,34).
QString Amount(double value) { return platform::FormatAmount(Currency::FromDoubleAsShown(value)); }
QString AmountApart(double value, int width) {
    return core::AmountColumnApart(Currency::FromDoubleAsShown(value), width);
}
// An amount left-aligned in `width` characters, with a blank after it however wide it is.
QString LeftAmount(double value, int width) {
    return core::LeftColumn(Amount(value) + QLatin1Char(' '), width);
}

// The title centred in the card's width: half the free width, an exact half to the even.
QString Title(const QString& description) {
    // The prefix is 28 characters. With a description of 11 the title is 39, (96 - 39) / 2 = 28.5
    // and 28 blanks go before it; with 13 it is 41, and 27.5 also gives 28. A title wider than the
    // card gets none.
    const QString title = QStringLiteral("SCHEDA BENE AMMORTIZZABILE: ") + description;
    const int blanks = static_cast<int>(std::nearbyint((kCardWidth - title.size()) / 2.0));
    return QString(std::max(blanks, 0), QLatin1Char(' ')) + title;
}

// The widths here must match the column heading in AssetCardLines: a four-digit year, then 15, 7,
// 7, 7, 15, 6, 15 and 15 characters.
QString RowLine(const core::FixedAssetRecord& asset, int i) {
    QString line = QString::number(asset.planYear[i]);
    line += AmountApart(asset.planBase[i], 15);
    line += core::RightColumn(platform::FormatPlainAmount(asset.planOrdinaryPercent[i]), 7);
    line += core::RightColumn(platform::FormatPlainAmount(asset.planAdjustmentPercent[i]), 7);
    line += core::RightColumn(platform::FormatPlainAmount(asset.planTotalPercent[i]), 7);
    line += AmountApart(asset.planOrdinaryQuota[i], 15);
    line += core::RightColumn(platform::FormatPlainAmount(asset.planAnticipatedPercent[i]), 6);
    line += AmountApart(asset.planAnticipatedQuota[i], 15);
    line += AmountApart(asset.planTotalQuota[i], 15);
    if (asset.planRegistered[i] == 1) line += QStringLiteral(" ammort.");
    return line;
}

}  // namespace

// Without a sheet number the name stands alone. Otherwise the name is padded to 92 characters plus
// a blank, or to 88 plus a four-character year and a slash; both put the number after 93
// characters, leaving three digits within the 96. leftJustified does not cut, so a longer name
// pushes the number to the right.
QString CardCompanyLine(const QString& companyName, const std::optional<SheetNumber>& sheet) {
    if (!sheet) return companyName;
    if (sheet->withYear)
        return companyName.leftJustified(kYearSheetNumberEnd) + sheet->year + QLatin1Char('/') +
               QString::number(sheet->number);
    return companyName.leftJustified(kSheetNumberEnd) + QLatin1Char(' ') +
           QString::number(sheet->number);
}

// Drops a remainder below the cent when it is under 60 ten-thousandths and otherwise returns the
// residue unchanged: 12.3459 leaves 59 and becomes 12.3400, while 12.3460 leaves 60 and stays as
// it is.
Currency CardResidue(Currency residue) {
    const Currency belowCent = residue - residue.FloorToCent();
    return belowCent.units() < kKeptBelowCent ? residue - belowCent : residue;
}

QStringList AssetCardLines(const core::FixedAssetRecord& asset, const QString& companyLine,
                           const core::CompanyRecord& company, const CardOptions& options) {
    QStringList lines{Rule(), Title(asset.assetDescription), companyLine};
    if (options.fullHeading)
        lines << company.address << company.town << QStringLiteral("P.IVA ") + company.vatNumber;
    lines << Rule();
    lines << QStringLiteral("Categoria: ") + core::TextColumn(asset.category, 30) +
                 QStringLiteral("  Classe: ") + asset.assetClass;
    lines << QStringLiteral("Data: ") + asset.purchaseDate + QStringLiteral("  Rif. doc.: ") +
                 asset.documentRef;
    lines << QStringLiteral("Importo: ") + LeftAmount(asset.cost, 14) +
                 QStringLiteral("Importo già amm.: ") +
                 LeftAmount(asset.alreadyDepreciated, 14) +
                 QStringLiteral("Importo da amm.: ") +
                 LeftAmount(asset.amountToDepreciate, 14);
    // The notes line is added even when empty, so the lines below keep their position.
    lines << asset.notes << QString();
    lines << QStringLiteral(
        "anno          costo  %ord. -ri+an  %tot.   quota ordin. %ant.   quota antic.   quota "
        "totale");
    // The index is inclusive; a negative one would print no rows.
    const int last = StoredLastPlanRow(asset);
    for (int i = 0; i <= last; ++i) {
        lines << RowLine(asset, i);
        // A note made only of blanks adds no line. The text is tested trimmed but printed as
        // stored, indented by five characters.
        if (options.rowNotes && !asset.planNote[i].trimmed().isEmpty())
            lines << QString(5, QLatin1Char(' ')) + asset.planNote[i];
    }
    const PlanTotals totals = TotalsOfPlan(asset);
    lines << QString();
    lines << QStringLiteral("Importo da ammortizzare:") +
                 core::AmountColumnApart(totals.toDepreciate, 14);
    lines << QStringLiteral("Importo ammortizzato:   ") +
                 core::AmountColumnApart(totals.depreciated, 14);
    // Only the residue goes through CardResidue; the two amounts above it are printed from the
    // totals as they are.
    lines << QStringLiteral("Residuo da ammortizzare:") +
                 core::AmountColumnApart(CardResidue(totals.toDepreciate - totals.depreciated), 14);
    lines << QString();
    if (asset.disposed == 1)
        lines << QStringLiteral("Bene dismesso: ") + asset.disposalDate + QLatin1Char(' ') +
                     asset.disposalNote;
    return lines;
}

}  // namespace fixed_assets
