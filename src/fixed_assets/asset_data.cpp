/*
 * Decides whether an asset typed in a window may be saved and builds the record to store.
 * Registration and change share the checks on description and amounts; registration then goes on
 * to the rate, the number of rows and the plan total. The first refusal met ends the checks, and
 * two lookups turn it into the text and title to show. The record builder repeats none of the
 * checks, so they have to run before it.
 */
#include "fixed_assets/asset_data.h"

#include "fixed_assets/asset_access.h"
#include "fixed_assets/depreciation_rebalancing.h"

namespace fixed_assets {

using platform::Currency;

QString AssetRefusalText(AssetRefusal refusal) {
    switch (refusal) {
        case AssetRefusal::NegativeAmount:
            return QStringLiteral("Importo da ammortizzare negativo");
        case AssetRefusal::ZeroAmount:
            return QStringLiteral("Importo da ammortizzare uguale a zero");
        case AssetRefusal::FullyDepreciatedRate:
            return QStringLiteral(
                "E' stato selezionato già ammortizzato al 100%, ma la percentuale "
                "di ammortamento inserita non corrisponde");
        case AssetRefusal::FullyDepreciatedRows:
            return QStringLiteral(
                "E' stato selezionato già ammortizzato al 100%, ma c'è una incongruenza nei dati");
        case AssetRefusal::NothingPlanned:
            return QStringLiteral("Nessuna rata pianificata");
        case AssetRefusal::TotalDiffers:
            return QStringLiteral(
                "Il totale delle quote annuali non è uguale all'importo da ammortizzare");
        // Listed rather than left to a default, so that a compiler warning on unhandled
        // enumerators points here when a refusal is added.
        case AssetRefusal::None:
        case AssetRefusal::EmptyDescription:
        case AssetRefusal::ZeroAmountToDepreciate:
            break;
    }
    return {};
}

QString AssetRefusalTitle(AssetRefusal refusal) {
    return refusal == AssetRefusal::TotalDiffers ? QStringLiteral("Attenzione") : QString();
}

namespace {

// Steps shared by both windows: the description, then the amounts.
AssetRefusal CheckDescriptionAndAmounts(const AssetData& data) {
    if (AssetDescriptionKey(data.description).isEmpty()) return AssetRefusal::EmptyDescription;
    // With a cost of 1000, 1200 already depreciated is refused as negative and 1000 as zero. The
    // typed amount to depreciate is a field of its own, tested here for zero only.
    const Currency difference = data.cost - data.alreadyDepreciated;
    if (difference < Currency()) return AssetRefusal::NegativeAmount;
    if (difference.IsZero()) return AssetRefusal::ZeroAmount;
    if (data.amountToDepreciate.IsZero()) return AssetRefusal::ZeroAmountToDepreciate;
    return AssetRefusal::None;
}

}  // namespace

AssetRefusal CheckAssetRegistration(const AssetData& data) {
    if (const AssetRefusal refusal = CheckDescriptionAndAmounts(data);
        refusal != AssetRefusal::None)
        return refusal;
    if (data.fullyDepreciated && data.rate != 100) return AssetRefusal::FullyDepreciatedRate;
    // One quota of 100% means exactly one row, which is why AssetRecordFrom marks row 0 alone as
    // registered.
    if (data.fullyDepreciated && data.plan.size() != 1) return AssetRefusal::FullyDepreciatedRows;
    const Currency total = PlanTotal(data.plan);
    // Tested before the comparison, so that a plan summing to zero gets its own message and not
    // the one on differing totals.
    if (total.IsZero()) return AssetRefusal::NothingPlanned;
    if (!PlanAddsUpTo(data.plan, data.amountToDepreciate)) return AssetRefusal::TotalDiffers;
    return AssetRefusal::None;
}

AssetRefusal CheckAssetChange(const AssetData& data) {
    AssetRefusal refusal = CheckDescriptionAndAmounts(data);
    // The registration stays silent on this refusal; the change shows a message, so it takes the
    // refusal that has one.
    if (refusal == AssetRefusal::ZeroAmountToDepreciate) refusal = AssetRefusal::ZeroAmount;
    return refusal;
}

core::FixedAssetRecord AssetRecordFrom(const AssetData& data) {
    core::FixedAssetRecord record;
    record.assetDescription = AssetDescriptionKey(data.description);
    record.category = data.category;
    record.assetClass = data.assetClass;
    record.purchaseDate = data.date;
    record.documentRef = data.document;
    record.cost = data.cost.ToDouble();
    record.alreadyDepreciated = data.alreadyDepreciated.ToDouble();
    record.amountToDepreciate = data.amountToDepreciate.ToDouble();
    record.depreciationRate = data.rate;
    record.notes = data.notes;
    record.firstYearHalving = data.firstYearHalving ? 1 : 0;
    Plan plan = data.plan;
    // Registered flags in the plan handed in are dropped, on a copy. UpdateFixedAsset puts the
    // stored flags back after this call.
    for (PlanLine& line : plan) line.registered = 0;
    if (data.fullyDepreciated && !plan.empty()) plan[0].registered = 1;
    StorePlan(plan, record);
    return record;
}

}  // namespace fixed_assets
