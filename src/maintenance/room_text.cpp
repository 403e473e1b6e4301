/*
 * Turns byte counts, errno values and paths into the pieces of a message about a refused write;
 * the functions share no state.
 */
#include "maintenance/room_text.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <cerrno>
#include <cstring>

#include "platform/data_folder_files.h"

namespace maintenance {

QString RoomText(std::uint64_t bytes) {
    // Rounded up by the remainder, since adding 99999 first could overflow: 1234567890 gives 12345
    // and a rest, so 12346 tenths, shown as "1.234,6 MB".
    const std::uint64_t tenths = bytes / 100000 + (bytes % 100000 != 0 ? 1 : 0);
    return QLocale(QLocale::Italian).toString(static_cast<qulonglong>(tenths / 10)) +
           QStringLiteral(",%1 MB").arg(tenths % 10);
}

FolderFault FolderFaultOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return FolderFault::NoRoom;
        case ENOENT:
        case ENOTDIR:
            return FolderFault::Missing;
        case EACCES:
        case EPERM:
        case EROFS:
            return FolderFault::Unwritable;
        default:
            return FolderFault::Other;
    }
}

QString NotAFolderAt(const QString& path) {
    struct stat standing {};
    // At the folder's name: a "/" after it would make a file there an error of its own.
    const QByteArray name = QFile::encodeName(QDir::cleanPath(path));
    // A stat that fails for whatever reason answers "" just as a folder does, so "" is no proof
    // that a folder stands there.
    if (stat(name.constData(), &standing) != 0 || S_ISDIR(standing.st_mode)) return QString();
    return platform::StandingThere(standing.st_mode & S_IFMT);
}

QString SystemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace maintenance
