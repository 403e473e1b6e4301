// Whether a rollback journal can have been written by a batch over its database as the
// database is now: the judge of one journal, before a page of it is played back.
//
// A journal is SQLite's way back to its database as it was when its batch began: the first
// header states the page size and the size of the database's file in pages then (SQLite counts
// the file, which may hold more pages than the database's header states); the page records
// hold the original pages - page 1 among them once the batch changed anything, a database
// header (database_header.h) with the page size, the change counter and the size SQLite takes
// the database to be. SQLite plays a journal back by cutting (or stretching) the file to the
// recorded size in the journal's own page size and writing each record's page at its place;
// so a journal is taken as a batch's only when it is whole as SQLite writes one for this
// database:
//  - its first header states the database's own page size (0, from versions that wrote none:
//    taken as the database's, as SQLite takes it);
//  - page 1, when recorded, is a database header of that page size, recorded once, whose size
//    as SQLite takes it in a file of the recorded size is at most that size (SQLite writes
//    nothing into a database whose header states more pages than its file holds);
//  - it leads to the database as it is: while a batch has not committed, nothing but the batch
//    itself writes the database, and it writes page 1 with the counter one up only in its
//    commit (a large batch may write it earlier, with the size grown by the pages it added).
//    So page 1 is found either with the counter recorded or with the counter one up - the
//    database at least as large as SQLite took it when the batch began, as a commit never makes
//    a database of the library smaller (it never vacuums one), and its file at least of the
//    recorded size, as no batch shortens the file. A journal without page 1 (its batch died
//    before its commit journaled page 1, so it added no page) may only take a database back
//    to the file it is in: the file of the recorded size, the database no larger. A journal
//    that recorded an empty database is one of the database's creation: it leads only to a
//    creation that did not finish (its archive has no layout file yet, and the counter is at
//    most the first commit's).
// Anything else - a counter further on, or back, another size or page size, a page 1 that is
// no database header - is no batch of the program over this database (an older copy of the
// folder brought back, or a file made up): it is never played back. A playback of a journal
// taken never gives the file more pages than it has.
//
// A database that a settling, a rolled-back commit or a commit leaves where its batch's
// journal still leads is moved on past that batch (move_on.h), so that the journal, brought
// back later, never fits it again. What cannot be told from the files: a journal that carries a
// page 1 the database has had (its present one, or the one before its last commit) with its
// size is taken as that commit's, and its other pages as that batch's.
//
// A journal whose first header SQLite does not take (no magic, a sector or page size out of
// range, too short) is played back by nobody: it says nothing of the state. One whose first
// header was not synced yet (the magic and the record count still zero, as SQLite writes them
// until the batch's first sync) is not played back either, but tells what its database held
// before a batch that died before writing it: such a database is untouched (batch_judge.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "isam/database_header.h"

namespace isam::detail {

// What a journal recorded of its database when its batch began.
struct RecordedState {
    enum class Header {
        None,      // no first header SQLite takes: nothing else below is meaningful
        Unsynced,  // written, but its magic and record count not yet (never played back)
        Synced,    // what SQLite plays back
    };
    Header header = Header::None;
    std::uint32_t pages = 0;      // the database's size in pages then
    std::uint32_t pageSize = 0;   // bytes of a page (0: the database's own)
    bool hasFirstPage = false;    // page 1 is among the records played back
    bool firstPageTwice = false;  // and more than once
    DatabaseHeader firstPage{};  // its first bytes, when it is
};

// The state recorded by a journal of `size` bytes, read through `readAt` (the bytes at an
// offset; false when the read fails).
RecordedState RecordedBy(long long size,
                         const std::function<bool(char*, std::size_t, long long)>& readAt);

// The database as it is: the first bytes of its file (zeros past its end), the file's size, and
// whether its archive's creation finished (its layout file stands).
struct PresentState {
    DatabaseHeader header{};
    long long fileSize = 0;
    bool created = true;
};

// True when the database `present` can have come from the state `recorded` by the journal's
// own batch alone, and the journal is whole as SQLite writes one for it (always, when SQLite
// takes no header of it).
bool LeadsTo(const RecordedState& recorded, const PresentState& present);

// True when the database `present` is as an unsynced journal `recorded` found it (its batch
// died before writing it), or when the journal does not tell.
bool Untouched(const RecordedState& recorded, const PresentState& present);

}  // namespace isam::detail
