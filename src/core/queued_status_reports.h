// A scope that queues the archive status reports (core/archive_status.h) made inside it and
// shows them after it.
#pragma once

namespace core {

// Holds back the reports of CheckIsamStatus for its lifetime and makes every one of them, in
// order, when the outermost scope ends: a report that reads inside a read snapshot (which other
// workstations' saves wait for) shows no message until the snapshot is over, and the user still
// sees each failure as before. Inside a DeferStatusReports scope, that scope's rule holds.
class QueueStatusReports {
public:
    QueueStatusReports();
    ~QueueStatusReports();
    QueueStatusReports(const QueueStatusReports&) = delete;
    QueueStatusReports& operator=(const QueueStatusReports&) = delete;
};

}  // namespace core
