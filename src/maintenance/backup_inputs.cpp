#include "maintenance/backup_inputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <optional>

#include "isam/archive_names.h"
#include "isam/isam.h"
#include "isam/open_rule.h"
#include "maintenance/backup_items.h"
#include "maintenance/backup_stage.h"
#include "maintenance/database_file.h"
#include "maintenance/open_files_limit.h"
#include "platform/data_folder_files.h"
#include "platform/small_file.h"

namespace maintenance {
namespace {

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

// Whether the file is an archive's database, read from the snapshot (at the size its header
// states), never through a descriptor of its own.
bool ReadFromSnapshot(const QString& file) {
    return KindOfBackupFile(QFileInfo(file).fileName()) == BackupFile::ArchiveData;
}

// The most bytes the program writes into a backup's file of this name (backup_items.h).
long long MostBytesOfFile(const QString& fileName) { return MostBytesOf(KindOfBackupFile(fileName)); }

// A file read whole when it is opened: a layout file, a lock file, a last-backup date.
bool ReadWhole(const QString& fileName) {
    const BackupFile kind = KindOfBackupFile(fileName);
    return kind != BackupFile::ArchiveData && kind != BackupFile::ActivityLog;
}

// The answer for an open that failed with `error`.
BackupInputs::Opened OpenFailed(int error, const QString& file) {
    const bool tooMany = OpenFilesLimitMet(error);
    return {tooMany ? BackupInputs::Answer::TooManyFiles : BackupInputs::Answer::Unreadable, {}, file};
}

// Opens `file` (in `folder`, reached for its path) by the open rule, within the most bytes of
// its kind: the descriptor, or why not in `refusal`.
int OpenInput(const QString& file, folder::FolderHandle& folder, QString& reached,
              BackupInputs::Opened& refusal) {
    const QFileInfo info(file);
    if (info.path() != reached) {
        const platform::DataWrite way = platform::ReachFolder(info.path(), false, folder);
        if (!way.written()) {
            refusal = OpenFailed(folder.error(), file);
            return -1;
        }
        reached = info.path();
    }
    const isam::OpenAnswer opened = isam::OpenByRuleLookingAgain(
        folder.fd(), QFile::encodeName(info.fileName()).constData(), O_RDONLY, 0,
        MostBytesOfFile(info.fileName()));
    if (opened.inTheWay != isam::FileInTheWay::What::None)
        refusal = {BackupInputs::Answer::InTheWay,
                   {opened.inTheWay, QFile::encodeName(file).toStdString()}, {}};
    else if (opened.fd < 0)
        refusal = OpenFailed(opened.error, file);
    return opened.fd;
}

// Copies the input's bytes into the stage and reads them from there: Open, or why not - the
// file unreadable, or the stage unwritable (its folder named, with the errno).
BackupInputs::Opened Staged(BackupStage& stage, platform::ZipInput& input, const QString& file) {
    const std::optional<std::uint64_t> at = stage.Append(input.reader, input.size);
    if (!at) {
        if (errno == 0) return {BackupInputs::Answer::Unreadable, {}, file};
        return {BackupInputs::Answer::Unstaged, {}, stage.folder(), errno};
    }
    input.reader = stage.Reader(*at, input.size);
    return {};
}

}  // namespace

BackupInputs::~BackupInputs() {
    for (const int fd : descriptors_) close(fd);
}

BackupInputs::Opened BackupInputs::Open(const QStringList& files, BackupStage* stage,
                                        core::store::ArchiveBytes::Hold hold) {
    std::vector<QString> archives;
    std::vector<bool> fromSnapshot;
    for (const QString& file : files) {
        fromSnapshot.push_back(ReadFromSnapshot(file));
        if (fromSnapshot.back()) archives.push_back(file.chopped(4));
    }
    const int status = snapshot_.Open(archives, hold);
    if (status == isam::kBusy) return {Answer::ArchiveInUse, {}, snapshot_.BusyArchive()};
    if (status == isam::kFileInTheWay) return {Answer::InTheWay, isam::LastFileInTheWay(), {}};
    if (status == isam::kTooManyFiles) return {Answer::TooManyFiles, {}, {}};
    // An archive's database the snapshot cannot take is named by its file.
    if (status != isam::kOk) {
        const QString data = snapshot_.FailedArchive() + QLatin1String(isam::kDataEnding);
        return {Answer::Unreadable, {}, data};
    }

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
            if (stage != nullptr) {
                if (const Opened refusal = Staged(*stage, input, file); refusal.answer != Answer::Open)
                    return refusal;
            }
            continue;
        }
        Opened refusal;
        const int fd = OpenInput(file, folder, reached, refusal);
        if (fd < 0) return refusal;
        descriptors_.push_back(fd);
        struct stat checked {};
        if (fstat(fd, &checked) != 0) return {Answer::Unreadable, {}, file};
        input.size = static_cast<std::uint64_t>(checked.st_size);
        input.modified = checked.st_mtime;
        input.reader = DescriptorBytes(fd, 0, input.size);
        // A small file is read whole now and its descriptor given back, so that a group of
        // archives holds one descriptor for each archive, not three; with a stage, an activity
        // log is copied there and its descriptor given back too.
        if (stage != nullptr && !ReadWhole(info.fileName())) {
            const Opened refusal = Staged(*stage, input, file);
            close(descriptors_.back());
            descriptors_.pop_back();
            if (refusal.answer != Answer::Open) return refusal;
        } else if (ReadWhole(info.fileName())) {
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

BackupInputs::Opened BackupInputs::Judge(const QStringList& files) {
    folder::FolderHandle folder;
    QString reached;
    for (const QString& file : files) {
        Opened refusal;
        const int fd = OpenInput(file, folder, reached, refusal);
        if (fd < 0) return refusal;
        close(fd);
        if (!ReadFromSnapshot(file)) continue;
        // Never copied as the zeros of a size its file does not hold.
        if (const std::optional<DatabaseFile> database = LookAtDatabase(file);
            database && database->holes)
            return {Answer::Sparse, {}, file, 0, database->statedBytes};
    }
    return {};
}

}  // namespace maintenance
