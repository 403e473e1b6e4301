// The activity log of a company and year, gDataDir + gYear + gCompanyCode + "--.isx": four
// lines per entry ("---------------", the day and time, the message, "---------------", each
// ended by CR LF), appended by every workstation of the folder. An entry is added, and the log
// trimmed, only when the log is made wholly of such entries (EntryLength), the last of them
// perhaps cut short by an append that did not finish (a power cut, a full disk: the start of an
// entry, zero bytes after it or in its place), which goes before the next entry. Only what the
// writer can have left is taken for such a start: its message, cut within a character or after
// its CR, is one the writer makes (on one line, UTF-8, within kLogMessageMostBytes). Whatever
// else stands at its name (other lines, the entries with other line endings, an entry cut short
// before another, bytes no message holds after a rule and a day, a link, a pipe) is left as it
// stands, byte for byte, takes no entry and is named to the user; a file that is no log of the
// program's with what to do (platform::DataWrite::Refusal): move it out of the data folder and
// keep it, and the next entry starts a new log. Its writer keeps it within
// kActivityLogMostBytes, the size the backup and the restore take (maintenance/backup_items.h):
// when an entry would carry the log past it, the oldest entries go, the log keeping its newest
// whole entries within kActivityLogKeptBytes and the new one, replaced whole so that a kill
// leaves it as it was or as trimmed, and no entry another workstation appends meanwhile is lost
// (platform::AppendDataFileWithin). A log larger than kActivityLogMostBytes is none the program
// wrote (TooLarge, nothing of it read: the backup and the restore refuse it too). The entry
// tells no one: core/archive_status.h's WriteArchiveErrorLog tells, once (TellRefusedLog), what
// stands in the log's place; an operation with a message of its own says there what it did not
// record.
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

// The most bytes of an entry's message: more than the program's messages hold (a few words and
// a path or two, of 4 KB at most each), so that an entry cut short holding more is none its
// writer left. A longer message (a name read from a file made to be long) is cut.
inline constexpr qsizetype kLogMessageMostBytes = 16 * 1024;

// Appends one entry with gLogMessage (its line breaks and other control characters blanked:
// one line; cut within kLogMessageMostBytes at a character's end, "…" marking the cut) to the
// log, dated with the day and time of the clock at this moment, when the log is missing, or a
// regular file with no second name, reached without a link, made wholly of entries: whether it
// was written.
platform::DataWrite AppendActivityLog();

// The length of the entry that begins `from` as AppendActivityLog writes it, byte for byte
// (platform::EntryLength): 0 when `from` ends before its last line does, what there is of it
// such an entry's start (its message cut within a character or after its CR, no longer than
// a message); -1 when no such entry begins there.
qsizetype EntryLength(QByteArrayView from);

// True once for a log that AppendActivityLog refused for what stands in its place (`logged`),
// until the log takes an entry again: the user is told of such a log once in the program's run,
// not at every entry.
bool TellRefusedLog(const platform::DataWrite& logged);

}  // namespace core
