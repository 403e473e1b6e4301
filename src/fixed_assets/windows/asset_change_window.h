// VARBENE "Variazione bene ammortizzabile": loads an asset by its description, lets the user
// change its data and plan (rows registered by the yearly depreciation keep their figures;
// only their note can change) and rewrites it under its id.
#pragma once

#include <QString>

#include "fixed_assets/windows/asset_form.h"

namespace fixed_assets {

class VARBENE : public AssetForm {
    Q_OBJECT
public:
    explicit VARBENE(QWidget* parent = nullptr);

    QLabel* Label11;    // "Bene ammortizzabile"
    QLineEdit* text17;  // the description of the asset to load; F5 opens ricercab

    void LoadFixedAsset();    // text17 left
    void command1Click();     // re-planning
    void UpdateFixedAsset();  // command2

    // The asset loaded ("" when none: before the first load, after a save or a refused load).
    QString loadedAssetId() const { return loadedAssetId_; }

protected:
    RebalanceOptions rebalanceOptions() const override {
        return {.warnAboveAmount = false, .keepRegisteredRows = true};
    }

private:
    void formLoad();
    bool TDBGrid1BeforeColEdit(int row, int column) const;

    QString loadedAssetId_;
    QString loadedDescription_;
};

}  // namespace fixed_assets
