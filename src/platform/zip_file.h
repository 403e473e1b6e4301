// The zip files of the backups, over libzip: writing one whole or not at all, and reading
// one back entry by entry.
//
//   std::vector<platform::ZipInput> inputs = {{"srv/dati/2024ABpc.ISM", reader, size, modified}};
//   platform::ZipOutcome outcome = platform::WriteZip("/media/usb/Backup.zip", inputs, progress);
//
// Every input is read through its reader: the zip layer opens no file by name, so what the
// caller checked and opened is what is stored.
//
// A zip is written under a temporary name beside its target ("NAME.zip.part~", which libzip
// writes through a temporary of its own, "NAME.zip.part~.XXXXXX"), then opened again and
// every entry read back (its CRC checked, the count compared) and judged by the caller; only
// then is it renamed over the target. A failure at any point leaves an earlier zip of that
// name as it was. What a write killed midway left beside the target under those two names is
// removed by the next write of that target (platform/left_temporaries.h).
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Reads the bytes of an input from offset into buffer; the count read goes into got (0 at the
// end). False on a read failure.
using ZipByteReader =
    std::function<bool(std::uint64_t offset, void* buffer, std::size_t size, std::size_t& got)>;

// Opens the bytes of an input as the zip comes to it, and gives their count and time; false
// when they cannot be had.
using ZipByteOpener = std::function<bool(std::uint64_t& size, std::time_t& modified)>;

// One file to store: its entry name, the reader of its bytes, their count and its time. With
// an opener, the count and the time are the opener's, asked just before the bytes are read:
// an input opened only when the zip comes to it (a backup of a whole folder holds one group
// of files open at a time).
struct ZipInput {
    std::string entryName;
    ZipByteReader reader;
    std::uint64_t size = 0;
    std::time_t modified = 0;
    ZipByteOpener opener;
};

// The step that failed, for the window's message.
enum class ZipFailure {
    None,
    Create,   // the zip file could not be created in its folder
    Read,     // an input could not be read
    Write,    // the zip could not be written
    Verify,   // the zip written did not read back whole
    Judged,   // the zip read back whole, but its judge refused it (detail: the judge's words)
};

struct ZipOutcome {
    ZipFailure failure = ZipFailure::None;
    // Read: the entry name of the input that could not be read ("" when libzip did not say
    // which); Judged: the judge's words; else what failed, in the folder's or libzip's words.
    std::string detail;
    // Create, Write: the system's error of the call that failed (ENOSPC: the disk is full;
    // ENOENT: the zip's folder is missing), 0 when none was told.
    int error = 0;
    bool ok() const { return failure == ZipFailure::None; }
};

// Progress from 0 to 100 while the zip is written and read back.
using ZipProgress = std::function<void(int percent)>;

// The compression of the backups: deflate at level 6.
inline constexpr int kZipLevel = 6;

// Judges the zip written at `path` once it has read back whole: "" when it may replace the
// target, else why not.
using ZipJudge = std::function<std::string(const std::string& path)>;

ZipOutcome WriteZip(const std::string& target, const std::vector<ZipInput>& inputs,
                    const ZipProgress& progress = {}, const ZipJudge& judge = {});

// Tests: makes the next WriteZip fail while writing (an input that cannot be read midway)
// or in the read-back (a damaged byte in the written zip).
enum class ZipFault { None, Write, Verify };
void InjectZipFault(ZipFault fault);

namespace testing {

// Calls `hook` with an entry's name as the zip begins to read that entry's bytes, until it is
// set again (empty: none): a test changes the folder once the zip has begun.
void OnEntryRead(std::function<void(const std::string& entryName)> hook);

}  // namespace testing

// One entry of a zip read back.
struct ZipEntry {
    std::string name;          // as stored ("\" kept as stored)
    bool regularFile = true;   // false for folders, links, devices and other special files
    std::uint64_t size = 0;    // the size it declares, uncompressed
    // False when the declared size is more than the entry's stored data can give: stored
    // data gives its own size, deflate at most 1032 times its size; an encrypted entry, or
    // one of another compression (which no backup writes), counts as false too.
    bool sizePossible = true;
};

// A zip opened for reading.
class ZipReader {
public:
    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False when the file is not a readable zip; errno then holds the system's error when the
    // file itself could not be opened or read (EMFILE: the limit of open files), else 0.
    bool Open(const std::string& path);
    const std::vector<ZipEntry>& entries() const { return entries_; }
    // Writes entry i into the new file `path` (its CRC checked, never more bytes than its
    // declared size): Done, or what failed, and no file is left then. Nothing is synced:
    // SyncExtracted makes the files of a whole extraction durable at once.
    enum class Extraction {
        Done,
        NotAsDeclared,  // the entry's data are not what it declares (its size, its CRC, its
                        // compressed data): errno 0
        ReadFailed,     // the zip could not be read: errno set to the system's error
        WriteFailed,    // the file could not be made or written: errno set to that of the
                        // open, write or close that failed
    };
    Extraction Extract(std::size_t i, const std::string& path);
    // The first bytes of entry i, at most `size` (fewer when the entry is shorter) into
    // `buffer`, their count in `got`: what an entry's content states of itself, read before
    // anything of it is written. False when they cannot be read.
    bool ReadStart(std::size_t i, void* buffer, std::size_t size, std::size_t& got) const;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::vector<ZipEntry> entries_;
};

// One sync of the file system that holds `folder`: what was extracted into it is on the disk
// (false, errno set, when a write of it failed).
bool SyncExtracted(const std::string& folder);

}  // namespace platform
