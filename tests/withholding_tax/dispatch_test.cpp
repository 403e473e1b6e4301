// The menu keys sc12 to sc16 open the withholding windows.
#include <QWidget>

#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"
#include "support/fixtures/menu_keys.h"
#include "withholding_fixture.h"
#include "withholding_tax/windows/entry_cancellation_window.h"
#include "withholding_tax/windows/registered_windows.h"

namespace withholding_tax {
namespace {

using DispatchTest = WithholdingTest;

// Four keys go through a shared check that takes each key with its window's name and title. The
// registry is emptied before and after, so only this package's windows answer here.
TEST_F(DispatchTest, MenuKeysShowTheirWindows) {
    main_window::ClearWindowRegistry();
    RegisterWindows();
    testsupport::ExpectMenuKeysShowWindows(
        "withholding_tax",
        {
            {"sc12", "REGRA", "Registrazione ritenuta d'acconto"},
            {"sc13", "VISRA", "Visualizzazione registrazioni ritenute d'acconto"},
            {"sc14", "STARA", "Riepilogo ritenute d'acconto"},
            {"sc15", "STARA2", "Stampa certificazione ritenuta d'acconto"},
        });
    int cancellations = 0;
    // The key sc16 is checked apart because its window is a dialog: it reaches the test through
    // this handler, which counts it only if it really is an ANNRA.
    messages->otherDialogs = [&](QDialog& dialog) {
        if (qobject_cast<ANNRA*>(&dialog) != nullptr) ++cancellations;
    };
    main_window::RunMenuKey(QStringLiteral("sc16"));
    EXPECT_EQ(cancellations, 1);
    EXPECT_TRUE(messages->shown.empty());
    main_window::ClearWindowRegistry();
}

}  // namespace
}  // namespace withholding_tax
