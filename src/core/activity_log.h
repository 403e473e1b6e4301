// The activity log of a company and year, gDataDir + gYear + gCompanyCode + "--.isx": four
// lines per entry ("---------------", the day and time, the message, "---------------", each
// ended by CR LF), appended by every workstation of the folder. Its writer keeps it within
// kActivityLogMostBytes, the size the backup and the restore take (maintenance/backup_items.h):
// when an entry would carry the log past it, the oldest entries go, the log keeping its newest
// whole entries within kActivityLogKeptBytes and the new one, replaced whole so that a kill
// leaves it as it was or as trimmed, never cut in the middle of an entry, and no entry another
// workstation appends meanwhile is lost (platform::AppendDataFileWithin). The trim reads the
// part it keeps and nothing more. A log the program did not write is left as it stands and
// takes no entry: one larger than kActivityLogMostBytes (TooLarge, nothing of it read: the
// backup and the restore refuse it too), or one with no whole entry (FirstWholeEntry) in the
// part a trim keeps (NotAsWritten). The entry tells no one (core/archive_status.h,
// WriteArchiveErrorLog, tells what stands in the log's place): for an operation that says in
// its own message what it did not record.
//
//   const platform::DataWrite logged = core::AppendActivityLog();
//   if (!logged.written()) notRecorded << logged.Refusal();
#pragma once

#include <QByteArrayView>
#include <QString>

#include "platform/data_folder_files.h"

namespace core {

// The text of the next entry (AppendActivityLog, and core/archive_status.h's
// WriteArchiveErrorLog, which appends it telling what stands in the log's place).
extern QString gLogMessage;

// The most bytes of an activity log: far more than years of backups, restores and archive
// errors write (a few hundred bytes each), so that a larger log is none the program wrote.
inline constexpr long long kActivityLogMostBytes = 64ll * 1024 * 1024;
// What a log keeps of its newest entries when the next would carry it past its bound: half
// of it, so that the log is rewritten once in many thousands of entries, not at each.
inline constexpr long long kActivityLogKeptBytes = kActivityLogMostBytes / 2;

// Appends one entry with gLogMessage (its line breaks and other control characters blanked:
// one line) to the log, dated with the day and time of the clock at this moment, when the log
// is a regular file with no second name reached without a link: whether it was written.
platform::DataWrite AppendActivityLog();

// The offset in `part` (bytes of a log from anywhere in it) of the first entry that begins
// there whole: a line "---------------" followed by a line that begins with a day
// ("dd/mm/yyyy"); -1 when none does.
qsizetype FirstWholeEntry(QByteArrayView part);

}  // namespace core
