#include "platform/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/control_characters.h"

namespace platform {

QString SmallFile::FirstLine() const {
    qsizetype end = bytes.indexOf('\n');
    if (end < 0) end = bytes.size();
    if (end > 0 && bytes[end - 1] == '\r') --end;
    return QString::fromUtf8(bytes.left(end));
}

QString SmallFile::Refusal(const QString& path) const {
    if (!refused()) return QString();
    const QString shown = ReadableName(path);
    switch (reason) {
        case Reason::Link:
            return QStringLiteral("Il file %1 è un collegamento").arg(shown) +
                   QStringLiteral(
                       ": il programma non legge attraverso un collegamento nella cartella dei "
                       "dati");
        case Reason::NotRegular:
            return QStringLiteral("%1 non è un file ordinario e non viene letto").arg(shown);
        case Reason::TooLarge:
            return QStringLiteral(
                       "Il file %1 è più grande di quanto il programma vi scriva e non viene letto")
                .arg(shown);
        case Reason::None:
        case Reason::Unreadable:
            break;
    }
    return QStringLiteral("Impossibile leggere il file %1").arg(shown) +
           (error != 0 ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error))
                       : QString());
}

namespace {

SmallFile Refused(SmallFile::Reason reason, int error = 0) {
    SmallFile file;
    file.outcome = SmallFile::Outcome::Refused;
    file.reason = reason;
    file.error = error;
    return file;
}

// The file open on `fd` (closed here), or -1 with errno from its open.
SmallFile ReadOpened(int fd, qsizetype limit) {
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return SmallFile{};
        if (error == ELOOP) return Refused(SmallFile::Reason::Link);
        if (error == ENXIO || error == EISDIR) return Refused(SmallFile::Reason::NotRegular);
        return Refused(SmallFile::Reason::Unreadable, error);
    }
    SmallFile file;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        file = Refused(SmallFile::Reason::Unreadable, errno);
    } else if (!S_ISREG(info.st_mode)) {
        file = Refused(SmallFile::Reason::NotRegular);
    } else if (info.st_size > limit) {
        file = Refused(SmallFile::Reason::TooLarge);
    } else {
        // Room for what fstat said and one byte more, which tells a file that grew since; it
        // grows up to one byte past the limit.
        QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
        qsizetype got = 0;
        int failure = 0;
        for (;;) {
            if (got == bytes.size()) {
                if (got > limit) break;
                bytes.resize(std::min(limit + 1, 2 * got));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                failure = errno;
                break;
            }
            got += n;
        }
        if (failure != 0) {
            file = Refused(SmallFile::Reason::Unreadable, failure);
        } else if (got > limit) {
            file = Refused(SmallFile::Reason::TooLarge);
        } else {
            bytes.truncate(got);
            file.bytes = std::move(bytes);
            file.outcome = SmallFile::Outcome::Read;
        }
    }
    close(fd);
    return file;
}

// Not blocking: opening a pipe that no one writes answers at once instead of waiting.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

SmallFile ReadFile(const QString& path, qsizetype limit, int flags) {
    return ReadOpened(open(QFile::encodeName(path).constData(), kReadFlags | flags), limit);
}

}  // namespace

SmallFile ReadSmallFile(const QString& path, qsizetype limit) { return ReadFile(path, limit, 0); }

SmallFile ReadDataFolderFile(const QString& path, qsizetype limit) {
    return ReadFile(path, limit, O_NOFOLLOW);
}

SmallFile ReadFolderFile(const FolderHandle& folder, const std::string& name, qsizetype limit) {
    return ReadOpened(folder.OpenFile(name, kReadFlags), limit);
}

}  // namespace platform
