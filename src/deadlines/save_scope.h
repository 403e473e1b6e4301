// The one way a save of this subsystem runs: its counter locks (bounded wait), then one
// batch over every archive it writes, status reports held back until both are released.
//
//   SaveScope save({"scaclird"}, {gCounterFile, gCustomerDeadlineFile});
//   if (!save.started()) return Result::NotSaved;     // busy text shown when `save` ends
//   ... writes, each failure checked at its position; stop at the first ...
//   if (save.Commit(kArchiveCustomerDeadlines, kCommitPosition) != 0) return Result::Failed;
//
// On leaving the scope: rollback unless committed, unlock, then one message: the busy text
// when a lock could not be had, or the first failure as CheckIsamStatus reports it.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "core/archive_status.h"
#include "core/counters.h"
#include "isam/isam.h"

namespace deadlines {

class SaveScope {
public:
    SaveScope(std::initializer_list<QString> counterKeys,
              std::initializer_list<std::int32_t> handles);
    ~SaveScope();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

    // False when a lock could not be had or the batch could not begin: nothing may be written.
    bool started() const { return started_; }
    // Commits the batch; a failure is checked at (write, archive, position) and answered.
    int Commit(int archive, int position);

private:
    core::DeferStatusReports reports_;
    core::CounterLock locks_;
    std::optional<isam::Batch> batch_;
    bool started_ = false;
    bool busy_ = false;
};

}  // namespace deadlines
