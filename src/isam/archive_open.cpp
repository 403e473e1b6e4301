#include "isam/archive_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "isam/archive.h"
#include "isam/archive_files.h"
#include "isam/beside_open.h"
#include "isam/busy_wait.h"
#include "isam/fault_hook.h"
#include "isam/folder_state.h"
#include "isam/kept_layouts.h"
#include "isam/look_again.h"
#include "isam/open_batch.h"
#include "isam/played_back.h"
#include "isam/record_lock.h"
#include "isam/replacement_marker.h"
#include "isam/replacement_safety.h"
#include "isam/scan_keeper.h"
#include "isam/schema_as_made.h"
#include "isam/stale_journal.h"
#include "isam/status_map.h"
#include "isam/wait_budget.h"
#include "isam/warm_connections.h"

namespace isam::detail {
namespace {

// How many times an archive found missing or unfinished is looked at when its folder changed
// during each look.
constexpr int kLooks = 4;

// One try: kBusy at once while another process holds the archive's open marker.
int OpenNow(const std::string& name, std::unique_ptr<Archive>& archive) {
    const ArchivePaths paths(name);
    struct stat info;
    // A missing archive is answered from stat calls, without touching SQLite and without
    // making its lock file: one for a replacement left unfinished in the folder, finished
    // before anything is read; then, without its database the archive is missing, whatever
    // other files of it are left.
    if (name.empty()) return kMissing;
    ArchiveMeta meta;
    int lockFd = -1;
    int status = HoldClearOfReplacement(name, [&]() -> int {
        int read = ReadKeptMeta(paths.meta, meta);
        // An archive with its layout and its lock file has its open marker taken at once: the
        // stat of its database under the marker, below, answers for a missing one as well.
        // Whatever else stands at the lock file's name is refused (file_in_the_way.h).
        if (read == kOk && OpenBesideStatus(paths.locks, O_RDWR, lockFd) == kFileInTheWay)
            return kFileInTheWay;
        if (lockFd < 0) {
            if (stat(paths.data.c_str(), &info) != 0) return FromErrno(errno);
            // Without its layout file, written last, the archive is one that a create left
            // unfinished - unless its database holds records.
            if (read == kMissing) return HoldsNoRecord(paths.data) ? kMissing : kBadArchive;
            if (read != kOk) return read;
            read = OpenBesideStatus(paths.locks, O_RDWR | O_CREAT, lockFd);
            if (read != kOk) return read;
        }
        BeforeOpenMarker(paths.locks);
        return HoldOpenMarker(lockFd);
    });
    if (status != kOk) {
        if (lockFd >= 0) close(lockFd);
        return status;
    }
    // Under the open marker no rebuild, restore or kill can swap or remove the database: this
    // is the file the connection reads.
    if (stat(paths.data.c_str(), &info) != 0) {
        status = FromErrno(errno);
        close(lockFd);
        return status;
    }
    const FileId file{info.st_dev, info.st_ino};
    std::unique_ptr<Archive> opened = TakeWarm(paths.data, file, meta);
    if (opened) {
        opened->Resume(lockFd);
    } else {
        // The schema judged at the connection's first read, in the transaction that loads it.
        sqlite3* db = nullptr;
        std::uint32_t cookie = 0;
        status = OpenDatabase(paths.data, db, [&](sqlite3* fresh) {
            return SchemaAsMade(fresh, meta, name, &cookie);
        });
        if (status != kOk) {
            close(lockFd);
            return status;
        }
        opened.reset(new Archive(name, file, std::move(meta), db, lockFd));
        opened->SchemaFoundAsMade(cookie);
    }
    // What writers that died left there, settled with their whole batches (a journal that
    // SQLite played back at the connection's first read is gone already: the database is moved
    // on all the same).
    status = SettleLeftWrites(opened->ownConnection(), paths.data, TakePlayedBack(file));
    if (status != kOk) return status;
    // An archive is the program's only as a create of its layout makes it: what another program
    // added there is named, and the archive not used. (The statements that write are prepared
    // at the first write, on the table the schema holds.)
    status = opened->CheckSchema();
    if (status != kOk) return status;
    // An archive of the open batch, opened on a new handle, reads and writes in the batch.
    if (const std::string* schema = BatchSchema(file)) opened->JoinBatch(BatchHost(), *schema);
    archive = std::move(opened);
    return kOk;
}

}  // namespace

int OpenArchive(const std::string& name, std::unique_ptr<Archive>& archive) {
    // One bound for every wait of the open: the folder's replacement, the open marker, the
    // database.
    const WaitBudget waits(BusyWait());
    const std::string folder = FolderOf(name);
    return RetryWhileBusy([&] {
        int status = kOk;
        // An archive found missing or unfinished may be one whose files another workstation's
        // replacement has aside: waited for as that replacement is while its marker stands, and
        // looked at again a few times when the folder changed during this look (a replacement
        // may have begun and ended within it).
        LookAgain(kLooks, [&] {
            FolderState before, after;
            StateOf(folder, before);
            status = OpenNow(name, archive);
            if (status != kMissing && status != kBadArchive) return true;
            if (ReplacementMarker::Stands(name)) {
                status = kBusy;
                return true;
            }
            StateOf(folder, after);
            return after == before;
        });
        return status;
    });
}

}  // namespace isam::detail
