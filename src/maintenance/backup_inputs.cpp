#include "maintenance/backup_inputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "isam/isam.h"
#include "isam/open_rule.h"
#include "maintenance/backup_items.h"
#include "platform/data_folder_files.h"
#include "platform/small_file.h"

namespace maintenance {
namespace {

// The bytes of the file open on `fd`, as they were when it was checked (`size`): a file that
// grew since is read to that size, one that shrank is a read failure.
platform::ZipByteReader DescriptorReader(int fd, std::uint64_t size) {
    return [fd, size](std::uint64_t offset, void* buffer, std::size_t wanted, std::size_t& got) {
        got = 0;
        if (offset >= size) return true;
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, size - offset));
        for (;;) {
            const ssize_t n = pread(fd, buffer, count, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            got = static_cast<std::size_t>(n);
            return true;
        }
    };
}

// The bytes `bytes`, read whole when their file was opened.
platform::ZipByteReader MemoryReader(const std::string& bytes) {
    return [&bytes](std::uint64_t offset, void* buffer, std::size_t wanted, std::size_t& got) {
        got = offset >= bytes.size()
                  ? 0
                  : std::min<std::size_t>(wanted, bytes.size() - static_cast<std::size_t>(offset));
        if (got > 0) bytes.copy(static_cast<char*>(buffer), got, static_cast<std::size_t>(offset));
        return true;
    };
}

// Whether the file is an archive's database read from the snapshot: one with its layout file.
bool ReadFromSnapshot(const QString& file) {
    return file.endsWith(QLatin1String(".ISD")) && QFile::exists(file.chopped(4) + ".ISM");
}

// The most bytes the program writes into a backup's file of this name: a layout file's and a
// lock file's as the indexed-file library writes them, a last-backup date's as the exit
// reminder reads it; -1 for a database or an activity log, which grow with the books.
long long MostBytesOf(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".ISM"))) return isam::kMaxMetaSize;
    if (fileName.endsWith(QLatin1String(".ISF"))) return isam::kMaxLockFileSize;
    if (KindOfBackupFile(fileName) == BackupFile::LastBackupDate) return platform::kSmallFileLimit;
    return -1;
}

}  // namespace

BackupInputs::~BackupInputs() {
    for (const int fd : descriptors_) close(fd);
}

BackupInputs::Opened BackupInputs::Open(const QStringList& files) {
    std::vector<QString> archives;
    std::vector<bool> fromSnapshot;
    for (const QString& file : files) {
        fromSnapshot.push_back(ReadFromSnapshot(file));
        if (fromSnapshot.back()) archives.push_back(file.chopped(4));
    }
    const int status = snapshot_.Open(archives);
    if (status == isam::kBusy) return {Answer::ArchiveInUse, {}, {}};
    if (status == isam::kFileInTheWay) return {Answer::InTheWay, isam::LastFileInTheWay(), {}};
    if (status != isam::kOk) return {Answer::Unreadable, {}, {}};

    std::vector<platform::ZipInput> inputs;
    inputs.reserve(static_cast<std::size_t>(files.size()));
    std::size_t archive = 0;
    folder::FolderHandle folder;
    QString reached;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& file = files[i];
        platform::ZipInput& input = inputs.emplace_back();
        input.entryName = EntryNameOf(file).toStdString();
        const QFileInfo info(file);
        if (fromSnapshot[static_cast<std::size_t>(i)]) {
            input.size = snapshot_.Size(archive);
            input.modified = info.lastModified().toSecsSinceEpoch();
            input.reader = [this, archive](std::uint64_t offset, void* buffer, std::size_t size,
                                           std::size_t& got) {
                return snapshot_.Read(archive, offset, buffer, size, got);
            };
            ++archive;
            continue;
        }
        if (info.path() != reached) {
            if (!platform::ReachFolder(info.path(), false, folder).written())
                return {Answer::Unreadable, {}, file};
            reached = info.path();
        }
        const isam::OpenAnswer opened = isam::OpenByRuleLookingAgain(
            folder.fd(), QFile::encodeName(info.fileName()).constData(), O_RDONLY, 0,
            MostBytesOf(info.fileName()));
        if (opened.inTheWay != isam::FileInTheWay::What::None)
            return {Answer::InTheWay, {opened.inTheWay, QFile::encodeName(file).toStdString()}, {}};
        if (opened.fd < 0) return {Answer::Unreadable, {}, file};
        descriptors_.push_back(opened.fd);
        struct stat checked {};
        if (fstat(opened.fd, &checked) != 0) return {Answer::Unreadable, {}, file};
        input.size = static_cast<std::uint64_t>(checked.st_size);
        input.modified = checked.st_mtime;
        input.reader = DescriptorReader(opened.fd, input.size);
        // A small file is read whole now and its descriptor given back, so that a backup of
        // the whole folder holds one descriptor for each archive, not three.
        if (MostBytesOf(info.fileName()) >= 0) {
            std::string& bytes = small_.emplace_back(input.size, '\0');
            std::size_t got = 0;
            if (!input.reader(0, bytes.data(), bytes.size(), got) || got != bytes.size())
                return {Answer::Unreadable, {}, file};
            close(descriptors_.back());
            descriptors_.pop_back();
            input.reader = MemoryReader(bytes);
        }
    }
    inputs_ = std::move(inputs);
    return {};
}

}  // namespace maintenance
