#include "maintenance/database_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "folder/data_folder.h"
#include "isam/database_header.h"
#include "isam/open_rule.h"
#include "platform/data_folder_files.h"

namespace maintenance {
namespace {

// The byte at which SQLite takes its file locks, whose page it never writes.
constexpr std::uint64_t kLockBytePage = 0x40000000;

// Whether the file open on `fd` lacks data anywhere within its first `bytes`, but in the page of
// `pageSize` bytes that SQLite never writes.
bool HasHoles(int fd, std::uint64_t bytes, std::uint32_t pageSize) {
    off_t at = 0;
    while (static_cast<std::uint64_t>(at) < bytes) {
        const off_t hole = lseek(fd, at, SEEK_HOLE);
        if (hole < 0 || static_cast<std::uint64_t>(hole) >= bytes) return false;
        off_t data = lseek(fd, hole, SEEK_DATA);
        if (data < 0) {
            // ENXIO: no data after the hole - it runs to the file's end.
            if (errno != ENXIO) return false;
            data = static_cast<off_t>(bytes);
        }
        const auto from = static_cast<std::uint64_t>(hole), to = static_cast<std::uint64_t>(data);
        if (from < kLockBytePage || to > kLockBytePage + pageSize) return true;
        at = data;
    }
    return false;
}

}  // namespace

std::optional<DatabaseFile> LookAtDatabase(const QString& path) {
    const QFileInfo info(path);
    folder::FolderHandle folder;
    if (!platform::ReachFolder(info.path(), false, folder).written()) return std::nullopt;
    const isam::OpenAnswer opened = isam::OpenByRuleLookingAgain(
        folder.fd(), QFile::encodeName(info.fileName()).constData(), O_RDONLY);
    if (opened.fd < 0) return std::nullopt;
    std::optional<DatabaseFile> database;
    struct stat file {};
    isam::DatabaseHeader header;
    if (fstat(opened.fd, &file) == 0 &&
        pread(opened.fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size())) {
        if (const auto stated = header.Bytes(static_cast<std::uint64_t>(file.st_size))) {
            database = DatabaseFile{*stated, header.Counter(),
                                    HasHoles(opened.fd, *stated, header.PageSize())};
        }
    }
    close(opened.fd);
    return database;
}

}  // namespace maintenance
