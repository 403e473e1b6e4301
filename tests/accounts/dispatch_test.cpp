// The menu keys and the toolbar button of the chart of accounts open their windows.
#include <QDialog>

#include "accounts/windows/registered_windows.h"
#include "accounts_fixture.h"
#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"

namespace {

using DispatchTest = AccountsTest;

// Runs the menu keys of a table and looks up by name the window that each should have opened. The
// registry is emptied before and after, so the keys work from the registrations made here and none
// is left for later tests. Key d4 opens a modal dialog, so it is seen through the dialog handler
// instead.
TEST_F(DispatchTest, EachMenuKeyOpensItsWindow) {
    main_window::ClearWindowRegistry();
    accounts::RegisterWindows();
    QString modalShown;
    messages->otherDialogs = [&](QDialog& dialog) {
        // The name is taken while the dialog is open; rejecting it lets RunMenuKey return.
        modalShown = dialog.objectName();
        dialog.reject();
    };
    const struct {
        const char* key;
        const char* window;
    } keys[] = {{"d1", "RPC"},       {"d2", "VARPC"},    {"d3", "vispc"},   {"d5", "STPC"},
                {"d6", "LISTAPC"},   {"c3a", "PROGRES"}, {"g1", "VISCLI"},  {"g2", "RCLIENTE"},
                {"g3", "VARCLI"},    {"h1", "visforn"},  {"h2", "regforn"}, {"h3", "varforn"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        main_window::RunMenuKey(QString::fromLatin1(k.key));
        QWidget* window = main_window::OpenWindow(QString::fromLatin1(k.window));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), k.window);
        window->close();
    }
    main_window::RunMenuKey("d4");
    EXPECT_EQ(modalShown, "anpc");
    EXPECT_TRUE(messages->shown.empty());
    main_window::ClearWindowRegistry();
}

}  // namespace
