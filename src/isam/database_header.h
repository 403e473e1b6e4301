// SQLite's database header, as page 1 of a database begins: the one reader of it, for the judge
// of a journal (journal_state.h), the backup's snapshot (read_snapshot.h) and the restore's
// check of a database entry.
//
// The header holds SQLite's magic, the page size (offset 16, two bytes; 1 for 65536), the change
// counter (offset 24), the size in pages (offset 28) and the counter for which that size holds
// (offset 92). SQLite takes the size in pages only when it is not zero and the two counters are
// equal; otherwise it takes the database to be as large as its file (in whole pages, a last
// page cut short counting as one). A database whose header states more pages than its file
// holds is one SQLite refuses as damaged. SQLite reads no page beyond the size it takes, whatever
// the file holds further on (a file extended sparse, one a played-back journal left longer), so
// that is the size a copy of the database takes: the backup reads the database at that size,
// and the restore takes no entry of a database larger.
//
//   isam::DatabaseHeader header;
//   ... read the file's first bytes into header.data() ...
//   const std::optional<std::uint64_t> bytes = header.Bytes(fileSize);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace isam {

// The bytes of SQLite's database header.
inline constexpr std::size_t kDatabaseHeaderBytes = 100;

class DatabaseHeader {
public:
    // All zeros: no header.
    DatabaseHeader() = default;
    // The first `count` bytes of a file (zeros past them).
    DatabaseHeader(const unsigned char* bytes, std::size_t count);

    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }
    static constexpr std::size_t size() { return kDatabaseHeaderBytes; }

    // Whether the bytes begin with SQLite's magic.
    bool HasMagic() const;
    // The page size; 0 when it is none SQLite writes.
    std::uint32_t PageSize() const;
    std::uint32_t Counter() const;
    // The size in pages the header states, when SQLite takes it; else 0.
    std::uint32_t TrustedPages() const;
    // The size in pages SQLite takes the database to be in a file of `fileBytes`: the trusted
    // size, else the file's pages. 0 without a page size SQLite writes.
    std::uint64_t Pages(std::uint64_t fileBytes) const;
    // The same in bytes; none when the bytes are no SQLite header, or state a page size SQLite
    // never writes, or a trusted size beyond the file's bytes (a database not whole).
    std::optional<std::uint64_t> Bytes(std::uint64_t fileBytes) const;

private:
    std::array<unsigned char, kDatabaseHeaderBytes> bytes_{};
};

// The file's pages of `pageSize` bytes, a last page cut short counting as one, as SQLite counts
// them.
std::uint64_t PagesOfFile(std::uint64_t fileBytes, std::uint32_t pageSize);

}  // namespace isam
