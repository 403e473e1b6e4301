#include "core/store/session_closed.h"

#include "core/record_lock_wait.h"
#include "core/store/session_archives.h"
#include "isam/wait_budget.h"

namespace core::store {

SessionArchivesClosed::SessionArchivesClosed(std::initializer_list<ArchiveAt> closes,
                                             std::initializer_list<ArchiveAt> reopens)
    : reopens_(reopens) {
    for (const ArchiveAt& close : closes) CloseForSession(close.archive, close.position);
}

SessionArchivesClosed::~SessionArchivesClosed() {
    // One bound for the waits of all the opens (another workstation writing some of them).
    const isam::WaitBudget opens(LockWaitLimit());
    for (const ArchiveAt& open : reopens_) OpenForSession(open.archive, open.position);
}

}  // namespace core::store
