// What a backup takes: the item list of file patterns handed to the zip, the files of the
// data directory that it matches, which file names a backup can hold at all and how large
// the program writes each of them (one table, read by the backup and by the restore).
//
//   "/dati/2024AB??.* " "/dati/AB??.* " "/dati/gg.* " ... "/dati/parnot.* "
//
// Each pattern is a full path whose last part may hold "?" (exactly one character) and "*"
// (any run of characters), matched without regard to case against the regular files directly
// in that folder; the blank that ends a pattern inside its quotes is not part of it.
#pragma once

#include <QString>
#include <QStringList>

#include "core/activity_log.h"
#include "core/archive_catalogue.h"

namespace maintenance {

struct BackupChoice {
    QString companyCode;
    QString year;
    bool commonArchives = true;   // "Backup degli archivi comuni"
    bool wholeDirectory = false;  // "Backup di tutti gli archivi della directory di Vemla "
};

// The common archives a company backup may take, in the order of the list.
inline const QStringList kCommonArchives = core::CommonArchiveNames();

// The item list: each pattern in double quotes, the items separated by one blank.
QString BackupItemList(const QString& dataDir, const BackupChoice& choice);

// The patterns of an item list, without their quotes and final blanks.
QStringList ItemPatterns(const QString& itemList);

// "?" one character, "*" any run of characters; case does not matter.
bool MatchesPattern(const QString& name, const QString& pattern);

// The files the item list takes, each once, in the order of the items (by name within one
// item): those it matches that a backup can hold (KindOfBackupFile), whatever stands at their
// names (a link, a pipe, a folder), which the backup's open judges. Other files matched (a
// journal, a file of an interrupted replacement, a user's "2024ABno.txt") are never taken: a
// restore refuses them.
QStringList FilesOfItemList(const QString& itemList);

// The first part a restore needs of an archive the files take (its NAME.ISD and NAME.ISM,
// whenever either is taken) that is not among them, as a full path; "" when every archive
// taken is whole. (The lock file NAME.ISF is not restored: the archive's open makes it.)
QString MissingArchivePart(const QStringList& files);

// What a file of a backup is, by its name in the data directory. Every item list takes only
// files of the program's archives (core/archive_catalogue.h), activity logs ("2024AB--.isx")
// and last-backup date files ("2024ABBK.DAT"): any other name is None, and no backup of the
// program holds it.
enum class BackupFile { None, ArchiveData, ArchiveLayout, ArchiveLocks, ActivityLog, LastBackupDate };
BackupFile KindOfBackupFile(const QString& fileName);

// The bytes of a last-backup date file as the program writes it: "05/03/2024\r\n".
inline constexpr long long kLastBackupDateBytes = 12;
// An activity log's bound, which its writer keeps (core/activity_log.h): a larger log is none
// the program wrote.
using core::kActivityLogMostBytes;

// The most bytes the program writes into a file of this kind: a layout file's and a lock
// file's as the indexed-file library writes them, a last-backup date's and an activity log's
// as above; -1 for an archive's database, which grows with the books and is as large as SQLite
// takes it to be (isam/database_header.h: the backup reads it at that size, the restore takes
// no larger entry), and for None. The backup refuses a larger file at the name, the restore a
// larger entry of the zip.
long long MostBytesOf(BackupFile kind);

// The name a file is stored under in the zip: its absolute path less the leading "/".
QString EntryNameOf(const QString& path);

}  // namespace maintenance
