// The archives that stay open for the session, closed for a piece of work on their files (a
// rebuild, a backup, a restore, the creation or copy of another company) and opened again on
// every way out of the scope, each close and open checked at its own position, the opens
// waiting for another workstation within one bound (core::LockWaitLimit()) all together. An
// archive that cannot be opened again there (held past the bound, or the waiting stopped by the
// user: core::WindowWait) is opened at its next use (session_archives.h):
//
//   {
//       const store::SessionArchivesClosed closed({{Archive::Chart, 70}, {Archive::Counters, 71}},
//                                                 {{Archive::Chart, 90}, {Archive::Counters, 91}});
//       ... work on the files ...
//   }   // opened again here, in the order of the second list
#pragma once

#include <initializer_list>
#include <vector>

#include "core/store/archive_list.h"

namespace core::store {

// An archive and the status-check position of its close or its open.
struct ArchiveAt {
    Archive archive;
    int position;
};

class SessionArchivesClosed {
public:
    // Closes `closes` in their order; the destructor opens `reopens` in theirs.
    SessionArchivesClosed(std::initializer_list<ArchiveAt> closes,
                          std::initializer_list<ArchiveAt> reopens);
    ~SessionArchivesClosed();
    SessionArchivesClosed(const SessionArchivesClosed&) = delete;
    SessionArchivesClosed& operator=(const SessionArchivesClosed&) = delete;

private:
    std::vector<ArchiveAt> reopens_;
};

}  // namespace core::store
