/*
 * Reads single fields out of a fixed copy of a database's first bytes and settles how many pages
 * or bytes the database takes in a file of a given size. A page size or page count of 0 means "not
 * usable" throughout. Pages and Bytes both prefer the header's own count and fall back on the
 * file's length.
 */
#include "isam/database_header.h"

#include <algorithm>
#include <cstring>

#include "isam/journal_bytes.h"

namespace isam {
namespace {

constexpr char kMagic[] = "SQLite format 3";  // with its final zero byte: 16 bytes
constexpr std::size_t kPageSizeAt = 16, kCounterAt = 24, kPagesAt = 28, kValidForAt = 92;

}  // namespace

DatabaseHeader::DatabaseHeader(const unsigned char* bytes, std::size_t count) {
    std::copy_n(bytes, std::min(count, bytes_.size()), bytes_.begin());
}

bool DatabaseHeader::HasMagic() const {
    return std::memcmp(bytes_.data(), kMagic, sizeof kMagic) == 0;
}

std::uint32_t DatabaseHeader::PageSize() const {
    const std::uint32_t written =
        (std::uint32_t{bytes_[kPageSizeAt]} << 8) | bytes_[kPageSizeAt + 1];
    // Two bytes cannot hold 65536, hence the 1. A power of two shares no bit with the number below
    // it: 4096 & 4095 is 0, but 1000 & 999 is 992, so 1000 answers 0.
    const std::uint32_t pageSize = written == 1 ? 65536 : written;
    return pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0 ? pageSize : 0;
}

std::uint32_t DatabaseHeader::Counter() const { return detail::BigEndian32(data() + kCounterAt); }

std::uint32_t DatabaseHeader::TrustedPages() const {
    return Counter() == detail::BigEndian32(data() + kValidForAt)
               ? detail::BigEndian32(data() + kPagesAt)
               : 0;
}

std::uint64_t DatabaseHeader::Pages(std::uint64_t fileBytes) const {
    const std::uint32_t trusted = TrustedPages();
    return trusted != 0 ? trusted : PagesOfFile(fileBytes, PageSize());
}

std::optional<std::uint64_t> DatabaseHeader::Bytes(std::uint64_t fileBytes) const {
    const std::uint32_t pageSize = PageSize();
    if (!HasMagic() || pageSize == 0) return {};
    if (TrustedPages() == 0) return fileBytes;
    // Widened before multiplying, as 65536 pages of 65536 bytes already overflow 32 bits.
    const std::uint64_t bytes = std::uint64_t{TrustedPages()} * pageSize;
    if (bytes > fileBytes) return {};
    return bytes;
}

std::uint64_t PagesOfFile(std::uint64_t fileBytes, std::uint32_t pageSize) {
    // Rounds up: 4097 bytes in pages of 4096 make 2.
    return pageSize == 0 ? 0 : (fileBytes + pageSize - 1) / pageSize;
}

}  // namespace isam
