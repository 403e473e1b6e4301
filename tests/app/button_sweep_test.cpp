// Every button of every window the menus open, pressed on a fresh company with the fields as
// they open (and the buttons of the dialogs those presses show, two levels down): no press
// may crash the program or end in an archive error; the windows answer with their own checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "app/registered_windows.h"
#include "core/runtime.h"
#include "core/windows/message_window.h"
#include "core/windows/window_runtime.h"
#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

void PressEveryButton(QWidget* window) {
    const QList<QPushButton*> found = window->findChildren<QPushButton*>();
    std::vector<QPointer<QPushButton>> buttons(found.begin(), found.end());
    const QPointer<QWidget> alive(window);
    for (const QPointer<QPushButton>& button : buttons) {
        if (!alive || !button || !button->isEnabled()) continue;
        SCOPED_TRACE(button->objectName().toStdString());
        button->click();
        QApplication::processEvents();
    }
}

TEST(ButtonSweep, EveryButtonOfEveryWindowAnswersWithoutAnArchiveError) {
    DataDirFixture data;
    data.OpenSession();
    MessageRecorder messages;
    core::runtime::SetBeepHandler([] {});
    main_window::ClearWindowRegistry();
    app::RegisterAllWindows();
    int depth = 0;
    messages.otherDialogs = [&](QDialog& dialog) {
        if (depth < 2) {
            ++depth;
            PressEveryButton(&dialog);
            --depth;
        }
        dialog.reject();
    };

    for (const main_window::KeyCommand& command : main_window::KeyTable()) {
        const QString key = QString::fromLatin1(command.key);
        const QString window = QString::fromLatin1(command.window);
        // "a1" and "a2" change the company in use, which the sweep keeps.
        if (key == QLatin1String("a1") || key == QLatin1String("a2") ||
            !main_window::IsWindowRegistered(window))
            continue;
        SCOPED_TRACE(command.key);
        main_window::RunMenuKey(key);
        if (command.mode != main_window::ShowMode::Modeless) continue;  // swept as a dialog
        const QPointer<QWidget> shown(main_window::OpenWindow(window));
        ASSERT_FALSE(shown.isNull());
        PressEveryButton(shown);
        if (shown) shown->close();
        QApplication::processEvents();
    }

    for (const MessageRecorder::Shown& message : messages.shown) {
        EXPECT_NE(message.style, core::kStyleCritical) << message.text.toStdString();
        EXPECT_FALSE(message.text.contains(QStringLiteral("Posizione: "))) << message.text.toStdString();
    }
    main_window::ClearWindowRegistry();
    core::runtime::SetBeepHandler({});
}

}  // namespace
