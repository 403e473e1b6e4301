#include "platform/large_pages.h"

#include <sys/mman.h>

#include <climits>
#include <cstdint>

namespace platform {

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

struct PixelMap {
    void* start;
    std::size_t length;
};

void HandBack(void* info) {
    auto* map = static_cast<PixelMap*>(info);
    munmap(map->start, map->length);
    delete map;
}

// A map of `length` bytes of its own, aligned to a large page and marked for large pages; null
// when it cannot be had.
PixelMap* MapForLargePages(std::size_t length) {
    // Mapped a large page longer, the aligned part is cut out and the rest handed back.
    const std::size_t mapped = length + kLargePage;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = (address + kLargePage - 1) & ~(kLargePage - 1);
    const std::size_t head = aligned - address;
    if (head > 0) munmap(start, head);
    if (const std::size_t tail = mapped - head - length; tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    // Only advice: where the system offers no large pages, the map keeps ordinary ones.
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return new PixelMap{reinterpret_cast<void*>(aligned), length};
}

}  // namespace

QImage ImageInLargePages(QSize size, QImage::Format format) {
    if (size.isEmpty() || format == QImage::Format_Invalid) return QImage(size, format);
    // Each line rounded up to 32 bits, as QImage's own.
    const qint64 bitsPerLine = qint64(size.width()) * QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = (bitsPerLine + 31) / 32 * 4;
    const qint64 bytes = bytesPerLine * size.height();
    if (bytesPerLine > INT_MAX || bytes < qint64(kLargePage) || bytes > qint64(1) << 40)
        return QImage(size, format);
    const std::size_t length = (std::size_t(bytes) + kLargePage - 1) & ~(kLargePage - 1);
    PixelMap* map = MapForLargePages(length);
    if (!map) return QImage(size, format);
    return QImage(static_cast<uchar*>(map->start), size.width(), size.height(), bytesPerLine,
                  format, HandBack, map);
}

}  // namespace platform
