#include "platform/picture_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr char kMagic[8] = {'V', 'E', 'M', 'L', 'A', 'P', 'I', 'C'};
constexpr std::uint32_t kVersion = 1;

// The fixed part that follows the magic; the key's bytes, the pixels and the checksum follow it.
struct Header {
    std::uint32_t version;
    std::uint32_t keySize;
    std::int32_t width;
    std::int32_t height;
    std::int32_t format;
    std::int32_t bytesPerLine;
    std::int32_t dotsPerMeterX;
    std::int32_t dotsPerMeterY;
};

constexpr std::size_t kFixedSize = sizeof kMagic + sizeof(Header);

// The pixels start after the key at a multiple of 16 bytes, aligned for drawing from the
// file's mapping.
std::size_t PixelsOffset(std::size_t keySize) { return (kFixedSize + keySize + 15) / 16 * 16; }

// FNV-1a over 64-bit words, then the remaining bytes: a damaged or cut file is told apart.
std::uint64_t Checksum(const char* data, std::size_t size) {
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t hash = 14695981039346656037ULL;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * kPrime;
    }
    for (; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * kPrime;
    return hash;
}

// The side a kept picture may have at most.
constexpr std::int32_t kLargest = 1 << 15;

// A file's mapping, released with the last picture that shows it.
struct Mapping {
    void* start;
    std::size_t size;
};

bool FormatKept(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

QImage ReadPictureFile(const QString& path, const QByteArray& key) {
    // The file is mapped whole and the picture's pixels stay in the mapping: no memory of the
    // process is filled with them (the pages are the system's cache of the file).
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info {};
    void* mapped = MAP_FAILED;
    if (fstat(fd, &info) == 0 && info.st_size > qint64(kFixedSize))
        mapped =
            mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) return {};
    const std::size_t size = std::size_t(info.st_size);
    const char* bytes = static_cast<const char*>(mapped);

    Header header;
    std::memcpy(&header, bytes + sizeof kMagic, sizeof header);
    const auto format = static_cast<QImage::Format>(header.format);
    const std::size_t pixelsAt = PixelsOffset(std::size_t(key.size()));
    const std::size_t pixels = std::size_t(header.bytesPerLine) * std::size_t(header.height);
    const bool fits =
        std::memcmp(bytes, kMagic, sizeof kMagic) == 0 && header.version == kVersion &&
        header.keySize == std::uint32_t(key.size()) && FormatKept(format) && header.width > 0 &&
        header.height > 0 && header.width <= kLargest && header.height <= kLargest &&
        header.bytesPerLine >= header.width * 4 && header.bytesPerLine <= kLargest * 8 &&
        header.bytesPerLine % 4 == 0 && size == pixelsAt + pixels + sizeof(std::uint64_t) &&
        std::memcmp(bytes + kFixedSize, key.constData(), std::size_t(key.size())) == 0;
    std::uint64_t stored = 0;
    if (fits) std::memcpy(&stored, bytes + pixelsAt + pixels, sizeof stored);
    if (!fits || stored != Checksum(bytes, pixelsAt + pixels)) {
        munmap(mapped, size);
        return {};
    }
    QImage picture(
        reinterpret_cast<const uchar*>(bytes + pixelsAt), header.width, header.height,
        header.bytesPerLine, format,
        [](void* kept) {
            const auto* mapping = static_cast<Mapping*>(kept);
            munmap(mapping->start, mapping->size);
            delete mapping;
        },
        new Mapping{mapped, size});
    picture.setDotsPerMeterX(header.dotsPerMeterX);
    picture.setDotsPerMeterY(header.dotsPerMeterY);
    return picture;
}

bool WritePictureFile(const QString& path, const QByteArray& key, const QImage& picture) {
    if (picture.isNull() || !FormatKept(picture.format())) return false;
    const Header header{kVersion,
                        std::uint32_t(key.size()),
                        picture.width(),
                        picture.height(),
                        std::int32_t(picture.format()),
                        std::int32_t(picture.bytesPerLine()),
                        picture.dotsPerMeterX(),
                        picture.dotsPerMeterY()};
    QByteArray bytes;
    bytes.reserve(qsizetype(sizeof kMagic + sizeof header) + key.size() + picture.sizeInBytes() +
                  qsizetype(sizeof(std::uint64_t)));
    bytes.append(kMagic, sizeof kMagic);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(key);
    bytes.append(qsizetype(PixelsOffset(std::size_t(key.size()))) - bytes.size(), '\0');
    bytes.append(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    const std::uint64_t checksum = Checksum(bytes.constData(), std::size_t(bytes.size()));
    bytes.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);

    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace platform
