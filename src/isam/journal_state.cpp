#include "isam/journal_state.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "isam/journal_bytes.h"

namespace isam::detail {
namespace {

// A journal header: the magic, the number of page records that follow (all of the file's when
// 0xffffffff), the checksum's seed, the database's size in pages, the sector size (each header
// fills one sector) and the page size. Until its first sync SQLite writes the magic and the
// record count as zeros.
constexpr std::size_t kHeaderBytes = 28;
constexpr std::size_t kRecordsAt = 8, kSeedAt = 12, kPagesAt = 16, kSectorAt = 20, kPageSizeAt = 24;
constexpr std::uint32_t kAllRecords = 0xffffffff;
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

// Walks the records of the headers from `offset` on as SQLite plays them back, noting page 1:
// each header's records until one that is short, of page 0 or of a wrong checksum (which ends
// the playback; a page beyond the recorded size is skipped unread), then the next header at
// the next sector boundary. An unsynced journal has one header, whose records are the rest of
// the file.
void WalkRecords(const JournalReader& journal, long long offset, std::uint32_t sector,
                 RecordedState& state) {
    const long long record = 4LL + state.pageSize + 4;
    std::vector<unsigned char> page(state.pageSize);
    bool firstHeader = true;
    for (;;) {
        unsigned char header[kHeaderBytes];
        const bool magicWanted = !firstHeader || state.header == RecordedState::Header::Synced;
        if (offset + sector > journal.size() || !journal.Read(offset, header, sizeof header) ||
            (magicWanted && std::memcmp(header, kJournalMagic, sizeof kJournalMagic) != 0))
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
            if (pageNumber > state.pages) continue;
            if (!journal.Read(offset + 4, page.data(), page.size()) ||
                !journal.Read(offset + 4 + state.pageSize, sum, sizeof sum) ||
                Checksum(seed, page) != BigEndian32(sum))
                return;
            if (pageNumber != 1) continue;
            // Played back twice, the second one would stand: no journal SQLite writes.
            state.firstPageTwice = state.hasFirstPage;
            state.hasFirstPage = true;
            if (state.firstPageTwice) return;
            state.firstPage = DatabaseHeader(page.data(), page.size());
        }
        if (state.header == RecordedState::Header::Unsynced) return;
        offset = (offset + sector - 1) / sector * sector;
    }
}

}  // namespace

RecordedState RecordedBy(long long size,
                         const std::function<bool(char*, std::size_t, long long)>& readAt) {
    RecordedState state;
    const JournalReader journal(size, readAt);
    unsigned char header[kHeaderBytes];
    if (!journal.Read(0, header, sizeof header)) return state;
    const bool synced = std::memcmp(header, kJournalMagic, sizeof kJournalMagic) == 0;
    const bool unsynced =
        std::all_of(header, header + kSeedAt, [](unsigned char b) { return b == 0; });
    const std::uint32_t sector = BigEndian32(header + kSectorAt);
    state.pageSize = BigEndian32(header + kPageSizeAt);
    if ((!synced && !unsynced) || !PowerOfTwoWithin(sector, 32, 65536) ||
        (state.pageSize != 0 && !PowerOfTwoWithin(state.pageSize, 512, 65536)))
        return state;
    state.header = synced ? RecordedState::Header::Synced : RecordedState::Header::Unsynced;
    state.pages = BigEndian32(header + kPagesAt);
    // Without a page size of its own no record is read: such a journal is no batch's of the
    // program (LeadsTo).
    if (state.pageSize != 0) WalkRecords(journal, 0, sector, state);
    return state;
}

bool LeadsTo(const RecordedState& recorded, const PresentState& present) {
    if (recorded.header != RecordedState::Header::Synced) return true;
    const DatabaseHeader& now = present.header;
    // A batch that began on an empty database (the archive's creation) journals no page: its
    // commit is the database's first, and the creation is unfinished until the archive's
    // layout file is written after that commit. Played back, such a journal empties the file.
    if (recorded.pages == 0) return !present.created && now.Counter() <= 1;
    // Page by page, in the database's own page size.
    const std::uint32_t pageSize = now.PageSize();
    if (!now.HasMagic() || pageSize == 0 || recorded.pageSize != pageSize) return false;
    const std::uint64_t fileBytes = static_cast<std::uint64_t>(std::max(present.fileSize, 0LL));
    const std::uint64_t filePages = PagesOfFile(fileBytes, pageSize);
    // The size SQLite takes the database to be.
    const std::uint64_t pages = now.Pages(fileBytes);
    if (recorded.hasFirstPage) {
        const DatabaseHeader& then = recorded.firstPage;
        if (recorded.firstPageTwice || !then.HasMagic() || then.PageSize() != pageSize)
            return false;
        // SQLite's size of the database as the batch began, in its file of the recorded size.
        const std::uint64_t pagesThen = then.Pages(std::uint64_t{recorded.pages} * pageSize);
        if (pagesThen > recorded.pages) return false;
        // Page 1 as the batch began (its commit did not reach it; a large batch may have
        // written it early, with the size grown by the pages it added), or as its commit wrote
        // it. A commit never makes a database of the library smaller (it never vacuums one),
        // nor does a batch shorten its file: played back, the journal never gives the file
        // more pages than it has.
        const std::uint32_t counterThen = then.Counter();
        return (now.Counter() == counterThen || now.Counter() == counterThen + 1) &&
               pages >= pagesThen && filePages >= recorded.pages;
    }
    // Page 1 untouched since the batch began, so no page added: the file of the size the
    // journal recorded, the database no larger.
    return filePages == recorded.pages && pages <= recorded.pages;
}

bool Untouched(const RecordedState& recorded, const PresentState& present) {
    if (recorded.header != RecordedState::Header::Unsynced || !recorded.hasFirstPage) return true;
    const DatabaseHeader& now = present.header;
    return now.HasMagic() && now.Counter() == recorded.firstPage.Counter() &&
           now.TrustedPages() == recorded.firstPage.TrustedPages();
}

}  // namespace isam::detail
