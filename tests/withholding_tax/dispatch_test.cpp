// The menu keys sc12 to sc16 open the withholding windows.
#include <QWidget>

#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"
#include "withholding_fixture.h"
#include "withholding_tax/annra.h"
#include "withholding_tax/withholding_windows.h"

namespace withholding {
namespace {

using DispatchTest = WithholdingTest;

TEST_F(DispatchTest, MenuKeysShowTheirWindows) {
    mainwindow::ClearWindowRegistry();
    RegisterWindows();
    const struct {
        const char* key;
        const char* name;
        const char* title;
    } cases[] = {
        {"sc12", "REGRA", "Registrazione ritenuta d'acconto"},
        {"sc13", "VISRA", "Visualizzazione registrazioni ritenute d'acconto"},
        {"sc14", "STARA", "Riepilogo ritenute d'acconto"},
        {"sc15", "STARA2", "Stampa certificazione ritenuta d'acconto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        mainwindow::RunMenuKey(QString::fromLatin1(c.key));
        QWidget* window = mainwindow::OpenWindow(QString::fromLatin1(c.name));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->inherits((QByteArray("withholding::") + c.name).constData()));
        EXPECT_EQ(window->windowTitle(), c.title);
        window->close();
    }
    int cancellations = 0;
    messages->otherDialogs = [&](QDialog& dialog) {
        if (qobject_cast<ANNRA*>(&dialog) != nullptr) ++cancellations;
    };
    mainwindow::RunMenuKey(QStringLiteral("sc16"));
    EXPECT_EQ(cancellations, 1);
    EXPECT_TRUE(messages->shown.empty());
    mainwindow::ClearWindowRegistry();
}

}  // namespace
}  // namespace withholding
