// The bytes SQLite's rollback journals are made of, as the library reads them: the magic that
// opens each journal header and ends a journal's super-journal name, and the big-endian
// 32-bit numbers of headers, page records and database headers.
#pragma once

#include <cstdint>

namespace isam::detail {

inline constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

inline std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

}  // namespace isam::detail
