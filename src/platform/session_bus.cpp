#include "platform/session_bus.h"

#include <QFileInfo>
#include <cstdlib>

namespace platform {

namespace {
// Where the bus library on this system is installed to run dbus-launch from, before the search
// path.
constexpr const char* kInstalledLauncher = "/usr/bin/dbus-launch";
// The search path of execvp when PATH is not set.
constexpr const char* kDefaultSearchPath = "/bin:/usr/bin";
// The session bus's address that says "no bus" (the convention GLib's clients honour; the bus
// library takes it as an address it cannot use).
constexpr const char* kNoSessionBus = "disabled:";
}  // namespace

QStringList SessionBusLaunchers(const QString& searchPath, bool searchPathSet) {
    QStringList launchers{QString::fromLatin1(kInstalledLauncher)};
    const QString path = searchPathSet ? searchPath : QString::fromLatin1(kDefaultSearchPath);
    for (const QString& folder : path.split(QLatin1Char(':')))
        launchers << (folder.isEmpty() ? QStringLiteral(".") : folder) +
                         QStringLiteral("/dbus-launch");
    return launchers;
}

bool SessionBusStartIsImpossible(const SessionBusPlaces& places) {
    if (places.addressSet || places.runtimeBusExists) return false;
    for (const QString& launcher : places.launchers) {
        const QFileInfo file(launcher);
        if (file.isFile() && file.isExecutable()) return false;
    }
    return true;
}

void NameNoSessionBusWhenNoneCanStart() {
    SessionBusPlaces places;
    places.addressSet = std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    places.runtimeBusExists =
        runtime && *runtime && QFileInfo::exists(QString::fromLocal8Bit(runtime) + "/bus");
    const char* path = std::getenv("PATH");
    places.launchers = SessionBusLaunchers(QString::fromLocal8Bit(path ? path : ""), path);
    if (SessionBusStartIsImpossible(places)) setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, 0);
}

}  // namespace platform
