/*
 * Runs one print from start to end, writing either a single card or the cards of a whole request
 * between BeginPrint and EndPrint.
 */
#include "fixed_assets/windows/asset_card_prints.h"

#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "platform/print_control.h"

namespace fixed_assets {

bool PrintAssetCards(const CardRequest& request) {
    const core::ReportWatch watch;
    if (request.mode == CardMode::OneAsset) {
        core::FixedAssetRecord asset;
        // The lookup comes before BeginPrint, so a missing asset starts no document. Nothing
        // returns true and so causes no beep.
        switch (FindCardAsset(request.description, asset)) {
            case CardAsset::Nothing:
                return true;
            case CardAsset::Missing:
                return false;
            case CardAsset::Found:
                break;
        }
        WriteAssetCard(core::BeginPrint(request.preview), asset, request.options);
    } else {
        WriteAssetCards(core::BeginPrint(request.preview), request);
    }
    core::EndPrint(watch);
    return true;
}

}  // namespace fixed_assets
