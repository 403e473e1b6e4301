// What the registration and change windows hand to their save: the asset's fields as typed
// and its plan, the checks made before the save and the record built from them.
#pragma once

#include <QString>

#include "core/records/fixed_asset_record.h"
#include "fixed_assets/depreciation_plan.h"
#include "platform/currency.h"

namespace fixed_assets {

struct AssetData {
    QString description;                    // text1, as typed (stored without the blanks around it)
    QString category;                       // text2
    QString assetClass;                     // text3
    QString date;                           // text4, "dd/mm/yyyy"
    QString document;                       // text5
    platform::Currency cost;                // text6
    platform::Currency alreadyDepreciated;  // text7
    platform::Currency amountToDepreciate;  // text8
    double rate = 0;                        // text9
    QString notes;                          // text10
    bool firstYearHalving = false;          // Check1
    bool fullyDepreciated = false;          // Check20 of the registration: row 0 stored registered
    Plan plan;                              // the grid's rows
};

// The refusals of a save, in the order they are checked.
enum class AssetRefusal {
    None,
    EmptyDescription,        // nothing happens
    NegativeAmount,          // "Importo da ammortizzare negativo"
    ZeroAmount,              // "Importo da ammortizzare uguale a zero"
    ZeroAmountToDepreciate,  // the registration: nothing happens; the change: as ZeroAmount
    FullyDepreciatedRate,    // "E' stato selezionato già ammortizzato al 100%, ma la ..."
    FullyDepreciatedRows,    // "E' stato selezionato già ammortizzato al 100%, ma c'è ..."
    NothingPlanned,          // "Nessuna rata pianificata"
    TotalDiffers,            // "Il totale delle quote annuali non è uguale ..." ("Attenzione")
};

// The message of a refusal ("" when nothing is shown) and its title ("" for the program's).
QString AssetRefusalText(AssetRefusal refusal);
QString AssetRefusalTitle(AssetRefusal refusal);

// The registration's checks (its steps 1 to 8).
AssetRefusal CheckAssetRegistration(const AssetData& data);
// The change window's checks on the description and the amounts (its description and
// plan-total checks follow; the total is not compared with the amount to depreciate).
AssetRefusal CheckAssetChange(const AssetData& data);

// The record of the asset: its fields, the plan (rows after the last cleared), not disposed,
// not a manual plan, every row not registered but row 0 of a fully depreciated asset.
core::FixedAssetRecord AssetRecordFrom(const AssetData& data);

}  // namespace fixed_assets
