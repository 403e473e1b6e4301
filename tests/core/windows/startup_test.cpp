/*
 * Checks the start-up steps against a real event queue and a real folder on disk: the splash
 * around the loading of the main window, the making of the data folders, and the name given to the
 * system. The folder test points the global data folder at a temporary one and reads what the user
 * is told through a message recorder.
 */
#include "core/windows/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/session.h"
#include "core/windows/splash_screen.h"
#include "support/fixtures/message_recorder.h"

namespace {

TEST(StartupTest, MainShowsTheSplashWhileTheMainWindowLoads) {
    // Set inside the load callback and judged after Main returns, so it also stays false if the
    // callback is never run.
    bool splashShownDuringLoad = false;
    core::Main([&] {
        splashShownDuringLoad = core::SplashWindow() && core::SplashWindow()->isVisible();
        core::UnloadSplash();  // as the load sequence does
    });
    EXPECT_TRUE(splashShownDuringLoad);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(core::SplashWindow(), nullptr);
}

TEST(StartupTest, CreateDataFoldersMakesTheThreeFoldersAndSkipsWhatExists) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    core::gDataDir = dir.path() + "/";
    ASSERT_TRUE(QDir(dir.path()).mkdir("Immagini"));
    // A file inside the folder that already exists shows later that the folder was kept with its
    // contents, not made anew.
    QFile marker(dir.path() + "/Immagini/foto.jpg");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // "Temp" is taken by a file: that folder is skipped, told naming it, the others are made.
    QFile temp(dir.path() + "/Temp");
    ASSERT_TRUE(temp.open(QIODevice::WriteOnly));
    temp.close();

    MessageRecorder messages;
    core::CreateDataFolders();
    // The whole list is compared, so the folder that already exists must bring no message of its
    // own.
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{"Al posto della cartella " + dir.path() +
                                   "/Temp c'è un file: il programma non ha scritto nulla. "
                                   "Spostare " + dir.path() +
                                   "/Temp fuori dalla cartella dei dati e riprovare"});
    EXPECT_TRUE(QFileInfo(dir.path() + "/Temp").isFile());
    EXPECT_TRUE(QFileInfo(dir.path() + "/Immagini/foto.jpg").exists());
    EXPECT_TRUE(QFileInfo(dir.path() + "/Spesometro").isDir());

    QFile::remove(dir.path() + "/Temp");
    // Emptied so that only what the second call shows is counted.
    messages.shown.clear();
    core::CreateDataFolders();  // all present or made: nothing shown
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(QFileInfo(dir.path() + "/Temp").isDir());
}

TEST(StartupTest, TheSystemNameIsNeverVista) {
    const QString name = core::GetWindowsVersionName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_NE(name, "Vista");
}

}  // namespace
