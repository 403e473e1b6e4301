// The asset windows, lists, prints and saves while another workstation stands stopped inside a
// save over the assets "ba": each is told in use, naming the archive, and shows, prints or
// writes nothing - never a beep as for an asset that is not there, nor a shorter list; once the
// other workstation goes on, each does its work.
#include <QLabel>
#include <QLineEdit>
#include <chrono>

#include "assets_fixture.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/windows/print_preview_window.h"
#include "fixed_assets/asset_ending.h"
#include "fixed_assets/windows/asset_card_prints.h"
#include "fixed_assets/windows/asset_change_window.h"
#include "fixed_assets/windows/asset_view_window.h"
#include "fixed_assets/windows/manual_plan_window.h"
#include "fixed_assets/windows/plan_grid.h"
#include "fixed_assets/yearly_depreciation.h"
#include "platform/print_control.h"
#include "support/held_read.h"

namespace fixed_assets {
namespace {

class AssetsHeldArchive : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        AddAsset("00010", {"Pressa", "Macchine", "01/01/2009", 5000, 50});
        AddAsset("00011", {"Tornio", "Macchine", "01/01/2009", 3000, 50});
    }

    const HeldReadBound bound_;
};

TEST_F(AssetsHeldArchive, EachLookupListPrintAndSaveIsToldInUseNamingTheArchive) {
    constexpr core::store::Archive assets = core::store::Archive::Assets;
    const HeldRead cases[] = {
        Held("the view's asset", assets,
             [] {
                 VISBENE window;
                 window.text17->setText("Pressa");
                 window.ShowFixedAsset();
                 return window.Label101->text() == "Pressa";
             }),
        Held("the change window's asset", assets,
             [] {
                 VARBENE window;
                 window.text17->setText("Pressa");
                 window.LoadFixedAsset();
                 return window.text1->text() == "Pressa";
             }),
        Held("the manual plan's asset", assets,
             [] {
                 PIANOBENE window;
                 window.text17->setText("Pressa");
                 window.LoadAssetForManualPlan();
                 return window.TDBGrid1->plan().size() == 2;
             }),
        Held(
            "the yearly depreciation's list", assets,
            [] {
                return DepreciationListLines({2010, {}, {}}, DepreciationAction::Register).size() ==
                       2;
            }),
        Held("an asset's card", assets,
             [this] {
                 bool previewed = false;
                 messages->otherDialogs = [&](QDialog& dialog) {
                     previewed =
                         !dynamic_cast<core::ANTEP&>(dialog).VSPrinter->Document().pages.empty();
                 };
                 CardRequest request;
                 request.description = "Pressa";
                 request.preview = true;
                 PrintAssetCards(request);
                 messages->otherDialogs = {};
                 return previewed;
             }),
        // Last: once let go, it deletes the asset.
        Held("an asset's deletion", assets,
             [] { return DeleteFixedAsset("Tornio") == EndResult::Done; }),
    };
    for (const HeldRead& c : cases) ExpectToldInUseWhileHeld(c, *messages);
    EXPECT_EQ(AssetIds(), QStringList{"00010"});
}

}  // namespace
}  // namespace fixed_assets
