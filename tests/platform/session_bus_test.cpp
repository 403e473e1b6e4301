// Where no session bus can be had, the program names none, so that Qt's accessibility does not
// fork the program to try to start one.
#include "platform/session_bus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SessionBus, TheLaunchersAreTheInstalledOneThenEachFolderOfTheSearchPath) {
    EXPECT_EQ(SessionBusLaunchers("/a:/b", true),
              QStringList({"/usr/bin/dbus-launch", "/a/dbus-launch", "/b/dbus-launch"}));
    // An empty folder of the path is the current one; without a path, the system's default.
    EXPECT_EQ(SessionBusLaunchers(":/a", true),
              QStringList({"/usr/bin/dbus-launch", "./dbus-launch", "/a/dbus-launch"}));
    EXPECT_EQ(SessionBusLaunchers("", false),
              QStringList({"/usr/bin/dbus-launch", "/bin/dbus-launch", "/usr/bin/dbus-launch"}));
}

TEST(SessionBus, AStartIsImpossibleOnlyWithNoBusAnywhereAndNoLauncherToRun) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString runnable = dir.filePath("runnable");
    const QString plain = dir.filePath("plain");
    for (const QString& path : {runnable, plain}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(runnable, QFile::ReadOwner | QFile::ExeOwner));
    const QString missing = dir.filePath("missing");
    const QString folder = dir.path();

    const struct {
        const char* what;
        SessionBusPlaces places;
        bool impossible;
    } cases[] = {
        {"nothing anywhere", {false, false, {missing}}, true},
        {"a launcher that is not executable, or a folder", {false, false, {plain, folder}}, true},
        {"an executable launcher", {false, false, {missing, runnable}}, false},
        {"an address named, even one that fails", {true, false, {missing}}, false},
        {"a bus in the runtime folder", {false, true, {missing}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionBusStartIsImpossible(c.places), c.impossible) << c.what;
}

}  // namespace
}  // namespace platform
