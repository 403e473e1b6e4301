// The list of the assets with three amounts from each plan (total to depreciate, registered
// by the yearly depreciation, residue) and their totals, into a started document's print
// control by platform::PageCounter's rule: pages of gLinesPerPage lines, each with its heading
// block. ELENBENE starts and ends the document (asset_list_print_window.h).
#pragma once

#include <QString>

namespace platform {
class ReportTarget;
}  // namespace platform

namespace fixed_assets {

struct AssetListRequest {
    QString category;     // "" any; else the whole string, letter case ignored
    QString assetClass;   // likewise
    bool withDisposed = false;  // "Anche beni dimessi"
    bool notes = false;         // "Stampa note"
    bool preview = false;       // "Anteprima di stampa": how the window starts the document
};

void WriteAssetList(platform::ReportTarget& control, const AssetListRequest& request);

}  // namespace fixed_assets
