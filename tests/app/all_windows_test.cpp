// The whole program's window registration: every menu key whose window some subsystem
// builds opens that window, in-process, on a fresh data directory.
#include "app/registered_windows.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <QWidget>

#include "core/windows/window_runtime.h"
#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

TEST(AllWindows, EveryMenuKeyOfARegisteredWindowOpensIt) {
    DataDirFixture data;
    data.OpenSession();
    MessageRecorder messages;
    core::runtime::SetBeepHandler([] {});
    main_window::ClearWindowRegistry();
    app::RegisterAllWindows();

    QString modalShown;
    messages.otherDialogs = [&](QDialog& dialog) {
        modalShown = dialog.objectName();
        dialog.reject();
    };
    QStringList opened;
    QStringList missing;
    for (const main_window::KeyCommand& command : main_window::KeyTable()) {
        const QString key = QString::fromLatin1(command.key);
        const QString window = QString::fromLatin1(command.window);
        if (!window.isEmpty() && !main_window::IsWindowRegistered(window)) missing << window;
        // "a1" closes the company's archives before the company choice: the last one to try.
        if (key == QLatin1String("a1") || !main_window::IsWindowRegistered(window)) continue;
        SCOPED_TRACE(command.key);
        modalShown.clear();
        main_window::RunMenuKey(key);
        if (command.mode == main_window::ShowMode::Modeless) {
            QWidget* shown = main_window::OpenWindow(window);
            ASSERT_NE(shown, nullptr);
            shown->close();
        } else {
            EXPECT_EQ(modalShown, window);
        }
        opened << window;
    }
    // One window of each subsystem at least: core, companies, VAT codes, chart of accounts,
    // every window of the deadlines and of the document registration, fixed assets.
    for (const char* name : {"ABOUT", "PASSW", "APRIAZ", "Parges", "rtiva", "RPC", "RCLIENTE", "REGSCA",
                             "VARSCA", "VISSCA", "STSCAD", "REGPAG", "TRAPA", "REGBENE", "MCFA",
                             "mcfv", "MCCA"})
        EXPECT_TRUE(opened.contains(QLatin1String(name))) << name;
    // Every window a menu key names is built, and so are those the dispatch or another window
    // chooses by name.
    for (const char* name : {"LIQIVA", "LIQIVAXX", "NOTES", "NOTES2", "AGENDA", "BACK1", "PARNOTE1",
                             "PARNOTE2", "SCANN", "SCANN1"})
        if (!main_window::IsWindowRegistered(QLatin1String(name))) missing << QLatin1String(name);
    EXPECT_TRUE(missing.empty()) << missing.join(' ').toStdString();
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front().toStdString();

    main_window::RunMenuKey(QStringLiteral("a1"));
    EXPECT_EQ(modalShown, QStringLiteral("SCELTA"));
    main_window::ClearWindowRegistry();
    core::runtime::SetBeepHandler({});
}

}  // namespace
