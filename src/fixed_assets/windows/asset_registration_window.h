// REGBENE "Registrazione bene ammortizzabile": registers a new fixed asset with its
// depreciation plan under a new id drawn from the counter "ba", then clears itself for the
// next asset.
#pragma once

#include "fixed_assets/windows/asset_form.h"

namespace fixed_assets {

class REGBENE : public AssetForm {
    Q_OBJECT
public:
    explicit REGBENE(QWidget* parent = nullptr);

    QCheckBox* Check20;  // "Già ammortizzato al 100%"

    // text1 left: the description must not name a stored asset.
    void CheckAssetDescriptionUnique();
    void command1Click();  // PlanDepreciation
    void command2Click();  // RegisterFixedAsset

protected:
    RebalanceOptions rebalanceOptions() const override { return {}; }

private:
    void formLoad();
};

}  // namespace fixed_assets
