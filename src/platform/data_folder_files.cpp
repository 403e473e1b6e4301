#include "platform/data_folder_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

DataWrite Answer(DataWrite::Outcome outcome, const QString& path, bool folder = false,
                 int error = 0) {
    return {outcome, path, folder,
            error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString()};
}

// The answer to an open or a creation that failed with `error`.
DataWrite FromErrno(int error, const QString& path, bool folder = false) {
    if (error == ELOOP) return Answer(DataWrite::Outcome::Link, path, folder);
    if (error == EISDIR || error == ENXIO || error == ENOTDIR)
        return Answer(DataWrite::Outcome::NotRegular, path, folder);
    return Answer(DataWrite::Outcome::Failed, path, folder, error);
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += n;
    }
    return true;
}

// `path` without the slashes that end it, which would make lstat follow a link.
QByteArray EncodedName(const QString& path) {
    QByteArray name = QFile::encodeName(path);
    while (name.size() > 1 && name.endsWith('/')) name.chop(1);
    return name;
}

}  // namespace

QString DataWrite::Refusal() const {
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(path));  // no ending "/"
    switch (outcome) {
        case Outcome::Written:
            return QString();
        case Outcome::Link:
            return (folder ? QStringLiteral("La cartella %1 è un collegamento")
                           : QStringLiteral("Il file %1 è un collegamento"))
                       .arg(shown) +
                   QStringLiteral(
                       ": il programma non scrive attraverso un collegamento nella "
                       "cartella dei dati");
        case Outcome::NotRegular:
            return folder ? QStringLiteral("%1 non è una cartella").arg(shown)
                          : QStringLiteral("%1 non è un file ordinario e non viene scritto")
                                .arg(shown);
        case Outcome::Failed:
            if (folder) return QStringLiteral("Impossibile creare la cartella %1").arg(shown);
            return QStringLiteral("Impossibile scrivere il file %1").arg(shown) +
                   (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
    }
    return QString();
}

DataWrite OpenDataFile(QFile& file, const QString& path, bool append) {
    // Not blocking: a pipe without a reader refuses the open instead of waiting for one.
    const int fd = open(EncodedName(path).constData(),
                        O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                            (append ? O_APPEND : 0),
                        0666);
    if (fd < 0) return FromErrno(errno, path);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Answer(DataWrite::Outcome::NotRegular, path);
    }
    // Emptied only once it is known to be a regular file.
    if ((!append && ftruncate(fd, 0) != 0) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        close(fd);
        return Answer(DataWrite::Outcome::Failed, path, false, error);
    }
    file.setFileName(path);
    const QIODevice::OpenMode mode =
        append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly;
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return Answer(DataWrite::Outcome::Failed, path);
    }
    return Answer(DataWrite::Outcome::Written, path);
}

DataWrite AppendDataFile(const QString& path, const QByteArray& bytes) {
    QFile file;
    DataWrite done = OpenDataFile(file, path, true);
    if (done.written() && (file.write(bytes) != bytes.size() || !file.flush())) {
        done = Answer(DataWrite::Outcome::Failed, path);
        done.error = file.errorString();
    }
    return done;
}

DataWrite ReplaceDataFile(const QString& path, const QByteArray& bytes) {
    const QByteArray name = EncodedName(path);
    struct stat info {};
    const bool exists = lstat(name.constData(), &info) == 0;
    if (exists && S_ISLNK(info.st_mode)) return Answer(DataWrite::Outcome::Link, path);
    if (exists && !S_ISREG(info.st_mode)) return Answer(DataWrite::Outcome::NotRegular, path);
    // A new name beside the file that nothing else holds (O_EXCL never follows a link).
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + "~";
        fd = open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return FromErrno(errno, path);
    // The file keeps the permissions it had, for the other users of the folder.
    bool written =
        (!exists || fchmod(fd, info.st_mode & 07777) == 0) && WriteAll(fd, bytes) && fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    // The rename replaces whatever holds the name by then, a link included, and follows none.
    if (written && rename(temp.constData(), name.constData()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(temp.constData());
        return FromErrno(error, path);
    }
    return Answer(DataWrite::Outcome::Written, path);
}

DataWrite MakeDataFolder(const QString& path) {
    const QByteArray name = EncodedName(path);
    struct stat info {};
    if (lstat(name.constData(), &info) != 0) {
        if (errno != ENOENT) return FromErrno(errno, path, true);
        QDir().mkpath(path);
        if (lstat(name.constData(), &info) != 0) return FromErrno(errno, path, true);
    }
    if (S_ISLNK(info.st_mode)) return Answer(DataWrite::Outcome::Link, path, true);
    if (!S_ISDIR(info.st_mode)) return Answer(DataWrite::Outcome::NotRegular, path, true);
    return Answer(DataWrite::Outcome::Written, path, true);
}

}  // namespace platform
