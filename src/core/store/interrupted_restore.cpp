#include "core/store/interrupted_restore.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <cerrno>

#include "core/store/file_names.h"
#include "isam/archive_replace.h"
#include "isam/held_folder.h"
#include "isam/isam.h"
#include "isam/open_rule.h"
#include "platform/data_folder_files.h"
#include "platform/left_temporaries.h"

namespace core::store {
namespace {

const QString kStagingPrefix = QStringLiteral("ripristino-");
// The file a running restore holds locked inside its staging folder.
const QString kHeldFile = QStringLiteral(".in-uso");

// The name a staging folder has while its restore makes it, before its held file is locked.
std::string MakingName(const std::string& name) { return name + "~"; }

// The random letters or digits of a staging folder's name, after the prefix.
constexpr int kStagingLetters = 6;

// Takes the lock on the staging folder's held file, opened by the one open rule (made when
// `create`, and then only where nothing stood): the descriptor, or -1 when the file is missing,
// something else stands at its name (`inTheWay`), or another process holds it (`error`: the
// errno of the call that failed).
int Hold(const folder::FolderHandle& staging, bool create, isam::FileInTheWay* inTheWay = nullptr,
         int* error = nullptr) {
    const std::string held = kHeldFile.toStdString();
    const isam::OpenAnswer opened = isam::OpenByRule(
        staging.fd(), held.c_str(), O_RDWR | (create ? O_CREAT | O_EXCL : 0), 0600,
        isam::kMaxLockFileSize);
    if (opened.inTheWay != isam::FileInTheWay::What::None && inTheWay != nullptr)
        *inTheWay = {opened.inTheWay, staging.PathOf(held)};
    if (opened.fd < 0) {
        if (error != nullptr) *error = opened.error;
        return -1;
    }
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    if (fcntl(opened.fd, F_OFD_SETLK, &lock) != 0) {
        if (error != nullptr) *error = errno;
        close(opened.fd);
        return -1;
    }
    return opened.fd;
}

std::function<void(const std::string&)>& StagingMadeHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// Removes the staging folders of restores that ended without removing them, each reached
// through the descriptor of "Temp" (nothing when "Temp" is a link, whose folder is not the
// data folder's) and removed with its content, links inside removed, never followed. A
// staging folder is one only while its held file is locked from its birth: a folder still
// being made (its making name, without its held file yet) is another restore's, and is left.
void RemoveLeftStaging(const QString& folder) {
    folder::FolderHandle temp;
    if (!platform::ReachFolder(folder + QStringLiteral("Temp"), false, temp).written()) return;
    const std::string prefix = kStagingPrefix.toStdString();
    // Being made and still empty: a restore killed before it made its held file left it (one
    // being made on another workstation, removed so, is made again there).
    platform::RemoveLeftEmptyFolders(temp, {prefix, kStagingLetters, kStagingLetters, "~"});
    for (const std::string& name : temp.Entries()) {
        if (name.rfind(prefix, 0) != 0) continue;
        const folder::FolderHandle staging = temp.Folder(name);
        if (!staging.open()) continue;  // a link or a file of that name: not a staging folder
        int fd = -1;
        struct stat info {};
        if (staging.Stat(kHeldFile.toStdString(), info) == 0) {
            fd = Hold(staging, false);
            if (fd < 0) continue;  // a running restore's, or not a file of ours
        } else if (name.back() == '~') {
            continue;  // being made
        }
        temp.RemoveTree(name);
        if (fd >= 0) close(fd);
    }
}

// A new staging folder's name: the prefix and six random letters or digits.
std::string NewStagingName() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = kStagingPrefix.toStdString();
    for (int i = 0; i < kStagingLetters; ++i)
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
    const platform::DataWrite reached = platform::ReachFolder(folder + QStringLiteral("Temp"), true, temp);
    if (!reached.written()) {
        error_ = temp.error();
        tempInTheWay_ = reached.FolderInTheWay();
        return;  // a link, a file, or the disk
    }
    // The folder is made under its making name and its held file made and locked inside it
    // before it takes its name, so that no other workstation's start ever finds it unheld.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = NewStagingName();
        const std::string making = MakingName(name);
        const int made = temp.MakeFolder(making, 0700);
        if (made == EEXIST) continue;
        if (made != 0) {
            error_ = made;
            return;
        }
        if (StagingMadeHook()) StagingMadeHook()(making);
        folder::FolderHandle staging = temp.Folder(making);
        error_ = staging.open() ? 0 : staging.error();
        const int fd = staging.open() ? Hold(staging, true, &inTheWay_, &error_) : -1;
        // Removed while still empty by another workstation's start (RemoveLeftStaging): made
        // again under a new name.
        if (fd < 0 && error_ == ENOENT && inTheWay_.what == isam::FileInTheWay::What::None)
            continue;
        if (fd >= 0 &&
            renameat2(temp.fd(), making.c_str(), temp.fd(), name.c_str(), RENAME_NOREPLACE) != 0) {
            error_ = errno;
            close(fd);
        } else if (fd >= 0) {
            name_ = name;
            fd_ = fd;
            staging_ = std::move(staging);
            temp_ = std::move(temp);
            // The staging folder is named through its own descriptor, so that every
            // path-based reader and writer of the restore - SQLite's opens of the staged
            // archives' databases and journals among them (isam/held_folder.h) - reaches this
            // folder, whatever is put at the name "Temp" (or at the staging folder's name)
            // meanwhile.
            path_ = QString::fromStdString(isam::HeldFolderPath(staging_.fd()));
            return;
        }
        temp.RemoveTree(making);
        return;
    }
}

RestoreStaging::~RestoreStaging() {
    // Emptied through its descriptor; its name removed only while it still names this folder:
    // a folder or a link that another user of the data folder put at the name meanwhile is
    // left as it stands.
    if (!name_.empty() && staging_.open()) {
        staging_.RemoveContent();
        if (temp_.Names(name_, staging_)) temp_.RemoveFolder(name_);
    }
    if (fd_ >= 0) close(fd_);
}

namespace testing {

void OnStagingFolderMade(std::function<void(const std::string& making)> made) {
    StagingMadeHook() = std::move(made);
}

}  // namespace testing

}  // namespace core::store
