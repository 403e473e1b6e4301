#include "core/store/interrupted_restore.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/store/archive_access.h"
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
int Hold(const QString& heldFile, bool create) {
    const int fd = open(QFile::encodeName(heldFile).constData(),
                        O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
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

// Removes the staging folders of restores that ended without removing them; nothing when
// "Temp" is a link, whose folder is not the data folder's.
void RemoveLeftStaging(const QString& folder) {
    if (QFileInfo(folder + QStringLiteral("Temp")).isSymLink()) return;
    const QDir temp(folder + QStringLiteral("Temp"));
    const QStringList staging =
        temp.entryList({kStagingPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& name : staging) {
        const QString path = temp.filePath(name);
        const QString held = path + QLatin1Char('/') + kHeldFile;
        int fd = -1;
        // A folder without its held file was left before the file was made.
        if (QFileInfo(held).exists() || QFileInfo(held).isSymLink()) {
            fd = Hold(held, false);
            if (fd < 0) continue;  // a running restore's
        }
        QDir(path).removeRecursively();
        if (fd >= 0) close(fd);
    }
}

}  // namespace

int CompleteInterruptedRestores(const QString& folder) {
    TellCarriedFiles();
    const int status = isam::CompleteReplacement(QDir(folder).absolutePath().toStdString());
    // A folder that is not whole keeps everything as it lies.
    if (status == isam::kOk) {
        RemoveLeftStaging(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    }
    return status;
}

BadMarker LastBadMarker() {
    const isam::BadMarker bad = isam::LastBadMarker();
    const QString marker = QFile::decodeName(QByteArray::fromStdString(bad.marker));
    QString entry = QFile::decodeName(QByteArray::fromStdString(bad.entry));
    using Fault = isam::BadMarker::Fault;
    switch (bad.fault) {
        case Fault::None: return {};
        case Fault::NotRegular: return {BadMarker::Fault::NotRegular, marker, {}};
        case Fault::TooLarge: return {BadMarker::Fault::TooLarge, marker, {}};
        case Fault::BadEntry: return {BadMarker::Fault::BadEntry, marker, entry};
        case Fault::NewNotRegular:
            entry = QFileInfo(marker).dir().filePath(entry);
            return {BadMarker::Fault::NewNotRegular, marker, entry};
    }
    return {};
}

RestoreStaging::RestoreStaging(const QString& folder) {
    const QString temp = folder + QStringLiteral("Temp");
    if (!platform::MakeDataFolder(temp).written()) return;  // a link, a file, or the disk
    QByteArray name = QFile::encodeName(temp + QLatin1Char('/') + kStagingPrefix + QStringLiteral("XXXXXX"));
    if (mkdtemp(name.data()) == nullptr) return;
    path_ = QFile::decodeName(name) + QLatin1Char('/');
    fd_ = Hold(path_ + kHeldFile, true);
    if (fd_ < 0) QDir(path_).removeRecursively();
}

RestoreStaging::~RestoreStaging() {
    if (!path_.isEmpty()) QDir(path_).removeRecursively();
    if (fd_ >= 0) close(fd_);
}

}  // namespace core::store
