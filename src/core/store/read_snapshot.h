// A report's read snapshot: while it lives, each of its archives is read inside one read
// transaction, so the report's figures come from one moment and its cost in lock round trips
// (each one a network round trip on a shared folder) is the same whatever the number of lines.
//
//   const store::OpenArchives open({Archive::SalesVat});
//   const store::ReadSnapshot snapshot({Archive::SalesVat, Archive::Chart, Archive::VatCodes});
//   store::ForEachLine(...);   // no lock taken per read
//
// The archives must be open (the session's, or an OpenArchives scope declared before the
// snapshot, so that the snapshot ends first). Another workstation's save waits for the
// snapshot's end (at most the library's wait, then it is told the archive is in use); a write
// of this program to one of the archives ends that archive's transaction first and is never
// held up by it (isam::ReadTransaction). No message is shown while the snapshot lives: the
// status checks made inside it are shown, in order, once it has ended (KeepEveryStatusReport),
// so that no other workstation waits for a person.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/every_status_report_kept.h"
#include "core/store/archive_list.h"

namespace isam {
class ReadTransaction;
}

namespace core::store {

class ReadSnapshot {
public:
    explicit ReadSnapshot(std::initializer_list<Archive> archives);
    explicit ReadSnapshot(const std::vector<Archive>& archives);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    KeepEveryStatusReport reports_;  // ends after the transaction
    std::unique_ptr<isam::ReadTransaction> transaction_;
};

}  // namespace core::store
