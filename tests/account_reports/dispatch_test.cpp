// The menu keys c1 to c5 and toolbar button 3 open the windows built here.
#include <QWidget>

#include "account_reports/windows/registered_windows.h"
#include "main_window/command_dispatch.h"
#include "main_window/toolbar.h"
#include "main_window/window_registry.h"
#include "reports_fixture.h"
#include "support/fixtures/menu_keys.h"

namespace account_reports {
namespace {

using DispatchTest = ReportsTest;

// Key c2 and the toolbar button lead to one window, RIEP1, so the button is checked by looking
// that window up by name.
TEST_F(DispatchTest, MenuKeysAndTheSummaryButtonShowTheirWindows) {
    // Emptying the registry first keeps windows registered by an earlier test out of the result.
    main_window::ClearWindowRegistry();
    RegisterWindows();
    testsupport::ExpectMenuKeysShowWindows(
        "account_reports", {
                               {"c1", "STASCHE", "Scheda contabile"},
                               {"c2", "RIEP1", "Riepilogo costi e ricavi"},
                               {"c3", "riep2", "Stampa riepilogo generale"},
                               {"c4", "REGBP", "Registrazione dati bilancio previsionale"},
                               {"c5", "riep3", "Stampa bilancio previsionale"},
                           });
    main_window::ToolbarClick(3);
    QWidget* summary = main_window::OpenWindow(QStringLiteral("RIEP1"));
    // The assertion ends the test before close() could be called on a null pointer; the final
    // clear is then skipped, which the clear at the start of this test makes up for.
    ASSERT_NE(summary, nullptr);
    summary->close();
    EXPECT_TRUE(messages->shown.empty());
    main_window::ClearWindowRegistry();
}

}  // namespace
}  // namespace account_reports
