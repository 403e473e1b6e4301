/*
 * Reads a whole small file into memory, or says why it did not. The three public readers differ
 * only in the folder they start from and in whether links are followed; all go through Read, which
 * opens by the shared rule, and ReadOpened, which turns the answer into a SmallFile and closes the
 * descriptor. The limit is enforced on the bytes actually read, not just on the size reported
 * beforehand. FirstLine and Refusal then work on that result alone, without touching the disk.
 */
#include "platform/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "isam/open_rule.h"
#include "platform/control_characters.h"

namespace platform {

// Without a newline the whole content is the line. In "abc\r\n" the newline is at 4 and the "\r"
// at 3 is dropped too, leaving "abc"; a "\r" elsewhere stays.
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
        case Reason::SecondName:
            return QStringLiteral("Il file %1 ha anche un altro nome (un collegamento fisso)")
                       .arg(shown) +
                   QStringLiteral(
                       ": il programma non legge attraverso un collegamento nella cartella dei "
                       "dati");
        case Reason::NotRegular:
            return QStringLiteral("%1 non è un file ordinario e non viene letto").arg(shown);
        case Reason::TooLarge:
            return QStringLiteral(
                       "Il file %1 è più grande di quanto il programma vi scriva e non viene letto")
                .arg(shown);
        // Both share the general sentence below, which adds the system's text for the error when
        // there is a number.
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

// Called only when something was in the way; whatever has no reason of its own here counts as not
// regular.
SmallFile::Reason ReasonOf(isam::FileInTheWay::What what) {
    switch (what) {
        case isam::FileInTheWay::What::Link:
            return SmallFile::Reason::Link;
        case isam::FileInTheWay::What::SecondName:
            return SmallFile::Reason::SecondName;
        case isam::FileInTheWay::What::TooLarge:
            return SmallFile::Reason::TooLarge;
        default:
            return SmallFile::Reason::NotRegular;
    }
}

// The file as the rule opened it (closed here).
SmallFile ReadOpened(const isam::OpenAnswer& opened, qsizetype limit) {
    if (opened.inTheWay != isam::FileInTheWay::What::None)
        return Refused(ReasonOf(opened.inTheWay));
    if (opened.fd < 0) {
        // A missing file, or a path whose folder part is not a folder, is no refusal: a default
        // SmallFile already says Missing.
        if (opened.error == ENOENT || opened.error == ENOTDIR) return SmallFile{};
        return Refused(SmallFile::Reason::Unreadable, opened.error);
    }
    const int fd = opened.fd;
    SmallFile file;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        file = Refused(SmallFile::Reason::Unreadable, errno);
    } else {
        // Room for what fstat said and one byte more, which tells a file that grew since; it
        // grows up to one byte past the limit.
        QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
        qsizetype got = 0;
        int failure = 0;
        for (;;) {
            // The buffer is full but the end has not been seen. With a limit of 4096 and a
            // reported size of 10, it goes from 11 bytes to 22, 44 and so on, at most to 4097. It
            // starts with at least one byte, so doubling always makes room, and read is never
            // asked for zero bytes, which would look like the end of the file.
            if (got == bytes.size()) {
                if (got > limit) break;
                bytes.resize(std::min(limit + 1, 2 * got));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
            if (n == 0) break;
            if (n < 0) {
                // A signal interrupted the read before any byte came; nothing is lost by asking
                // again.
                if (errno == EINTR) continue;
                // Kept at once, since later calls, close among them, may change errno.
                failure = errno;
                break;
            }
            got += n;
        }
        if (failure != 0) {
            file = Refused(SmallFile::Reason::Unreadable, failure);
        } else if (got > limit) {
            // A file of exactly the limit is accepted; one byte more refuses it whole, so a reader
            // never gets a shortened text.
            file = Refused(SmallFile::Reason::TooLarge);
        } else {
            // Cuts off the uninitialised tail, at least the spare byte when the size was as
            // reported.
            bytes.truncate(got);
            file.bytes = std::move(bytes);
            file.outcome = SmallFile::Outcome::Read;
        }
    }
    // The only close, reached by failures and successes alike; a return added after the open would
    // leak the descriptor.
    close(fd);
    return file;
}

// The limit goes to the opening rule as well, which can answer TooLarge before a byte is read.
SmallFile Read(int folder, const std::string& name, qsizetype limit, isam::Links links) {
    return ReadOpened(isam::OpenByRuleLookingAgain(folder, name.c_str(), O_RDONLY, 0, limit, links),
                      limit);
}

}  // namespace

// AT_FDCWD makes a relative path start at the current directory; an absolute one ignores it.
SmallFile ReadSmallFile(const QString& path, qsizetype limit) {
    return Read(AT_FDCWD, QFile::encodeName(path).toStdString(), limit, isam::Links::Followed);
}

SmallFile ReadDataFolderFile(const QString& path, qsizetype limit) {
    return Read(AT_FDCWD, QFile::encodeName(path).toStdString(), limit, isam::Links::Refused);
}

// The folder's descriptor is only borrowed: ReadOpened closes the file's descriptor, not this one.
SmallFile ReadFolderFile(const folder::FolderHandle& folder, const std::string& name, qsizetype limit) {
    return Read(folder.fd(), name, limit, isam::Links::Refused);
}

}  // namespace platform
