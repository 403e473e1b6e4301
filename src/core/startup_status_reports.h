// The archive status check's reports during the start-up's open of the company list (see
// core/archive_status.h for the check).
#pragma once

#include <QString>

namespace core {

// For the start-up's open of the company list, when the data folder itself may be the fault:
// while it lives, the check's boxes end with DataFolderLine(folder), and its failures write no
// activity-log entry (a start that fails there writes no "--.isx", in a folder that may be the
// wrong one).
class StartupStatusReports {
public:
    explicit StartupStatusReports(const QString& folder);
    ~StartupStatusReports();
    StartupStatusReports(const StartupStatusReports&) = delete;
    StartupStatusReports& operator=(const StartupStatusReports&) = delete;
};

// "Cartella dei dati: " and the folder (as the system writes paths): the line that names the
// data folder in the start-up's failures.
QString DataFolderLine(const QString& folder);

}  // namespace core
