// Which present state of a database a rollback journal's recorded state leads to, and which
// journal is whole as SQLite writes one: journals and database headers built byte by byte, as
// SQLite writes them and as they can be made up.
#include "isam/journal_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "journal_builder.h"

namespace isam::test {
namespace {

const JournalLayout kLayout;  // pages of 512 bytes

std::string Page(std::uint32_t counter, std::uint32_t pages) {
    return DatabasePage(counter, pages);
}
std::string Header(std::uint32_t records, std::uint32_t pages, bool synced = true) {
    return JournalHeader(kLayout, records, pages, synced);
}
std::string Records(const std::vector<PageRecord>& records) {
    return JournalRecords(kLayout, records);
}

// The state that `journal` records.
detail::RecordedState Recorded(const std::string& journal) {
    return detail::RecordedBy(static_cast<long long>(journal.size()),
                              [&](char* buffer, std::size_t amount, long long offset) {
                                  journal.copy(buffer, amount, static_cast<std::size_t>(offset));
                                  return true;
                              });
}

// The database whose page 1 is `page` in a file of `fileSize` bytes; `created` whether its
// archive's layout file stands.
detail::PresentState Present(const std::string& page, long long fileSize, bool created = true) {
    detail::PresentState present;
    page.copy(reinterpret_cast<char*>(present.header.data()), present.header.size());
    present.fileSize = fileSize;
    present.created = created;
    return present;
}

// The batch began on a database of 7 pages whose page 1 held counter 40.
const std::string kBegan = Page(40, 7);
const std::string kOther = Page(0, 0);  // some other page of it

// A journal whose header states `pageSize` bytes a page, its records of that size.
std::string JournalOfPageSize(std::uint32_t pageSize, const std::string& firstPage) {
    const JournalLayout layout{pageSize};
    return JournalHeader(layout, 1, 7) + JournalRecords(layout, {{1, firstPage}});
}

TEST(JournalStateTest, AJournalLeadsOnlyToTheStatesItsOwnBatchCanLeave) {
    // A second header after the first one's records, at the next sector boundary.
    const std::string oneRecord = Header(1, 7) + Records({{3, kOther}});
    const std::string secondHeader =
        oneRecord + std::string(kLayout.sector - oneRecord.size() % kLayout.sector, '\0') +
        Header(1, 7) + Records({{1, kBegan}});
    std::string garbage = "GARBAGE PAGE ONE" + std::string(kLayout.pageSize - 16, 'x');
    Put32(garbage, 24, 40);  // the counter one down from the database's copied in
    std::string otherPageSize = kBegan;
    otherPageSize[16] = 4;  // 1024
    std::string unstated = kBegan;
    Put32(unstated, 92, 39);  // the stated size not SQLite's
    const std::uint32_t pageSize = kLayout.pageSize;
    const struct {
        const char* what;
        std::string journal;
        detail::PresentState present;
        bool leads;
    } cases[] = {
        // Page 1 recorded: the present counter is the recorded one or one more.
        {"untouched", Header(2, 7) + Records({{3, kOther}, {1, kBegan}}),
         Present(kBegan, 7 * pageSize), true},
        {"its own commit", Header(2, 7) + Records({{1, kBegan}, {3, kOther}}),
         Present(Page(41, 9), 9 * pageSize), true},
        {"its own commit, smaller", Header(2, 7) + Records({{1, kBegan}, {3, kOther}}),
         Present(Page(41, 6), 6 * pageSize), false},
        {"moved on twice", Header(2, 7) + Records({{1, kBegan}, {3, kOther}}),
         Present(Page(42, 7), 7 * pageSize), false},
        {"moved on far", Header(1, 7) + Records({{1, kBegan}}),
         Present(Page(90, 12), 12 * pageSize), false},
        {"an older database", Header(1, 7) + Records({{1, kBegan}}),
         Present(Page(39, 7), 7 * pageSize), false},
        {"same counter, grown by the batch", Header(1, 7) + Records({{1, kBegan}}),
         Present(Page(40, 8), 8 * pageSize), true},
        {"same counter, smaller", Header(1, 7) + Records({{1, kBegan}}),
         Present(Page(40, 6), 6 * pageSize), false},
        // Not synced yet (no record counted): a page 1 written whole still judges.
        {"unsynced, untouched", Header(0, 7) + Records({{1, kBegan}}),
         Present(kBegan, 7 * pageSize), true},
        {"unsynced, moved on", Header(0, 7) + Records({{1, kBegan}}),
         Present(Page(42, 7), 7 * pageSize), false},
        {"records counted from the size",
         Header(0xffffffff, 7) + Records({{3, kOther}, {1, kBegan}}),
         Present(Page(43, 7), 7 * pageSize), false},
        {"page 1 after a second header", secondHeader, Present(Page(43, 7), 7 * pageSize), false},
        // Page 1 not played back: only the size the journal takes the database back to.
        {"no page 1, same size", Header(1, 7) + Records({{3, kOther}}),
         Present(Page(45, 7), 7 * pageSize), true},
        {"no page 1, grown since", Header(1, 7) + Records({{3, kOther}}),
         Present(Page(45, 9), 9 * pageSize), false},
        {"no page 1, size from the file", Header(1, 7) + Records({{3, kOther}}),
         Present(unstated, 9 * pageSize), false},
        {"no page 1, the file longer than its header", Header(1, 9) + Records({{3, kOther}}),
         Present(Page(45, 7), 9 * pageSize), true},
        {"no page 1, the file shorter than recorded", Header(1, 7) + Records({{3, kOther}}),
         Present(Page(45, 7), 6 * pageSize), false},
        // A file longer than its header states: SQLite records the file's size, and takes the
        // database at the header's.
        {"a file longer, untouched", Header(2, 9) + Records({{3, kOther}, {1, kBegan}}),
         Present(kBegan, 9 * pageSize), true},
        {"a file longer, its own commit", Header(2, 9) + Records({{1, kBegan}, {3, kOther}}),
         Present(Page(41, 8), 9 * pageSize), true},
        {"a file longer, its own commit, smaller",
         Header(2, 9) + Records({{1, kBegan}, {3, kOther}}), Present(Page(41, 6), 9 * pageSize),
         false},
        // A playback cuts the file to the recorded size: never longer than it is.
        {"a header claiming more than its file", Header(2, 7) + Records({{1, kBegan}, {3, kOther}}),
         Present(Page(41, 9), 6 * pageSize), false},
        {"page 1 of a bad checksum", Header(1, 7) + Records({{1, kBegan, true}}),
         Present(Page(45, 7), 7 * pageSize), true},
        {"page 1 after a record of a bad checksum",
         Header(2, 7) + Records({{3, kOther, true}, {1, kBegan}}),
         Present(Page(45, 7), 7 * pageSize), true},
        {"page 1 after a record of page 0", Header(2, 7) + Records({{0, kOther}, {1, kBegan}}),
         Present(Page(45, 7), 7 * pageSize), true},
        {"page 1 beyond the records counted", Header(1, 7) + Records({{3, kOther}, {1, kBegan}}),
         Present(Page(45, 7), 7 * pageSize), true},
        // Whole as SQLite writes one: the database's page size, a page 1 that is a header of it
        // stating the size recorded, once.
        {"a page size not the database's", JournalOfPageSize(1024, DatabasePage(40, 7, 1024)),
         Present(kBegan, 7 * pageSize), false},
        {"a page size of 0", JournalOfPageSize(0, kBegan), Present(kBegan, 7 * pageSize), false},
        {"a recorded size beyond page 1's", Header(1, 0x7fffffff) + Records({{1, kBegan}}),
         Present(kBegan, 7 * pageSize), false},
        {"a recorded size below page 1's", Header(1, 6) + Records({{1, kBegan}}),
         Present(kBegan, 7 * pageSize), false},
        {"page 1 no database header", Header(1, 7) + Records({{1, garbage}}),
         Present(Page(41, 7), 7 * pageSize), false},
        {"page 1 of another page size", Header(1, 7) + Records({{1, otherPageSize}}),
         Present(kBegan, 7 * pageSize), false},
        // A header whose size SQLite does not trust: the database is its file's size.
        {"page 1 stating no size SQLite takes", Header(1, 7) + Records({{1, unstated}}),
         Present(unstated, 7 * pageSize), true},
        {"page 1 stating no size SQLite takes, its own commit",
         Header(2, 7) + Records({{1, unstated}, {3, kOther}}), Present(Page(41, 8), 8 * pageSize),
         true},
        {"page 1 stating no size SQLite takes, smaller since",
         Header(2, 7) + Records({{1, unstated}, {3, kOther}}), Present(Page(41, 6), 7 * pageSize),
         false},
        {"page 1 twice", Header(2, 7) + Records({{1, kBegan}, {1, garbage}}),
         Present(kBegan, 7 * pageSize), false},
        {"a database that is none", Header(1, 7) + Records({{1, kBegan}}),
         Present(garbage, 7 * pageSize), false},
        // A batch that created the database: its commit is the first, and its archive has no
        // layout file yet.
        {"created, not yet written", Header(0, 0),
         Present(std::string(pageSize, '\0'), 2 * pageSize, false), true},
        {"created, its commit", Header(0, 0), Present(Page(1, 4), 4 * pageSize, false), true},
        {"created, written since", Header(0, 0), Present(Page(2, 4), 4 * pageSize, false), false},
        {"created, the archive finished", Header(0, 0), Present(Page(1, 4), 4 * pageSize), false},
        {"created, a page 1 not played back", Header(1, 0) + Records({{1, kBegan}}),
         Present(kBegan, 7 * pageSize, false), false},
        // No whole header: nothing played back, nothing known.
        {"no magic", std::string(kLayout.sector, 'x') + Records({{1, kBegan}}),
         Present(Page(90, 7), 7 * pageSize), true},
        {"short", Header(1, 7).substr(0, 20), Present(Page(90, 7), 7 * pageSize), true},
        {"a page size of no database",
         [] {
             std::string h = Header(1, 7);
             Put32(h, 24, 1000);
             return h;
         }(),
         Present(Page(90, 7), 7 * pageSize), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detail::LeadsTo(Recorded(c.journal), c.present), c.leads) << c.what;
    }
}

// A journal whose first header was not synced yet is never played back; it tells that its
// database is as its batch found it, when it holds page 1.
TEST(JournalStateTest, AJournalNotSyncedYetFindsItsDatabaseUntouched) {
    const std::uint32_t pageSize = kLayout.pageSize;
    const struct {
        const char* what;
        std::string journal;
        std::string present;
        bool untouched;
        bool leads;
    } cases[] = {
        {"untouched", Header(0, 7, false) + Records({{3, kOther}, {1, kBegan}}), kBegan, true,
         true},
        {"its batch committed since", Header(0, 7, false) + Records({{1, kBegan}}), Page(41, 7),
         false, true},
        {"moved on since", Header(0, 7, false) + Records({{1, kBegan}}), Page(43, 7), false, true},
        {"without page 1", Header(0, 7, false) + Records({{3, kOther}}), Page(43, 7), true, true},
        {"synced", Header(1, 7) + Records({{1, kBegan}}), Page(43, 7), true, false},
    };
    for (const auto& c : cases) {
        const detail::RecordedState recorded = Recorded(c.journal);
        EXPECT_EQ(detail::Untouched(recorded, Present(c.present, 7 * pageSize)), c.untouched)
            << c.what;
        EXPECT_EQ(detail::LeadsTo(recorded, Present(c.present, 7 * pageSize)), c.leads) << c.what;
    }
}

}  // namespace
}  // namespace isam::test
