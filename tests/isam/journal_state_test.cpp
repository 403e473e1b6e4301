// Which present state of a database a rollback journal's recorded state leads to: journals and
// database headers built byte by byte, as SQLite writes them.
#include "isam/journal_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace isam::test {
namespace {

constexpr std::uint32_t kPageSize = 512, kSector = 512, kSeed = 0x1234567;

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// A page whose database header states `counter` and `pages`, valid for that counter.
std::string Page(std::uint32_t counter, std::uint32_t pages) {
    std::string page(kPageSize, '\0');
    page.replace(0, 16, "SQLite format 3", 16);
    Put32(page, 24, counter);
    Put32(page, 28, pages);
    Put32(page, 92, counter);
    for (std::size_t i = 100; i < page.size(); i += 7) page[i] = static_cast<char>(i);
    return page;
}

std::uint32_t Checksum(const std::string& page) {
    std::uint32_t sum = kSeed;
    for (long i = static_cast<long>(page.size()) - 200; i > 0; i -= 200)
        sum += static_cast<unsigned char>(page[static_cast<std::size_t>(i)]);
    return sum;
}

struct PageRecord {
    std::uint32_t number;
    std::string page;
    bool badChecksum = false;
};

// A journal header counting `records` (the count SQLite writes once the journal is synced)
// for a database of `pages` pages, padded to its sector.
std::string Header(std::uint32_t records, std::uint32_t pages) {
    std::string header(kSector, '\0');
    const unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    header.replace(0, 8, reinterpret_cast<const char*>(magic), 8);
    Put32(header, 8, records);
    Put32(header, 12, kSeed);
    Put32(header, 16, pages);
    Put32(header, 20, kSector);
    Put32(header, 24, kPageSize);
    return header;
}

std::string Records(const std::vector<PageRecord>& records) {
    std::string bytes;
    for (const PageRecord& r : records) {
        std::string record(4, '\0');
        Put32(record, 0, r.number);
        record += r.page;
        record += std::string(4, '\0');
        Put32(record, record.size() - 4, Checksum(r.page) + (r.badChecksum ? 1 : 0));
        bytes += record;
    }
    return bytes;
}

// The state that `journal` records.
detail::RecordedState Recorded(const std::string& journal) {
    return detail::RecordedBy(static_cast<long long>(journal.size()),
                              [&](char* buffer, std::size_t amount, long long offset) {
                                  journal.copy(buffer, amount, static_cast<std::size_t>(offset));
                                  return true;
                              });
}

detail::DatabaseHeader HeaderOf(const std::string& page) {
    detail::DatabaseHeader header;
    page.copy(reinterpret_cast<char*>(header.data()), header.size());
    return header;
}

// The batch began on a database of 7 pages whose page 1 held counter 40.
const std::string kBegan = Page(40, 7);
const std::string kOther = Page(0, 0);  // some other page of it

TEST(JournalStateTest, AJournalLeadsOnlyToTheStatesItsOwnBatchCanLeave) {
    // A second header after the first one's records, at the next sector boundary.
    const std::string oneRecord = Header(1, 7) + Records({{3, kOther}});
    const std::string secondHeader = oneRecord +
                                     std::string(kSector - oneRecord.size() % kSector, '\0') +
                                     Header(1, 7) + Records({{1, kBegan}});
    const struct {
        const char* what;
        std::string journal;
        std::string present;  // the database's page 1 now
        long long fileSize;   // and its size
        bool leads;
    } cases[] = {
        // Page 1 recorded: the present counter is the recorded one or one more.
        {"untouched", Header(2, 7) + Records({{3, kOther}, {1, kBegan}}), kBegan, 7 * kPageSize,
         true},
        {"its own commit", Header(2, 7) + Records({{1, kBegan}, {3, kOther}}), Page(41, 9),
         9 * kPageSize, true},
        {"moved on twice", Header(2, 7) + Records({{1, kBegan}, {3, kOther}}), Page(42, 7),
         7 * kPageSize, false},
        {"moved on far", Header(1, 7) + Records({{1, kBegan}}), Page(90, 12), 12 * kPageSize,
         false},
        {"an older database", Header(1, 7) + Records({{1, kBegan}}), Page(39, 7), 7 * kPageSize,
         false},
        {"same counter, grown by the batch", Header(1, 7) + Records({{1, kBegan}}), Page(40, 8),
         8 * kPageSize, true},
        {"same counter, smaller", Header(1, 7) + Records({{1, kBegan}}), Page(40, 6), 6 * kPageSize,
         false},
        // Not synced yet (no record counted): a page 1 written whole still judges.
        {"unsynced, untouched", Header(0, 7) + Records({{1, kBegan}}), kBegan, 7 * kPageSize, true},
        {"unsynced, moved on", Header(0, 7) + Records({{1, kBegan}}), Page(42, 7), 7 * kPageSize,
         false},
        {"records counted from the size",
         Header(0xffffffff, 7) + Records({{3, kOther}, {1, kBegan}}), Page(43, 7), 7 * kPageSize,
         false},
        {"page 1 after a second header", secondHeader, Page(43, 7), 7 * kPageSize, false},
        // Page 1 not played back: only the size the journal takes the database back to.
        {"no page 1, same size", Header(1, 7) + Records({{3, kOther}}), Page(45, 7), 7 * kPageSize,
         true},
        {"no page 1, grown since", Header(1, 7) + Records({{3, kOther}}), Page(45, 9),
         9 * kPageSize, false},
        {"no page 1, size from the file", Header(1, 7) + Records({{3, kOther}}), Page(0, 0),
         9 * kPageSize, false},
        {"page 1 of a bad checksum", Header(1, 7) + Records({{1, kBegan, true}}), Page(45, 7),
         7 * kPageSize, true},
        {"page 1 after a record of page 0", Header(2, 7) + Records({{0, kOther}, {1, kBegan}}),
         Page(45, 7), 7 * kPageSize, true},
        {"page 1 beyond the records counted", Header(1, 7) + Records({{3, kOther}, {1, kBegan}}),
         Page(45, 7), 7 * kPageSize, true},
        // A batch that created the database: its commit is the first.
        {"created, not yet written", Header(0, 0), std::string(kPageSize, '\0'), 2 * kPageSize,
         true},
        {"created, its commit", Header(0, 0), Page(1, 4), 4 * kPageSize, true},
        {"created, written since", Header(0, 0), Page(2, 4), 4 * kPageSize, false},
        {"created, a page 1 not played back", Header(1, 0) + Records({{1, kBegan}}), kBegan,
         7 * kPageSize, false},
        // No whole header: nothing known, left to SQLite.
        {"no magic", std::string(kSector, 'x') + Records({{1, kBegan}}), Page(90, 7), 7 * kPageSize,
         true},
        {"short", Header(1, 7).substr(0, 20), Page(90, 7), 7 * kPageSize, true},
        {"a page size of no database",
         [] {
             std::string h = Header(1, 7);
             Put32(h, 24, 1000);
             return h;
         }(),
         Page(90, 7), 7 * kPageSize, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detail::LeadsTo(Recorded(c.journal), HeaderOf(c.present), c.fileSize), c.leads)
            << c.what;
    }
}

}  // namespace
}  // namespace isam::test
