// The bytes of a company's databases and activity logs copied at the company's moment, while
// the backup holds its archives, and read back from here as the backup judges them and the zip
// comes to them (grouped_inputs.h): the moment of a company's archives and years is held only as
// long as one copy of them lasts, not while they are judged and compressed. An unnamed file of
// the system's temporary folder (O_TMPFILE where the file system has it, else a name made anew
// and removed at once), readable by this user alone, gone with the object - and with the process,
// however it ends. It holds one company at a time: going back gives the disk back what was
// appended after.
//
//   BackupStage stage;
//   const std::optional<std::uint64_t> at = stage.Append(snapshotReader, size);
//   input.reader = stage.Reader(*at, size);
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/zip_file.h"

namespace maintenance {

class BackupStage {
public:
    BackupStage();
    ~BackupStage();
    BackupStage(const BackupStage&) = delete;
    BackupStage& operator=(const BackupStage&) = delete;

    // The folder of the file: the system's temporary folder.
    const QString& folder() const { return folder_; }
    // Whether the file was made; else the errno of its failure.
    bool valid() const { return fd_ >= 0; }
    int error() const { return error_; }

    // Copies `size` bytes that `read` gives (from offset 0) to the end of the stage: their offset
    // in it, or none when they could not be read or written (errno set, 0 for a short read).
    std::optional<std::uint64_t> Append(const platform::ZipByteReader& read, std::uint64_t size);
    // Reads the `size` bytes appended at `at`, as the zip asks for them.
    platform::ZipByteReader Reader(std::uint64_t at, std::uint64_t size) const;
    // Where the next bytes appended go, and going back there: what was appended after `at` is
    // given back to the disk, and written over by what is appended next.
    std::uint64_t end() const { return end_; }
    void Rewind(std::uint64_t at);

private:
    QString folder_;
    int fd_ = -1;
    int error_ = 0;
    std::uint64_t end_ = 0;
};

// The `size` bytes of the file open on `fd` from `at` on, as they are when the zip reads them: a
// file that grew is read to that size, one that shrank is a read failure.
platform::ZipByteReader DescriptorBytes(int fd, std::uint64_t at, std::uint64_t size);

}  // namespace maintenance
