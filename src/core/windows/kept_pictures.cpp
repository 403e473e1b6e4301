#include "core/windows/kept_pictures.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>
#include <future>

namespace core {

namespace {

QString gFolder;

// A file's identity: its device, node, size and time of change; empty when it cannot be told.
QByteArray FileIdentity(const char* path) {
    struct stat file {};
    if (path == nullptr || stat(path, &file) != 0) return {};
    QByteArray identity;
    for (const long long value :
         {(long long)file.st_dev, (long long)file.st_ino, (long long)file.st_size,
          (long long)file.st_mtim.tv_sec, (long long)file.st_mtim.tv_nsec})
        identity += QByteArray::number(value) + ' ';
    return identity;
}

// The file of Qt's library that draws the pictures: a distribution's update of it may keep
// Qt's version.
QByteArray DrawingLibraryIdentity() {
    Dl_info library{};
    if (dladdr(reinterpret_cast<void*>(&QGuiApplication::platformName), &library) == 0)
        return {};
    return FileIdentity(library.dli_fname);
}

// The write or check under way; made on first use, after Qt's own globals, so that the
// program's end waits for it before they go.
std::future<void>& Pending() {
    static std::future<void> pending;
    return pending;
}

}  // namespace

QString KeptPicturePath(const char* name) {
    QString folder = gFolder;
    if (folder.isEmpty()) {
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
            return {};
        folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (folder.isEmpty()) return {};
    }
    return folder + QLatin1Char('/') + QLatin1String(name);
}

void SetKeptPictureFolder(const QString& folder) { gFolder = folder; }

QByteArray KeptPictureKey(const QByteArray& own) {
    static const QByteArray shared = [] {
        const QByteArray program = FileIdentity("/proc/self/exe");
        const QByteArray library = DrawingLibraryIdentity();
        if (program.isEmpty() || library.isEmpty()) return QByteArray();
        return program + '\n' + QByteArray(qVersion()) + ' ' + library + '\n' +
               QGuiApplication::platformName().toUtf8() + '\n';
    }();
    return shared.isEmpty() ? QByteArray() : shared + own;
}

void KeepPictureLater(std::function<void()> work) {
    WaitForKeptPictures();
    Pending() = std::async(std::launch::async, std::move(work));
    static const bool waitsAtTheEnd = [] {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, WaitForKeptPictures);
        return true;
    }();
    (void)waitsAtTheEnd;
}

void WaitForKeptPictures() {
    if (Pending().valid()) Pending().get();
}

}  // namespace core
