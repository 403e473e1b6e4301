// Every archive the program keeps in the data directory: its name and the layout that its
// record type gives it (id length and layout string, from the record structs). This is the
// list to ask which archive names exist and how each must be laid out.
//
//   const ArchiveKind* kind = FindArchiveKind("2024ABpc");  // the chart of accounts
//   // kind->idLength == ChartEntryRecord::kIdLength, kind->layout == ChartEntryRecord::kLayout
//
// An archive name is built in one of three ways (core/session.h):
//   common   the name itself: "dataz", "civa", "cpag", "param", "gg", "nn", "parnot"
//   company  the company code and a suffix: "ABba"
//   year     the four-digit year, the company code and a suffix: "2024ABpc"
// Company codes are two capital letters. Besides the archives in use, the data directory can
// hold two working copies of the maintenance runs: "tmpdataz" (the company list as it was
// before the last restore) and "temppc" (the chart copy of the index rebuild).
#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace core {

enum class ArchiveScope { Common, Company, Year };

struct ArchiveKind {
    const char* name;    // the common name, or the suffix
    ArchiveScope scope;
    int idLength;
    const char* layout;
    bool workingCopy;    // "tmpdataz", "temppc": left by a maintenance run, never in use
};

// Every kind: the common archives first, in the order of the backup's item list, then the
// working copies, the company's archive and the year's archives.
std::span<const ArchiveKind> ArchiveKinds();

// The kind of an archive name (no folder, no extension); nullptr when the program keeps no
// archive of that name. Case matters, as in the names the program builds.
const ArchiveKind* FindArchiveKind(const QString& archiveName);
// The kind of a name of `scope` made with `name` (the common name or the suffix), never a
// working copy; nullptr for none. The store finds the kind of each of its archives so
// (store::KindOf, core/store/archive_list.h).
const ArchiveKind* KindNamed(ArchiveScope scope, const char* name);

// The names of the common archives in use, in the order of ArchiveKinds().
QStringList CommonArchiveNames();

// True when `name` begins with a year and a company code ("2024AB..."); *rest receives what
// follows them.
bool SplitYearAndCompany(const QString& name, QString* rest);

// The plain files of a company's year that travel with its archives (a backup, a restore):
// its activity log ("2024AB--.isx") and its last-backup date ("2024ABBK.DAT").
enum class YearFile { None, ActivityLog, LastBackupDate };
YearFile KindOfYearFile(const QString& fileName);

}  // namespace core
