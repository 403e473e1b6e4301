// Whether a hot journal was written for its database as the database is now.
//
// A rollback journal records its database as it was when its batch began: the header gives
// the size in pages, and the page records hold the original pages - page 1 among them once
// the batch changed anything, with SQLite's change counter (offset 24) and the size in pages
// the database header states (offset 28). While the batch has not committed, nothing but the
// batch itself writes the database (every other writer rolls the journal back first), and the
// batch writes page 1 with the counter one up only in its commit (a large batch may write it
// earlier, as the counter was, stating the pages it added). So a journal of the present state
// finds page 1 either with the counter it recorded and at least the size it recorded, or with
// the counter one up. Anything else - a counter further on, or back, a smaller size - means
// the journal comes from an older state of the folder (an older copy of it brought back), and
// playing it back would put old pages into a database that has moved on since: it is never
// played back. A journal without page 1 (its batch died before changing anything it synced,
// or before its commit journaled page 1) may only take the database back to the size it
// recorded, which must then be the size the database states - but for a batch that began on
// an empty database (its creation), whose commit is the database's first.
//
// A database that SQLite's own settling leaves as a batch left it would match a journal of
// that batch brought back later; the library's settling therefore moves a settled database
// on past the batch's commit (stale_journal.h).
//
// A journal that names a super-journal is judged only while that one stands: one whose
// super-journal is gone is of a batch that committed, and SQLite plays nothing of it back.
// Bytes that are no whole journal header, or a page record whose checksum fails (SQLite stops
// its playback there), say nothing of the state: such a journal is left to SQLite as before.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace isam::detail {

// The first bytes of a database: SQLite's header, as page 1 begins.
inline constexpr std::size_t kDatabaseHeaderSize = 100;
using DatabaseHeader = std::array<unsigned char, kDatabaseHeaderSize>;

// What a journal recorded of its database when its batch began.
struct RecordedState {
    bool known = false;       // a whole first header: nothing else below is meaningful without it
    std::uint32_t pages = 0;  // the database's size in pages then
    std::uint32_t pageSize = 0;  // bytes of a page
    bool hasFirstPage = false;   // page 1 is among the records SQLite plays back
    DatabaseHeader firstPage{};  // its first bytes, when it is
};

// The state recorded by a journal of `size` bytes, read through `readAt` (the bytes at an
// offset; false when the read fails).
RecordedState RecordedBy(long long size,
                         const std::function<bool(char*, std::size_t, long long)>& readAt);

// True when the database whose header is `present` and whose file holds `fileSize` bytes can
// have come from the state `recorded` by the journal's own batch alone (always, when nothing
// is known of that state).
bool LeadsTo(const RecordedState& recorded, const DatabaseHeader& present, long long fileSize);

}  // namespace isam::detail
