// A read transaction over the archives of some handles: while it lives, each archive's reads
// through its handle run inside one SQLite read transaction, so a report that reads thousands
// of records takes each archive's shared lock once instead of once per scan or find (each
// lock a round trip on a shared folder), and sees one moment of each archive.
//
//   isam::ReadTransaction held({salesHandle, chartHandle, codesHandle});
//   ... VmxGet on those handles ...
//
// - The transaction of an archive begins at its first read and ends when the scope ends.
// - The scan keeper (scan_keeper.h) does not release a held scan's lock, neither after
//   kLongestHold of stepping nor when the scan waits between reads.
// - A write, lock, unlock or batch of this process ends the held transaction of the archives
//   it touches first (every archive for locks and batches), so this process's own writes never
//   wait for it; the next read begins a new one.
// - Another process's commit to a held archive waits for the scope's end (up to the busy
//   timeout, then it answers kBusy): keep the scope to one report, never across a message
//   or a wait for the user.
// - Scopes nest; a handle closed inside the scope ends its transaction with it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace isam {

class ReadTransaction {
public:
    explicit ReadTransaction(std::initializer_list<std::int32_t> handles);
    explicit ReadTransaction(std::vector<std::int32_t> handles);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    std::vector<std::int32_t> handles_;
};

}  // namespace isam
