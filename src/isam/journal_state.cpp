#include "isam/journal_state.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "isam/journal_bytes.h"

namespace isam::detail {
namespace {

// A journal header: the magic, the number of page records that follow (all of the file's when
// 0xffffffff), the checksum's seed, the database's size in pages, the sector size (each header
// fills one sector) and the page size.
constexpr std::size_t kHeaderBytes = 28;
constexpr std::size_t kRecordsAt = 8, kSeedAt = 12, kPagesAt = 16, kSectorAt = 20, kPageSizeAt = 24;
constexpr std::uint32_t kAllRecords = 0xffffffff;
// The database header's change counter, its stated size in pages, and the counter for which
// that size holds (the size is SQLite's only when the two counters are equal).
constexpr std::size_t kCounterAt = 24, kStatedPagesAt = 28, kValidForAt = 92;

bool PowerOfTwoWithin(std::uint32_t value, std::uint32_t low, std::uint32_t high) {
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

// SQLite's checksum of a page record: the seed plus every 200th byte of the page, from the end.
std::uint32_t Checksum(std::uint32_t seed, const std::vector<unsigned char>& page) {
    std::uint32_t sum = seed;
    for (long i = static_cast<long>(page.size()) - 200; i > 0; i -= 200)
        sum += page[static_cast<std::size_t>(i)];
    return sum;
}

// Reads the journal in the order SQLite plays it back.
class JournalReader {
public:
    JournalReader(long long size, const std::function<bool(char*, std::size_t, long long)>& readAt)
        : size_(size), readAt_(readAt) {}

    bool Read(long long offset, void* buffer, std::size_t amount) const {
        return offset >= 0 && offset + static_cast<long long>(amount) <= size_ &&
               readAt_(static_cast<char*>(buffer), amount, offset);
    }
    long long size() const { return size_; }

private:
    long long size_;
    const std::function<bool(char*, std::size_t, long long)>& readAt_;
};

// Looks for page 1 in the records of the headers from `offset` on, as SQLite plays them: each
// header's records until one that is short, of page 0 or of a wrong checksum (which ends the
// playback), then the next header at the next sector boundary.
void FindFirstPage(const JournalReader& journal, long long offset, std::uint32_t sector,
                   RecordedState& state) {
    const long long record = 4LL + state.pageSize + 4;
    std::vector<unsigned char> page(state.pageSize);
    bool firstHeader = true;
    for (;;) {
        unsigned char header[kHeaderBytes];
        if (offset + sector > journal.size() || !journal.Read(offset, header, sizeof header) ||
            std::memcmp(header, kJournalMagic, sizeof kJournalMagic) != 0)
            return;
        std::uint32_t records = BigEndian32(header + kRecordsAt);
        const std::uint32_t seed = BigEndian32(header + kSeedAt);
        offset += sector;
        // A first header that counts no record yet was not synced: its batch had written
        // nothing into the database, and SQLite plays none of its records back. A page 1
        // among them, whole by its checksum, is still the database's page 1 as the batch
        // began, and judges the state as well.
        if ((records == kAllRecords || records == 0) && firstHeader)
            records = static_cast<std::uint32_t>((journal.size() - offset) / record);
        firstHeader = false;
        for (std::uint32_t n = 0; n < records; ++n, offset += record) {
            unsigned char number[4], sum[4];
            if (!journal.Read(offset, number, sizeof number)) return;
            const std::uint32_t pageNumber = BigEndian32(number);
            if (pageNumber == 0) return;
            if (pageNumber != 1) continue;
            if (!journal.Read(offset + 4, page.data(), page.size()) ||
                !journal.Read(offset + 4 + state.pageSize, sum, sizeof sum) ||
                Checksum(seed, page) != BigEndian32(sum))
                return;
            // A page beyond the recorded size is not played back.
            state.hasFirstPage = state.pages >= 1;
            std::copy_n(page.begin(), kDatabaseHeaderSize, state.firstPage.begin());
            return;
        }
        offset = (offset + sector - 1) / sector * sector;
    }
}

}  // namespace

RecordedState RecordedBy(long long size,
                         const std::function<bool(char*, std::size_t, long long)>& readAt) {
    RecordedState state;
    const JournalReader journal(size, readAt);
    unsigned char header[kHeaderBytes];
    if (!journal.Read(0, header, sizeof header) ||
        std::memcmp(header, kJournalMagic, sizeof kJournalMagic) != 0)
        return state;
    const std::uint32_t sector = BigEndian32(header + kSectorAt);
    state.pageSize = BigEndian32(header + kPageSizeAt);
    if (!PowerOfTwoWithin(sector, 32, 65536) || !PowerOfTwoWithin(state.pageSize, 512, 65536))
        return state;
    state.known = true;
    state.pages = BigEndian32(header + kPagesAt);
    FindFirstPage(journal, 0, sector, state);
    return state;
}

bool LeadsTo(const RecordedState& recorded, const DatabaseHeader& present, long long fileSize) {
    if (!recorded.known) return true;
    const std::uint32_t counter = BigEndian32(present.data() + kCounterAt);
    const std::uint32_t stated = BigEndian32(present.data() + kStatedPagesAt);
    // A batch that began on an empty database (its creation) journals no page: its commit is
    // the database's first, which writes the counter 1 into a page 1 that held nothing.
    if (recorded.pages == 0) return counter <= 1;
    if (recorded.hasFirstPage) {
        const std::uint32_t then = BigEndian32(recorded.firstPage.data() + kCounterAt);
        // Page 1 as the batch began (its commit did not reach it; a large batch may have
        // written it early, with the size grown by the pages it added), or as its commit wrote
        // it.
        if (counter == then)
            return stated >= BigEndian32(recorded.firstPage.data() + kStatedPagesAt);
        return counter == then + 1;
    }
    // Page 1 untouched since the batch began: the size it states (or, when it states none
    // SQLite trusts, the file's) is the size the journal recorded.
    const bool statesSize = stated != 0 && counter == BigEndian32(present.data() + kValidForAt);
    const long long pages = statesSize ? stated : fileSize / recorded.pageSize;
    return pages == recorded.pages;
}

}  // namespace isam::detail
