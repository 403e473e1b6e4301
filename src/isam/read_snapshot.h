// One consistent moment of several archives, for a backup that copies their files while
// other workstations go on working.
//
//   isam::ReadSnapshot snapshot;
//   if (snapshot.Open({dir + "2024ABpc", dir + "2024ABia"}) != isam::kOk) ...
//   snapshot.ReadData(0, offset, buffer, size, got);   // the bytes of 2024ABpc.ISD
//
// Open takes a read lock on every archive's database at one moment: a save of another
// process (one batch over several archives included) is either wholly before the snapshot
// or waits until the snapshot is closed (at most isam::BusyWait(), then that save answers
// kBusy). A journal left by a writer that died is rolled back first, so the bytes
// read are those of a whole, committed database. The data file is read through the
// database's own connection: opening and closing another descriptor on it would drop this
// process's locks on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace isam {

class ReadSnapshot {
public:
    ReadSnapshot();
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    // How the archives are held. AsWriter: as a batch takes the archives it writes at its start
    // (a write transaction that writes nothing), so that another process's batch over one of
    // them waits at its own start, before it holds anything of its other archives that a
    // reader would wait for; readers go on. (A database this process may not write is held for
    // reading.)
    enum class Hold { Reading, AsWriter };

    // kOk with every archive locked for reading; kBusy when a writer kept one of them past
    // waitMs; kMissing or kBadArchive for an archive that is not whole (a file that is no
    // database, or whose header states more than the file holds, among them). On failure
    // nothing stays locked, and failedName() tells the archive that failed.
    int Open(const std::vector<std::string>& names, int waitMs = 5000, Hold hold = Hold::Reading);
    // Ends the snapshot (also done by the destructor).
    void Close();
    // The archive (its name as given to Open) that made the last Open fail: the one it could
    // not take; "" after kOk.
    const std::string& failedName() const { return failedName_; }
    // The archive that a writer held when Open last answered kBusy; "" otherwise.
    std::string busyName() const { return busy_ ? failedName_ : std::string(); }

    // The size of archive i's database - the size SQLite takes it to be (database_header.h),
    // never what its file holds beyond - and its bytes from offset (fewer at the end).
    std::uint64_t DataSize(std::size_t i) const;
    int ReadData(std::size_t i, std::uint64_t offset, void* buffer, std::size_t size,
                 std::size_t& got);

private:
    // Starts a read (or a write that writes nothing) on every archive: kOk with all locked, else
    // none locked (kBusy while a writer holds one).
    int LockAll(Hold hold);

    struct Held;
    std::vector<std::unique_ptr<Held>> held_;
    std::vector<std::string> names_;  // of the archives held, in order
    std::string failedName_;
    bool busy_ = false;
};

}  // namespace isam
