// Every window the menus open takes the keyboard at once: on opening, the focus is in the
// first control of its Tab order, so that typing straight away goes into its first field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/registered_windows.h"
#include "core/windows/window_runtime.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

// The control the Tab key reaches first in the window, as the focus chain runs.
QWidget* FirstInTabOrder(QWidget* window) {
    // The focus chain is a ring, so coming back to the window ends the walk. A control with a
    // focus proxy is passed over because the focus would land on the proxy, and tab bars and their
    // child widgets do not count as first controls.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !qobject_cast<QTabBar*>(w) &&
            !qobject_cast<QTabBar*>(w->parentWidget()))
            return w;
    return nullptr;
}

QString Describe(const QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    return w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) +
           QStringLiteral(")");
}

// Runs the key table and compares the focused widget with the first in Tab order. Modeless windows
// are checked after the command returns, modal ones from the dialog callback while it is still
// running. Mismatches are gathered in `wrong`, so one run reports them all.
TEST(OpeningFocus, EveryWindowOfTheMenusOpensWithTheFocusInTheFirstControlOfItsTabOrder) {
    DataDirFixture data;
    data.OpenSession();
    MessageRecorder messages;
    core::runtime::SetBeepHandler([] {});
    main_window::ClearWindowRegistry();
    app::RegisterAllWindows();
    auto main = std::make_unique<main_window::MDIForm1>();
    main->show();
    // Qt reports a focus widget only while one of the application's windows is active.
    QApplication::setActiveWindow(main.get());

    QStringList wrong;
    auto check = [&](const QString& name, QWidget* window) {
        QWidget* first = FirstInTabOrder(window);
        QWidget* focus = QApplication::focusWidget();
        // A window with no control to Tab to passes; one that has such a control but no focus at
        // all is reported as "(none)".
        if (first && focus != first)
            wrong << name + QStringLiteral(": ") + Describe(focus) + QStringLiteral(" instead of ") +
                         Describe(first);
    };
    // A modal window is shown by the test as the program shows it, then looked at.
    messages.otherDialogs = [&](QDialog& dialog) {
        // show() returns at once where exec() would wait for a user; the reject() below then
        // dismisses the dialog.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        check(dialog.objectName(), &dialog);
        dialog.reject();
    };
    for (const main_window::KeyCommand& command : main_window::KeyTable()) {
        const QString key = QString::fromLatin1(command.key);
        const QString window = QString::fromLatin1(command.window);
        // "a1" and "a2" change the company in use.
        if (key == QLatin1String("a1") || key == QLatin1String("a2") ||
            !main_window::IsWindowRegistered(window))
            continue;
        SCOPED_TRACE(command.key);
        // The window of the previous round may have taken the activation, so each command starts
        // from the main window again.
        QApplication::setActiveWindow(main.get());
        main_window::RunMenuKey(key);
        // Any other mode has no open window left to look up here.
        if (command.mode != main_window::ShowMode::Modeless) continue;
        QWidget* shown = main_window::OpenWindow(window);
        ASSERT_NE(shown, nullptr);
        QApplication::processEvents();
        check(window, shown);
        shown->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(wrong.empty()) << wrong.join(QStringLiteral("\n")).toStdString();

    main_window::ClearWindowRegistry();
    main.reset();
    core::runtime::SetBeepHandler({});
}

TEST(OpeningFocus, TheNameTypedAsThePartyRegistrationOpensGoesIntoRagioneSociale) {
    DataDirFixture data;
    data.OpenSession();
    MessageRecorder messages;
    main_window::ClearWindowRegistry();
    app::RegisterAllWindows();
    auto main = std::make_unique<main_window::MDIForm1>();
    main->show();
    for (const auto& [key, window] : {std::pair{"g2", "RCLIENTE"}, std::pair{"h2", "regforn"}}) {
        SCOPED_TRACE(key);
        QApplication::setActiveWindow(main.get());
        main_window::RunMenuKey(QString::fromLatin1(key));
        QWidget* shown = main_window::OpenWindow(QString::fromLatin1(window));
        ASSERT_NE(shown, nullptr);
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // The keys go to whichever widget holds the focus, not to text1 directly, so a wrong
        // opening focus leaves text1 without the name.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Rossi Mario"));
        EXPECT_EQ(shown->findChild<QLineEdit*>(QStringLiteral("text1"))->text(), "Rossi Mario");
        shown->close();
        QApplication::processEvents();
    }
    main_window::ClearWindowRegistry();
}

}  // namespace
