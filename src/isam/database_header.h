// The size an archive's database states in its own first bytes (SQLite's header, as page 1
// begins): its pages (offset 28) times its page size (offset 16), which SQLite trusts only
// when the change counter (offset 24) equals the counter that size is valid for (offset 92).
// SQLite reads no page beyond it, whatever the file holds further on (a file extended sparse,
// one a played-back journal grew), so that is the size a copy of the database takes: the
// backup reads the database at that size, and the restore takes no entry of a database larger.
//
//   unsigned char first[isam::kDatabaseHeaderBytes];
//   ... read the file's first bytes ...
//   const std::optional<std::uint64_t> bytes = isam::StatedDatabaseBytes(first, sizeof first);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace isam {

// The bytes of SQLite's database header.
inline constexpr std::size_t kDatabaseHeaderBytes = 100;

// The size in bytes that the header states; none when `bytes` (the first `count` bytes of a
// file) hold no whole SQLite header, a page size SQLite never writes, or no size it trusts.
// The library's databases always state theirs: every commit writes it.
std::optional<std::uint64_t> StatedDatabaseBytes(const unsigned char* bytes, std::size_t count);

}  // namespace isam
