// The menu keys of the submenu "Beni a&mmortizzabili" open the windows built here.
#include <QDialog>

#include "assets_fixture.h"
#include "fixed_assets/fixed_assets_windows.h"
#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"
#include "support/fixtures/menu_keys.h"

namespace fixedassets {
namespace {

using DispatchTest = AssetsTest;

TEST_F(DispatchTest, MenuKeysShowTheirWindows) {
    mainwindow::ClearWindowRegistry();
    RegisterWindows();
    testsupport::ExpectMenuKeysShowWindows(
        "fixedassets", {
                           {"sc1", "REGBENE", "Registrazione bene ammortizzabile"},
                           {"sc2", "VARBENE", "Variazione bene ammortizzabile"},
                           {"sc3", "VISBENE", "Bene ammortizzabile"},
                           {"sc10", "PIANOBENE", "Registrazione manuale piano ammortamento"},
                           {"sc5", "STABENE", "Stampa schede beni ammortizzabili"},
                           {"sc6", "AMMBENE", "Ammortamento beni ammortizzabili"},
                           {"sc7", "ANNAMM", "Annullamento ammortamento beni ammortizzabili"},
                           {"sc8", "RIEPBENE", "Riepilogo ammortamenti"},
                           {"sc9", "ELENBENE", "Stampa elenco beni ammortizzabili"},
                           {"sc11", "DIMISBENE", "Dismissione bene ammortizzabile"},
                       });
    EXPECT_TRUE(messages->shown.empty());

    // The deletion is shown modally.
    QString modal;
    messages->otherDialogs = [&](QDialog& dialog) {
        modal = dialog.objectName() + "|" + dialog.windowTitle();
    };
    mainwindow::RunMenuKey(QStringLiteral("sc4"));
    EXPECT_EQ(modal, "ANNBENE|Annullamento bene ammortizzabile");
    mainwindow::ClearWindowRegistry();
}

}  // namespace
}  // namespace fixedassets
