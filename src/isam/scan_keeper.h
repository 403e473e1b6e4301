// The keeper of stepping scans.
//
// A scan (next, previous) keeps one SQLite statement stepping from call to call. In rollback
// journal mode a statement that is not reset holds the database's read lock, and no process
// can commit a write to the database meanwhile. So a stepping statement is settled - its place
// kept as values, the statement reset, the lock released - when
//  - this process is about to write the database (any handle), takes or releases a record
//    lock, or opens or ends a batch;
//  - it has stepped for kLongestHold (the scan looks at the clock every kStepsPerClockLook
//    rows): the next read seeks its place again, so a long scan gives other processes'
//    commits a way in at least that often;
//  - the scan was not driven since the keeper's last look (the keeper, a thread of the
//    library, looks every kKeeperTick while a statement steps; when a call of the library is
//    under way it looks again at the next tick, waiting for the call after a few ticks): a
//    program that stops in the middle of a scan - a window that shows the first rows and
//    waits for the user - holds the lock for at most a few kKeeperTick.
// Another process's commit therefore waits at most about kLongestHold for a scan.
//
// Every function here is called with the library mutex held, as the keeper's looks are.
#pragma once

#include <chrono>

#include "isam/archive_files.h"

namespace isam::detail {

// What the keeper settles: an archive (archive.h) whose scan steps a statement, or whose reads
// are held in one read transaction.
class KeptScan {
public:
    // Keeps the scan's place and resets its stepping statement.
    virtual void SettleScan() = 0;
    // Whether the scan was not driven since the keeper's last look.
    virtual bool ScanIdle() = 0;
    // Ends the held read transaction (and settles the scan in it).
    virtual void EndHeldRead() = 0;
    // The database file read.
    virtual const FileId& file() const = 0;

protected:
    ~KeptScan() = default;
};

constexpr auto kKeeperTick = std::chrono::milliseconds(1);
constexpr auto kLongestHold = std::chrono::milliseconds(10);
constexpr unsigned kStepsPerClockLook = 64;

// An archive's scan started (or stopped) stepping a statement. A scan inside a held read
// (Archive::HoldReads, ReadHeld) is not told: the hold's end settles it.
void ScanStarted(KeptScan& scan);
void ScanEnded(KeptScan& scan);
// An archive's reads began (or ended) to be held in one read transaction.
void ReadHeld(KeptScan& scan);
void ReadEnded(KeptScan& scan);

// Settles the stepping scans of every archive on `file`, or of every archive (null), and ends
// their held reads (Archive::HoldReads).
void SettleScans(const FileId* file);

// Ends the keeper's thread (at the end of the program, before the archives go).
void StopScanKeeper();

}  // namespace isam::detail
