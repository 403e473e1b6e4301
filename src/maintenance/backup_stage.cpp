/*
 * Keeps copied bytes in one nameless temporary file, used as a stack: Append adds at `end_`,
 * Rewind goes back, and Reader gives a view of one stretch. Reads and writes name their offsets
 * and never use the descriptor's own position, so reading does not disturb where the next copy
 * goes.
 */
#include "maintenance/backup_stage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace maintenance {
namespace {

constexpr std::size_t kCopyBytes = 1 << 20;

// An unnamed file of `folder` for this user alone; -1 with errno set when none could be made.
int UnnamedFile(const QByteArray& folder) {
    const int fd = open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only these errors mean that unnamed files are not supported here; others, such as a full
    // disk or a missing folder, are returned at once.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    // A file system without unnamed files: a name made anew (mkstemp opens it exclusively,
    // never through a link) and removed at once.
    QByteArray name = folder + "/vemla-backup-XXXXXX";
    const int named = mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) unlink(name.constData());
    return named;
}

// The system's temporary folder as the environment names it (TMPDIR, else /tmp), whether it
// stands or not.
QString SystemTempFolder() {
    const QString named = qEnvironmentVariable("TMPDIR");
    return QDir::cleanPath(named.isEmpty() ? QStringLiteral("/tmp") : named);
}

}  // namespace

BackupStage::BackupStage() : folder_(SystemTempFolder()) {
    fd_ = UnnamedFile(QFile::encodeName(folder_));
    if (fd_ < 0) error_ = errno;
}

void BackupStage::Rewind(std::uint64_t at) {
    // The truncation only frees room, so its result can be ignored: `end_` moves back anyway and
    // the next Append writes over the old bytes.
    if (fd_ >= 0) (void)!ftruncate(fd_, static_cast<off_t>(at));
    end_ = at;
}

BackupStage::~BackupStage() {
    if (fd_ >= 0) close(fd_);
}

std::optional<std::uint64_t> BackupStage::Append(const platform::ZipByteReader& read,
                                                 std::uint64_t size) {
    if (fd_ < 0) return std::nullopt;
    const std::uint64_t at = end_;
    std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyBytes)));
    for (std::uint64_t done = 0; done < size;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - done));
        std::size_t got = 0;
        if (!read(done, buffer.data(), wanted, got) || got == 0) {
            // A failed or short read is told apart from a failed write by errno 0, so a stale
            // value must not remain.
            errno = 0;
            return std::nullopt;
        }
        for (std::size_t written = 0; written < got;) {
            const ssize_t n = pwrite(fd_, buffer.data() + written, got - written,
                                     static_cast<off_t>(at + done + written));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            written += static_cast<std::size_t>(n);
        }
        done += got;
    }
    // Moved only after the whole copy: a failure midway leaves `end_` as it was, and the next
    // Append starts over the partial bytes.
    end_ = at + size;
    return at;
}

platform::ZipByteReader BackupStage::Reader(std::uint64_t at, std::uint64_t size) const {
    return DescriptorBytes(fd_, at, size);
}

platform::ZipByteReader DescriptorBytes(int fd, std::uint64_t at, std::uint64_t size) {
    // The reader holds just the descriptor's number, so it must not be used once the owner has
    // closed it.
    return [fd, at, size](std::uint64_t offset, void* buffer, std::size_t wanted, std::size_t& got) {
        got = 0;
        if (offset >= size) return true;
        // Cut at the stretch's end, or a read would run on into what was appended next: with size
        // 100, asking for 64 at offset 80 gives 20.
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, size - offset));
        for (;;) {
            const ssize_t n = pread(fd, buffer, count, static_cast<off_t>(at + offset));
            if (n < 0 && errno == EINTR) continue;
            // Zero here means the file ends before the promised size, which is a failure and not a
            // normal end.
            if (n <= 0) return false;
            got = static_cast<std::size_t>(n);
            return true;
        }
    };
}

}  // namespace maintenance
