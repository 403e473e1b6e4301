// The backup reminder of the exit: when the last backup of the company and year (the date in
// gDataDir + gYear + gCompanyCode + "BK.DAT") is at least backupReminderDays old, or was never
// made, the user is offered a backup.
#pragma once

#include <functional>

namespace core {

// Shows the backup window modally. The archive maintenance sets it; until then accepting the
// offer opens nothing (and still keeps the program open).
void SetBackupWindowOpener(std::function<void()> showBackupWindow);

// Asks when a backup is due; true when the user accepted it (the backup window was shown and
// the program stays open), false otherwise.
bool RemindBackup();

}  // namespace core
