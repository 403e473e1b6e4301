// The list of the assets with three amounts from each plan (total to depreciate, registered
// by the yearly depreciation, residue) and their totals, into the print control of ANTEP;
// pages of gLinesPerPage lines, each with its heading block.
#pragma once

#include <QString>

namespace fixed_assets {

struct AssetListRequest {
    QString category;     // "" any; else the whole string, letter case ignored
    QString assetClass;   // likewise
    bool withDisposed = false;  // "Anche beni dimessi"
    bool notes = false;         // "Stampa note"
    bool preview = false;
};

void PrintAssetList(const AssetListRequest& request);

}  // namespace fixed_assets
