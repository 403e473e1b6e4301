// A scope that keeps every archive status report (core/archive_status.h) made inside it and
// shows them all, in order, after it (beside it: KeepFirstStatusReport keeps the first failure
// only, KeepNoStatusLog keeps no activity-log entry).
#pragma once

namespace core {

// Holds back the reports of CheckIsamStatus for its lifetime and makes every one of them, in
// order, when the outermost scope ends: a report that reads inside a read snapshot (which other
// workstations' saves wait for) shows no message until the snapshot is over, and the user still
// sees each failure as before. Inside a KeepFirstStatusReport scope, that scope's rule holds.
class KeepEveryStatusReport {
public:
    KeepEveryStatusReport();
    ~KeepEveryStatusReport();
    KeepEveryStatusReport(const KeepEveryStatusReport&) = delete;
    KeepEveryStatusReport& operator=(const KeepEveryStatusReport&) = delete;
};

}  // namespace core
