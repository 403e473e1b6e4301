#include "core/store/interrupted_restore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <cerrno>

#include "core/store/file_names.h"
#include "isam/archive_replace.h"
#include "isam/isam.h"
#include "platform/data_folder_files.h"

namespace core::store {
namespace {

const QString kStagingPrefix = QStringLiteral("ripristino-");
// The file a running restore holds locked inside its staging folder.
const QString kHeldFile = QStringLiteral(".in-uso");

// Takes the lock on the staging folder's held file: the descriptor, or -1 when the file is
// missing or another process holds it.
int Hold(const folder::FolderHandle& staging, bool create) {
    const int fd = staging.OpenFile(kHeldFile.toStdString(), O_RDWR | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return -1;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Removes the staging folders of restores that ended without removing them, each reached
// through the descriptor of "Temp" (nothing when "Temp" is a link, whose folder is not the
// data folder's) and removed with its content, links inside removed, never followed.
void RemoveLeftStaging(const QString& folder) {
    folder::FolderHandle temp;
    if (!platform::ReachFolder(folder + QStringLiteral("Temp"), false, temp).written()) return;
    const std::string prefix = kStagingPrefix.toStdString();
    for (const std::string& name : temp.Entries()) {
        if (name.rfind(prefix, 0) != 0) continue;
        const folder::FolderHandle staging = temp.Folder(name);
        if (!staging.open()) continue;  // a link or a file of that name: not a staging folder
        int fd = -1;
        // A folder without its held file was left before the file was made.
        struct stat info {};
        if (staging.Stat(kHeldFile.toStdString(), info) == 0) {
            fd = Hold(staging, false);
            if (fd < 0) continue;  // a running restore's
        }
        temp.RemoveTree(name);
        if (fd >= 0) close(fd);
    }
}

// A new staging folder's name: the prefix and six random letters or digits.
std::string NewStagingName() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = kStagingPrefix.toStdString();
    for (int i = 0; i < 6; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return name;
}

}  // namespace

int CompleteInterruptedRestores(const QString& folder) {
    TellFileNames();
    const int status = isam::CompleteReplacement(QDir(folder).absolutePath().toStdString());
    // A folder that is not whole keeps everything as it lies.
    if (status == isam::kOk) {
        RemoveLeftStaging(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    }
    return status;
}

RestoreStaging::RestoreStaging(const QString& folder) {
    folder::FolderHandle temp;
    if (!platform::ReachFolder(folder + QStringLiteral("Temp"), true, temp).written())
        return;  // a link, a file, or the disk
    for (int attempt = 0; attempt < 100 && name_.empty(); ++attempt) {
        const std::string name = NewStagingName();
        const int error = temp.MakeFolder(name, 0700);
        if (error == 0) name_ = name;
        else if (error != EEXIST) return;
    }
    if (name_.empty()) return;
    staging_ = temp.Folder(name_);
    temp_ = std::move(temp);
    // The staging folder is named through its own descriptor, so that every path-based
    // reader and writer of the restore reaches this folder, whatever is put at the name
    // "Temp" (or at the staging folder's name) meanwhile.
    if (staging_.open()) {
        path_ = QStringLiteral("/proc/self/fd/%1/").arg(staging_.fd());
        fd_ = Hold(staging_, true);
    }
    if (fd_ < 0) {
        temp_.RemoveTree(name_);
        path_.clear();
    }
}

RestoreStaging::~RestoreStaging() {
    if (!name_.empty() && temp_.open()) temp_.RemoveTree(name_);
    if (fd_ >= 0) close(fd_);
}

}  // namespace core::store
