// The data files of several archives as they stand at one moment, read as bytes: what a backup
// copies into its zip while other workstations go on working (isam/read_snapshot.h).
//
//   store::ArchiveBytes bytes;
//   if (bytes.Open({dir + "2024ABpc", dir + "2024ABia"}) != isam::kOk) ...
//   bytes.Read(0, offset, buffer, size, got);   // the bytes of 2024ABpc.ISD
//
// Open takes a read lock on every archive at one moment: a save of another workstation is
// wholly before it or waits until the bytes are closed (at most the library's wait, then that
// save is told the archive is in use).
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace isam {
class ReadSnapshot;
}

namespace core::store {

class ArchiveBytes {
public:
    ArchiveBytes();
    ~ArchiveBytes();
    ArchiveBytes(const ArchiveBytes&) = delete;
    ArchiveBytes& operator=(const ArchiveBytes&) = delete;

    // How the archives are held: for reading, or as a writer holds them without writing
    // (isam/read_snapshot.h: another process's batch over one of them waits at its start).
    enum class Hold { Reading, AsWriter };

    // isam::kOk with every archive (its name without extension) held; isam::kBusy when a writer
    // kept one of them past waitMs; isam::kMissing or kBadArchive for one that is not whole
    // (a file that is no database, or whose header states more than the file holds, too).
    int Open(const std::vector<QString>& names, Hold hold = Hold::Reading, int waitMs = 5000);
    // The archive (its name as given to Open) that made the last Open fail; "" after kOk.
    QString FailedArchive() const;
    // The archive that a writer held when Open last answered isam::kBusy; "" otherwise.
    QString BusyArchive() const;
    // Lets every archive go: its bytes are read no more.
    void Close();

    // The size of archive i's database (the size SQLite takes it to be, never more of its
    // file: isam/database_header.h), and its bytes from offset (fewer at the end): true when they
    // were read.
    std::uint64_t Size(std::size_t i) const;
    bool Read(std::size_t i, std::uint64_t offset, void* buffer, std::size_t size, std::size_t& got);

private:
    std::unique_ptr<isam::ReadSnapshot> snapshot_;
};

}  // namespace core::store
