#include "platform/zip_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <QFile>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <vector>

#include "isam/held_folder.h"
#include "platform/data_folder_files.h"
#include "platform/left_temporaries.h"

namespace platform {
namespace {

constexpr char kPartSuffix[] = ".part~";

ZipFault gFault = ZipFault::None;
std::function<void(const std::string&)> gOnEntryRead;

// The deflate of the zip's entries: a stream made once for the whole zip and made again for each
// entry (deflateReset), so that an entry costs its bytes and not the stream's making; each
// entry's bytes read once, in chunks, their CRC taken as they pass. libzip is handed the deflated
// data with its method as a source that is compressed already, and copies it as it stands. A
// stream's making again clears its table of matches: `memoryLevel` sizes it (deflateInit2), so
// that the small files of an archive (a layout file, a lock file) do not clear the large table
// that a database needs.
class EntryDeflate {
public:
    explicit EntryDeflate(int memoryLevel) {
        ready_ = deflateInit2(&stream_, kZipLevel, Z_DEFLATED, -MAX_WBITS, memoryLevel,
                              Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~EntryDeflate() {
        if (ready_) deflateEnd(&stream_);
    }
    EntryDeflate(const EntryDeflate&) = delete;
    EntryDeflate& operator=(const EntryDeflate&) = delete;

    // Begins the entry of `size` bytes that `read` gives.
    bool Begin(const ZipByteReader* read, std::uint64_t size) {
        if (!ready_ || deflateReset(&stream_) != Z_OK) return false;
        read_ = read;
        size_ = size;
        offset_ = 0;
        crc_ = crc32(0L, Z_NULL, 0);
        ended_ = false;
        stream_.avail_in = 0;
        return true;
    }
    // Up to `length` deflated bytes of the entry into `out`: their count, 0 at its end, -1 when
    // its bytes could not be had (fewer or more than its size) or deflate failed.
    zip_int64_t Read(void* out, zip_uint64_t length) {
        stream_.next_out = static_cast<Bytef*>(out);
        stream_.avail_out = static_cast<uInt>(std::min<zip_uint64_t>(length, 1u << 30));
        while (stream_.avail_out > 0 && !ended_) {
            if (stream_.avail_in == 0 && offset_ < size_) {
                std::size_t got = 0;
                const auto wanted =
                    static_cast<std::size_t>(std::min<std::uint64_t>(chunk_.size(), size_ - offset_));
                if (!(*read_)(offset_, chunk_.data(), wanted, got) || got == 0 || got > wanted)
                    return -1;
                crc_ = crc32(crc_, chunk_.data(), static_cast<uInt>(got));
                offset_ += got;
                stream_.next_in = chunk_.data();
                stream_.avail_in = static_cast<uInt>(got);
            }
            const int done = deflate(&stream_, offset_ == size_ ? Z_FINISH : Z_NO_FLUSH);
            if (done == Z_STREAM_END) ended_ = true;
            else if (done != Z_OK && done != Z_BUF_ERROR) return -1;
        }
        return static_cast<zip_int64_t>(std::min<zip_uint64_t>(length, 1u << 30) -
                                        stream_.avail_out);
    }
    bool ended() const { return ended_; }
    std::uint32_t crc() const { return static_cast<std::uint32_t>(crc_); }

private:
    z_stream stream_{};
    bool ready_ = false;
    const ZipByteReader* read_ = nullptr;
    std::uint64_t size_ = 0, offset_ = 0;
    uLong crc_ = 0;
    bool ended_ = false;
    std::vector<Bytef> chunk_ = std::vector<Bytef>(256 * 1024);
};

// The zip's two streams: for the inputs of at most kSmallInput bytes, and for the others.
constexpr std::uint64_t kSmallInput = 4096;
struct Deflates {
    EntryDeflate small{1};
    EntryDeflate large{8};
};

// The state of one input read through a reader, for libzip's source callback.
struct ReaderSource {
    const ZipInput* input = nullptr;
    Deflates* deflates = nullptr;  // the zip's streams
    EntryDeflate* deflate = nullptr;  // the one of the input, once its size is known
    bool opened = false;  // the size and time known
    std::uint64_t size = 0;
    std::time_t modified = 0;
    bool deflated = false;  // every byte read and deflated: the CRC known
    std::uint32_t crc = 0;
    bool failing = false;  // the test fault: every read fails
    std::string* unread = nullptr;  // given the entry's name when its bytes cannot be had
    zip_error_t error{};
};

// Notes that the bytes of the source's input cannot be had: the zip's write fails as a read.
void Unread(ReaderSource& source) {
    zip_error_set(&source.error, ZIP_ER_READ, EIO);
    if (source.unread != nullptr) *source.unread = source.input->entryName;
}

// The input's size and time, from its opener the first time they are asked.
bool OpenInput(ReaderSource& source) {
    if (source.opened) return true;
    source.size = source.input->size;
    source.modified = source.input->modified;
    if (source.input->opener && !source.input->opener(source.size, source.modified)) {
        Unread(source);
        return false;
    }
    source.opened = true;
    return true;
}

zip_int64_t ReadInput(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<ReaderSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        if (!OpenInput(*source)) return -1;
        if (gOnEntryRead) gOnEntryRead(source->input->entryName);
        source->deflate = source->size <= kSmallInput ? &source->deflates->small
                                                      : &source->deflates->large;
        if (source->failing || !source->deflate->Begin(&source->input->reader, source->size)) {
            Unread(*source);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_int64_t got = source->deflate->Read(data, length);
        if (got < 0) {
            Unread(*source);
            return -1;
        }
        if (source->deflate->ended()) {
            source->deflated = true;
            source->crc = source->deflate->crc();
        }
        return got;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
        if (st == nullptr || !OpenInput(*source)) return -1;
        // Deflated data (libzip copies it): its CRC once every byte has been read.
        zip_stat_init(st);
        st->size = source->size;
        st->mtime = source->modified;
        st->comp_method = ZIP_CM_DEFLATE;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME | ZIP_STAT_COMP_METHOD;
        if (source->deflated) {
            st->crc = source->crc;
            st->valid |= ZIP_STAT_CRC;
        }
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE;
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

void Progress(zip_t*, double done, void* state) {
    const auto* progress = static_cast<const ZipProgress*>(state);
    // Writing is the first nine tenths; the read-back the rest.
    if (*progress) (*progress)(static_cast<int>(done * 90.0));
}

std::string ZipErrorText(zip_t* zip) { return zip_error_strerror(zip_get_error(zip)); }

ZipOutcome Failed(ZipFailure failure, std::string detail, int error = 0) {
    return ZipOutcome{failure, std::move(detail), error};
}

// The system's error that a libzip error carries; 0 when it carries none.
int SystemError(const zip_error_t* error) {
    return zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
}

// Adds one input as an entry stored with deflate at the backup level (`deflates`), as a regular
// file; `unread` is given the entry's name if its bytes cannot be had.
ZipOutcome AddInput(zip_t* zip, const ZipInput& input, Deflates& deflates, bool failMidway,
                    std::string* unread) {
    auto* state = new ReaderSource;
    state->input = &input;
    state->deflates = &deflates;
    state->failing = failMidway;
    state->unread = unread;
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(zip, ReadInput, state);
    if (source == nullptr) {
        zip_error_fini(&state->error);
        delete state;
        return Failed(ZipFailure::Write, ZipErrorText(zip));
    }
    const zip_int64_t index =
        zip_file_add(zip, input.entryName.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return Failed(ZipFailure::Write, ZipErrorText(zip));
    }
    // The entry's method is the source's: deflate, done by `deflates`.
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(S_IFREG | 0644) << 16) != 0) {
        return Failed(ZipFailure::Write, ZipErrorText(zip));
    }
    return {};
}

// Damages one byte of the written zip, inside the first entry's data (test fault).
void DamageFirstEntry(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    unsigned char header[30];
    if (pread(fd, header, sizeof header, 0) == sizeof header) {
        const off_t data = 30 + (header[26] | header[27] << 8) + (header[28] | header[29] << 8);
        unsigned char byte = 0;
        if (pread(fd, &byte, 1, data) == 1) {
            byte ^= 0x55;
            (void)!pwrite(fd, &byte, 1, data);
        }
    }
    close(fd);
}

// Reads every entry of the written zip to its end (libzip checks each CRC at the end) and
// compares the names with what was stored.
ZipOutcome Verify(const std::string& path, const std::vector<ZipInput>& inputs,
                  const ZipProgress& progress) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &error);
    if (zip == nullptr) return Failed(ZipFailure::Verify, path);
    ZipOutcome outcome;
    if (zip_get_num_entries(zip, 0) != static_cast<zip_int64_t>(inputs.size())) {
        outcome = Failed(ZipFailure::Verify, path);
    }
    std::vector<char> buffer(256 * 1024);
    for (std::size_t i = 0; outcome.ok() && i < inputs.size(); ++i) {
        const char* name = zip_get_name(zip, i, ZIP_FL_ENC_RAW);
        zip_file_t* file = name != nullptr && inputs[i].entryName == name ? zip_fopen_index(zip, i, 0)
                                                                          : nullptr;
        if (file == nullptr) {
            outcome = Failed(ZipFailure::Verify, inputs[i].entryName);
            break;
        }
        zip_int64_t n;
        while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) {
        }
        if (n < 0) outcome = Failed(ZipFailure::Verify, inputs[i].entryName);
        zip_fclose(file);
        if (progress) progress(90 + static_cast<int>(10 * (i + 1) / inputs.size()));
    }
    zip_discard(zip);
    return outcome;
}

// Writes the zip at `part`; the outcome.
ZipOutcome WritePart(const std::string& part, const std::vector<ZipInput>& inputs,
                     const ZipProgress& progress, bool failMidway) {
    int error = 0;
    zip_t* zip = zip_open(part.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        zip_error_t failure;
        zip_error_init_with_code(&failure, error);
        const int system = SystemError(&failure);
        zip_error_fini(&failure);
        return Failed(ZipFailure::Create, part, system);
    }
    // The test fault: the input in the middle of the list.
    const std::size_t failing = failMidway ? inputs.size() / 2 : inputs.size();
    std::string unread;  // the entry whose bytes could not be had
    Deflates deflates;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const ZipOutcome added = AddInput(zip, inputs[i], deflates, i == failing, &unread);
        if (!added.ok()) {
            zip_discard(zip);
            return added;
        }
    }
    zip_register_progress_callback_with_state(zip, 0.01, Progress, nullptr,
                                              const_cast<ZipProgress*>(&progress));
    if (zip_close(zip) != 0) {
        const zip_error_t* e = zip_get_error(zip);
        const int code = zip_error_code_zip(e);
        const int system = SystemError(e);
        const std::string text = ZipErrorText(zip);
        zip_discard(zip);
        if (code == ZIP_ER_READ || code == ZIP_ER_OPEN || code == ZIP_ER_NOENT)
            return Failed(ZipFailure::Read, unread);
        // A full disk is told by the write that met it (ENOSPC), the zip's folder by the
        // creation of libzip's temporary in it.
        return Failed(code == ZIP_ER_TMPOPEN ? ZipFailure::Create : ZipFailure::Write, text,
                      system);
    }
    // An empty zip is not written by libzip: the backup of nothing is still a zip file.
    if (inputs.empty()) {
        static const unsigned char kEmpty[22] = {0x50, 0x4b, 0x05, 0x06};
        QFile out;
        if (!OpenDataFile(out, QFile::decodeName(part.c_str())).written())
            return Failed(ZipFailure::Create, part);
        const bool written = out.write(reinterpret_cast<const char*>(kEmpty), sizeof kEmpty) ==
                             qint64(sizeof kEmpty);
        out.close();
        if (!written || out.error() != QFileDevice::NoError) return Failed(ZipFailure::Write, part);
    }
    return {};
}

}  // namespace

void InjectZipFault(ZipFault fault) { gFault = fault; }

void testing::OnEntryRead(std::function<void(const std::string& entryName)> hook) {
    gOnEntryRead = std::move(hook);
}

ZipOutcome WriteZip(const std::string& target, const std::vector<ZipInput>& inputs,
                    const ZipProgress& progress, const ZipJudge& judge) {
    const ZipFault fault = gFault;
    gFault = ZipFault::None;
    // The zip's folder is reached once (through descriptors when it lies in the data folder)
    // and the zip is written, renamed and synced in that folder: the library, which names its
    // files by path, is handed the folder as the program holds it (isam/held_folder.h), so
    // that a link put at the folder's name meanwhile leads nothing elsewhere.
    const std::string name = target.substr(target.rfind('/') + 1), partName = name + kPartSuffix;
    folder::FolderHandle folder;
    const DataWrite reached = ReachFolderOf(QFile::decodeName(target.c_str()), folder);
    if (!reached.written())
        return Failed(ZipFailure::Create, reached.Refusal().toStdString(), folder.error());
    const std::string part = isam::HeldFolderPath(folder.fd()) + partName;
    // What a write of this zip killed midway left: the part file and libzip's temporary of it.
    RemoveLeftTemporaries(folder, {{partName, 0, 0, std::string()}, ZipPartTemporaries(partName)});
    ZipOutcome outcome = WritePart(part, inputs, progress, fault == ZipFault::Write);
    if (outcome.ok()) {
        // libzip has synced nothing: the zip's data reaches the disk before it replaces the
        // earlier one.
        const int fd = open(part.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || fsync(fd) != 0) outcome = Failed(ZipFailure::Write, part, errno);
        if (fd >= 0) close(fd);
    }
    if (outcome.ok() && fault == ZipFault::Verify) DamageFirstEntry(part);
    if (outcome.ok()) outcome = Verify(part, inputs, progress);
    if (outcome.ok() && judge) {
        if (std::string refusal = judge(part); !refusal.empty())
            outcome = Failed(ZipFailure::Judged, std::move(refusal));
    }
    if (outcome.ok()) {
        if (const int error = folder.Rename(partName, name); error != 0)
            outcome = Failed(ZipFailure::Write, std::strerror(error), error);
    }
    if (!outcome.ok()) {
        folder.Unlink(partName);
        return outcome;
    }
    folder.Sync();
    return outcome;
}

namespace {

// The greatest expansion of deflate: 258 bytes from a 2-bit code, at the limit.
constexpr std::uint64_t kDeflateMaxRatio = 1032;

bool SizePossible(const zip_stat_t& st) {
    if ((st.valid & ZIP_STAT_SIZE) == 0 || (st.valid & ZIP_STAT_COMP_SIZE) == 0 ||
        (st.valid & ZIP_STAT_COMP_METHOD) == 0) {
        return false;
    }
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && st.encryption_method != ZIP_EM_NONE) {
        return false;
    }
    switch (st.comp_method) {
    case ZIP_CM_STORE:
        return st.size == st.comp_size;
    case ZIP_CM_DEFLATE:
        return st.size / kDeflateMaxRatio <= st.comp_size;
    default:
        return false;
    }
}

}  // namespace

struct ZipReader::Handle {
    zip_t* zip = nullptr;
    ~Handle() {
        if (zip != nullptr) zip_discard(zip);
    }
};

ZipReader::ZipReader() = default;
ZipReader::~ZipReader() = default;

bool ZipReader::Open(const std::string& path) {
    handle_.reset();
    entries_.clear();
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (zip == nullptr) {
        zip_error_t failure;
        zip_error_init_with_code(&failure, error);
        errno = zip_error_system_type(&failure) == ZIP_ET_SYS ? zip_error_code_system(&failure) : 0;
        zip_error_fini(&failure);
        return false;
    }
    handle_ = std::make_unique<Handle>();
    handle_->zip = zip;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0 ||
            zip_file_get_external_attributes(zip, static_cast<zip_uint64_t>(i), 0, &opsys,
                                             &attributes) != 0) {
            handle_.reset();
            entries_.clear();
            errno = 0;  // the zip's own content, not the system
            return false;
        }
        ZipEntry entry;
        entry.name = st.name;
        entry.size = st.size;
        entry.sizePossible = SizePossible(st);
        const mode_t type = static_cast<mode_t>(attributes >> 16) & S_IFMT;
        entry.regularFile = !entry.name.empty() && entry.name.back() != '/' &&
                            entry.name.back() != '\\' &&
                            !(opsys == ZIP_OPSYS_UNIX && type != 0 && type != S_IFREG);
        entries_.push_back(std::move(entry));
    }
    return true;
}

ZipReader::Extraction ZipReader::Extract(std::size_t i, const std::string& path) {
    // What failed, with the system's error (0 when none tells it).
    const auto failed = [](Extraction what, int error) {
        errno = error;
        return what;
    };
    // A read of the zip that failed: the system's error when libzip met one (the disk), else
    // data that are not what the entry declares.
    const auto unread = [&](const zip_error_t* error) {
        const int system = SystemError(error);
        return system != 0 ? failed(Extraction::ReadFailed, system)
                           : failed(Extraction::NotAsDeclared, 0);
    };
    if (!handle_ || i >= entries_.size()) return failed(Extraction::NotAsDeclared, 0);
    zip_file_t* file = zip_fopen_index(handle_->zip, i, 0);
    if (file == nullptr) return unread(zip_get_error(handle_->zip));
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    Extraction answer = fd >= 0 ? Extraction::Done : Extraction::WriteFailed;
    // The errno of the open, read, write or close that failed, told to the caller.
    int error = fd >= 0 ? 0 : errno;
    std::vector<char> buffer(256 * 1024);
    const std::uint64_t declared = entries_[i].size;
    std::uint64_t total = 0;
    zip_int64_t n = 0;
    while (answer == Extraction::Done && (n = zip_fread(file, buffer.data(), buffer.size())) > 0) {
        total += static_cast<std::uint64_t>(n);
        // More than it declared: a lie, stopped at once.
        if (total > declared) answer = Extraction::NotAsDeclared;
        for (zip_int64_t done = 0; answer == Extraction::Done && done < n;) {
            const ssize_t w = write(fd, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w <= 0) {
                answer = Extraction::WriteFailed;
                error = w < 0 ? errno : 0;
            }
            done += w;
        }
    }
    if (answer == Extraction::Done && n < 0) {
        answer = unread(zip_file_get_error(file));
        error = errno;
    } else if (answer == Extraction::Done && total != declared) {
        answer = Extraction::NotAsDeclared;
    }
    zip_fclose(file);
    if (fd >= 0) {
        if (close(fd) != 0 && answer == Extraction::Done) {
            answer = Extraction::WriteFailed;
            error = errno;
        }
        if (answer != Extraction::Done) unlink(path.c_str());
    }
    return failed(answer, answer == Extraction::NotAsDeclared ? 0 : error);
}

bool ZipReader::ReadStart(std::size_t i, void* buffer, std::size_t size, std::size_t& got) const {
    got = 0;
    if (!handle_ || i >= entries_.size()) return false;
    zip_file_t* file = zip_fopen_index(handle_->zip, i, 0);
    if (file == nullptr) return false;
    bool ok = true;
    while (ok && got < size) {
        const zip_int64_t n = zip_fread(file, static_cast<char*>(buffer) + got, size - got);
        ok = n >= 0;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    zip_fclose(file);
    return ok;
}

bool SyncExtracted(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = syncfs(fd) == 0;
    const int error = errno;
    close(fd);
    errno = synced ? 0 : error;
    return synced;
}

}  // namespace platform
