#include "core/windows/splash_screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(SplashTest, ShownCentredAndUnloadedByTheLoadSequence) {
    core::ShowSplash();
    core::Splash* splash = core::SplashWindow();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(400, 263));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(splash->pos(), QPoint((screen.width() - 400) / 2, (screen.height() - 263) / 2));

    core::UnloadSplash();
    DeleteClosedWindows();
    EXPECT_EQ(core::SplashWindow(), nullptr);
    core::UnloadSplash();  // nothing left to unload
}

TEST(SplashTest, AnyKeyUnloadsIt) {
    core::ShowSplash();
    ASSERT_NE(core::SplashWindow(), nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(core::SplashWindow(), &key);
    DeleteClosedWindows();
    EXPECT_EQ(core::SplashWindow(), nullptr);
}

}  // namespace
