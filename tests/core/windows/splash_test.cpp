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

// Counts the paintings of the splash, watching the whole application.
class SplashPaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<core::Splash*>(watched)) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

TEST(SplashTest, WorkGivenToTheShowRunsWithTheSplashUpAndItIsPaintedAfterIt) {
    SplashPaintCounter counter;
    qApp->installEventFilter(&counter);
    bool shownMeanwhile = false;
    int paintsMeanwhile = -1;
    core::ShowSplash([&] {
        shownMeanwhile = core::SplashWindow() && core::SplashWindow()->isVisible();
        paintsMeanwhile = counter.paints;
    });
    const int paintsShown = counter.paints;
    qApp->removeEventFilter(&counter);
    EXPECT_TRUE(shownMeanwhile);
    // Painted after the work, before the show returned (a platform that exposes a window as it
    // is shown may have painted it once already).
    EXPECT_GT(paintsShown, paintsMeanwhile);

    core::UnloadSplash();
    DeleteClosedWindows();
    EXPECT_EQ(core::SplashWindow(), nullptr);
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
