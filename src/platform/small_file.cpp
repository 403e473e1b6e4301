#include "platform/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace platform {

QString SmallFile::FirstLine() const {
    qsizetype end = bytes.indexOf('\n');
    if (end < 0) end = bytes.size();
    if (end > 0 && bytes[end - 1] == '\r') --end;
    return QString::fromUtf8(bytes.left(end));
}

namespace {

SmallFile ReadFile(const QString& path, qsizetype limit, int flags) {
    SmallFile file;
    // Not blocking: opening a pipe that no one writes answers at once instead of waiting.
    const int fd = open(QFile::encodeName(path).constData(),
                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
    if (fd < 0) {
        file.outcome = errno == ENOENT || errno == ENOTDIR ? SmallFile::Outcome::Missing
                                                            : SmallFile::Outcome::Refused;
        return file;
    }
    file.outcome = SmallFile::Outcome::Refused;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= limit) {
        // One byte past the limit tells a file that grew since fstat.
        QByteArray bytes(limit + 1, Qt::Uninitialized);
        qsizetype got = 0;
        bool failed = false;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                failed = true;
                break;
            }
            got += n;
        }
        if (!failed && got <= limit) {
            bytes.truncate(got);
            file.bytes = std::move(bytes);
            file.outcome = SmallFile::Outcome::Read;
        }
    }
    close(fd);
    return file;
}

}  // namespace

SmallFile ReadSmallFile(const QString& path, qsizetype limit) { return ReadFile(path, limit, 0); }

SmallFile ReadDataFolderFile(const QString& path, qsizetype limit) {
    return ReadFile(path, limit, O_NOFOLLOW);
}

}  // namespace platform
