// The menu keys c1 to c5 and toolbar button 3 open the windows built here.
#include <QWidget>

#include "account_reports/account_reports_windows.h"
#include "main_window/command_dispatch.h"
#include "main_window/toolbar.h"
#include "main_window/window_registry.h"
#include "reports_fixture.h"

namespace accountreports {
namespace {

using DispatchTest = ReportsTest;

TEST_F(DispatchTest, MenuKeysAndTheSummaryButtonShowTheirWindows) {
    mainwindow::ClearWindowRegistry();
    RegisterWindows();
    const struct {
        const char* key;
        const char* name;
        const char* title;
    } cases[] = {
        {"c1", "STASCHE", "Scheda contabile"},
        {"c2", "RIEP1", "Riepilogo costi e ricavi"},
        {"c3", "riep2", "Stampa riepilogo generale"},
        {"c4", "REGBP", "Registrazione dati bilancio previsionale"},
        {"c5", "riep3", "Stampa bilancio previsionale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        mainwindow::RunMenuKey(QString::fromLatin1(c.key));
        QWidget* window = mainwindow::OpenWindow(QString::fromLatin1(c.name));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->inherits((QByteArray("accountreports::") + c.name).constData()));
        EXPECT_EQ(window->windowTitle(), c.title);
        window->close();
    }
    mainwindow::ToolbarClick(3);
    QWidget* summary = mainwindow::OpenWindow(QStringLiteral("RIEP1"));
    ASSERT_NE(summary, nullptr);
    summary->close();
    EXPECT_TRUE(messages->shown.empty());
    mainwindow::ClearWindowRegistry();
}

}  // namespace
}  // namespace accountreports
