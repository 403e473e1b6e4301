// What an interrupted restore left in a folder is finished or removed, once for every caller:
// when the program opens its data folder, and before every restore. (Every open of an archive
// finishes an interrupted replacement in its folder too: isam/archive_replace.h.)
//
//   core::store::CompleteInterruptedRestores(gDataDir);   // at start-up, before "dataz" opens
//
// The replacement of the archives (isam::CompleteReplacement) is finished, so that the folder
// holds wholly the archives from before or wholly those of the backup, and every staging
// folder of a restore in the folder's "Temp" that no running restore holds is removed with
// its content (links inside are removed, never followed).
//
// A restore stages its files in a RestoreStaging folder, which it holds for its life: a lock
// file inside it, made and locked before the folder takes its name, tells a running
// restore's folder from one a killed restore left. A folder under the making name
// ("ripristino-XXXXXX~") without its lock file is a restore's only while it makes it: one a
// restore killed then left is removed when empty (a folder of that whole shape, never a link,
// removed only empty: platform::RemoveLeftEmptyFolders), and a restore whose making folder
// another workstation's start so removed makes another.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "folder/data_folder.h"
#include "isam/file_in_the_way.h"

namespace core::store {

// isam::kOk, or the status of the replacement's completion, which nothing changed: kBusy while
// another process replaces files there or has one of their archives open past the lock wait
// (core::LockWaitLimit(), which it waits first), kBadMarker when the folder's marker is not
// one a replacement writes (isam::LastBadMarker says what is wrong, and
// core/store/bad_marker_message.h tells it), a disk status. The start stops
// on such an answer; a restore refuses.
int CompleteInterruptedRestores(const QString& folder);

// FOLDER/Temp/ripristino-XXXXXX, made and held by the constructor, emptied and removed by the
// destructor; reached through descriptors, so that a link put at "Temp" or at its own name
// meanwhile leads nothing outside (the library opens the staged archives' files through its
// descriptor too: isam/held_folder.h). It is made as "ripristino-XXXXXX~", its held file made
// (by the one open rule) and locked inside, then renamed to its name. Its name is removed
// only while it still names the folder held.
class RestoreStaging {
public:
    explicit RestoreStaging(const QString& folder);
    ~RestoreStaging();
    RestoreStaging(const RestoreStaging&) = delete;
    RestoreStaging& operator=(const RestoreStaging&) = delete;

    bool valid() const { return fd_ >= 0; }
    // Not valid: what stands at "Temp" in the folder's place (a link, a file, a pipe), when
    // that was why, in the words of platform::DataWrite::FolderInTheWay; else "".
    const QString& tempInTheWay() const { return tempInTheWay_; }
    // Not valid: what stood at the held file's name, when that was why (else the disk).
    const isam::FileInTheWay& inTheWay() const { return inTheWay_; }
    // Not valid: the errno of the call that failed (EMFILE: the limit of open files), 0 when
    // none tells.
    int error() const { return error_; }
    // The staging folder, ending with "/": named through its descriptor
    // ("/proc/self/fd/N/", isam::HeldFolderPath), valid while this object lives.
    const QString& path() const { return path_; }

private:
    folder::FolderHandle temp_;
    folder::FolderHandle staging_;
    std::string name_;
    QString path_;
    int fd_ = -1;
    int error_ = 0;
    QString tempInTheWay_;
    isam::FileInTheWay inTheWay_;
};

namespace testing {

// Calls `made` with a staging folder's making name just after it is made, before its held
// file, until it is set again (empty: none): a test removes it there, as another
// workstation's start may.
void OnStagingFolderMade(std::function<void(const std::string& making)> made);

}  // namespace testing

}  // namespace core::store
