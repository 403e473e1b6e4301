// Rollback journals and database pages built byte by byte as SQLite writes them - and as
// anyone who can write the data folder can make them up - for the tests that judge journals.
//
//   const JournalLayout layout{4096};
//   const std::string journal = JournalHeader(layout, 1, 7) +
//                               JournalRecords(layout, {{1, page1}}) + SuperJournalTail(super);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace isam::test {

inline void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

inline std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// What shapes a journal: its page size (as its header states it), its sector and the seed of
// its checksums.
struct JournalLayout {
    std::uint32_t pageSize = 512;
    std::uint32_t sector = 512;
    std::uint32_t seed = 0x1234567;
};

// A database's page 1 of `pageSize` bytes whose header states `counter` and `pages`, valid for
// that counter.
inline std::string DatabasePage(std::uint32_t counter, std::uint32_t pages,
                                std::uint32_t pageSize = 512) {
    std::string page(pageSize, '\0');
    page.replace(0, 16, "SQLite format 3", 16);
    page[16] = static_cast<char>(pageSize == 65536 ? 0 : pageSize >> 8);
    page[17] = static_cast<char>(pageSize == 65536 ? 1 : pageSize & 0xff);
    Put32(page, 24, counter);
    Put32(page, 28, pages);
    Put32(page, 92, counter);
    for (std::size_t i = 100; i < page.size(); i += 7) page[i] = static_cast<char>(i);
    return page;
}

inline std::uint32_t JournalChecksum(const JournalLayout& layout, const std::string& page) {
    std::uint32_t sum = layout.seed;
    for (long i = static_cast<long>(page.size()) - 200; i > 0; i -= 200)
        sum += static_cast<unsigned char>(page[static_cast<std::size_t>(i)]);
    return sum;
}

struct PageRecord {
    std::uint32_t number;
    std::string page;
    bool badChecksum = false;
};

// A journal header counting `records` for a database of `pages` pages, padded to its sector:
// synced, as SQLite writes it once the journal is synced; else as before (magic and count 0).
inline std::string JournalHeader(const JournalLayout& layout, std::uint32_t records,
                                 std::uint32_t pages, bool synced = true) {
    std::string header(layout.sector, '\0');
    if (synced) {
        const unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
        header.replace(0, 8, reinterpret_cast<const char*>(magic), 8);
        Put32(header, 8, records);
    }
    Put32(header, 12, layout.seed);
    Put32(header, 16, pages);
    Put32(header, 20, layout.sector);
    Put32(header, 24, layout.pageSize);
    return header;
}

inline std::string JournalRecords(const JournalLayout& layout,
                                  const std::vector<PageRecord>& records) {
    std::string bytes;
    for (const PageRecord& r : records) {
        std::string record(4, '\0');
        Put32(record, 0, r.number);
        record += r.page;
        record += std::string(4, '\0');
        Put32(record, record.size() - 4, JournalChecksum(layout, r.page) + (r.badChecksum ? 1 : 0));
        bytes += record;
    }
    return bytes;
}

// The end of a journal that names `super` as its batch's super-journal: the name, its length
// and the sum of its bytes (4 bytes each, big endian), and the journal magic.
inline std::string SuperJournalTail(const std::string& super) {
    std::uint32_t sum = 0;
    for (char c : super) sum += static_cast<std::uint32_t>(static_cast<int>(c));
    std::string tail = super + std::string(8, '\0') + "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    Put32(tail, super.size(), static_cast<std::uint32_t>(super.size()));
    Put32(tail, super.size() + 4, sum);
    return tail;
}

}  // namespace isam::test
