// A scope for the start-up's open of the company list whose archive status reports keep no
// activity-log entry and name the data folder (see core/archive_status.h for the check; the
// scopes that hold reports back are KeepFirstStatusReport and KeepEveryStatusReport).
#pragma once

#include <QString>

namespace core {

// For the start-up's open of the company list, when the data folder itself may be the fault:
// while it lives, the check's boxes end with DataFolderLine(folder), and its failures write no
// activity-log entry (a start that fails there writes no "--.isx", in a folder that may be the
// wrong one).
class KeepNoStatusLog {
public:
    explicit KeepNoStatusLog(const QString& folder);
    ~KeepNoStatusLog();
    KeepNoStatusLog(const KeepNoStatusLog&) = delete;
    KeepNoStatusLog& operator=(const KeepNoStatusLog&) = delete;
};

// "Cartella dei dati: " and the folder (as the system writes paths): the line that names the
// data folder in the start-up's failures.
QString DataFolderLine(const QString& folder);

}  // namespace core
