/*
 * Drives the toolkit splash through showing, painting and unloading, with the window itself as the
 * only state, reached through SplashWindow(). Each test shows its own splash and has it gone
 * before the next one begins. Unloading leaves the window to be deleted by a posted event, so the
 * tests deliver those events before they look for a null window.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>

#include "core/windows/splash_screen.h"
#include "core/windows/start_picture.h"

namespace {

// Deferred deletes wait for an event loop, and these tests run none, so they are delivered here by
// hand.
void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(SplashTest, ShownCentredAndUnloadedByTheLoadSequence) {
    core::ShowSplash();
    core::Splash* splash = core::SplashWindow();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(400, 263));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Integer halves: on a 1920 x 1080 screen the corner is (760, 408), the odd 817 losing its
    // half.
    EXPECT_EQ(splash->pos(), QPoint((screen.width() - 400) / 2, (screen.height() - 263) / 2));

    core::UnloadSplash();
    DeleteClosedWindows();
    EXPECT_EQ(core::SplashWindow(), nullptr);
    core::UnloadSplash();  // nothing left to unload
}

// Shown without blocking, the splash is on the screen with its picture when ShowSplash returns:
// painted once, with nothing left for an event loop to do.
TEST(SplashTest, OnTheScreenWithItsPictureOnceShown) {
    core::ShowSplash();
    core::Splash* splash = core::SplashWindow();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->painted());
    const QImage shown = splash->screen()->grabWindow(splash->winId()).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              core::StartPicture().convertToFormat(QImage::Format_RGB32));
    core::UnloadSplash();
    DeleteClosedWindows();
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
