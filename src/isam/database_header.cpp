#include "isam/database_header.h"

#include <cstring>

#include "isam/journal_bytes.h"

namespace isam {
namespace {

constexpr char kMagic[] = "SQLite format 3";  // with its final zero byte: 16 bytes
constexpr std::size_t kPageSizeAt = 16, kCounterAt = 24, kPagesAt = 28, kValidForAt = 92;

}  // namespace

std::optional<std::uint64_t> StatedDatabaseBytes(const unsigned char* bytes, std::size_t count) {
    if (count < kDatabaseHeaderBytes || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return {};
    // A page size of 65536 is written as 1.
    const std::uint32_t written = (std::uint32_t{bytes[kPageSizeAt]} << 8) | bytes[kPageSizeAt + 1];
    const std::uint32_t pageSize = written == 1 ? 65536 : written;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return {};
    const std::uint32_t pages = detail::BigEndian32(bytes + kPagesAt);
    if (pages == 0 ||
        detail::BigEndian32(bytes + kCounterAt) != detail::BigEndian32(bytes + kValidForAt))
        return {};
    return std::uint64_t{pages} * pageSize;
}

}  // namespace isam
