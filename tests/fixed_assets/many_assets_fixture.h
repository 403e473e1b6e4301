// The company "ROSSI SRL" with four assets in description order, for the windows that act on
// many assets: "Autovettura X" (Mezzi, 2024-2029), "Furgone" (MEZZI, 2023-2027, 2023
// registered), "PC" (Ufficio, 150 a year from 2024) and "Vecchio tornio" (Mezzi, disposed,
// one row 2024 of 1000). Prints land in `pages`, one list of lines per page.
#pragma once

#include <vector>

#include "assets_fixture.h"

namespace fixed_assets {

class ManyAssetsTest : public AssetsTest {
protected:
    void SetUp() override;
    // Registered flags of the rows 0 to 5 of the asset under `id`.
    std::vector<int> Flags(const QString& id);
    // Every stored asset's flags, for "nothing changed" checks.
    std::vector<std::vector<int>> AllFlags();
    // The activity log of the company and year ("" when none).
    QString ActivityLog() const;

    std::vector<QStringList> pages;
    int previews = 0;
};

// The two records hold the same values in every field.
bool SameRecord(const core::FixedAssetRecord& a, const core::FixedAssetRecord& b);

inline const QString kCar = QStringLiteral("00001");
inline const QString kVan = QStringLiteral("00002");
inline const QString kPc = QStringLiteral("00003");
inline const QString kLathe = QStringLiteral("00004");

}  // namespace fixed_assets
