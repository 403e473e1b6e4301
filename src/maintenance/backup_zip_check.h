// Which entries of a backup zip a restore takes, judged from the zip's list of entries before
// anything is extracted or changed (the rules are restore.h's): every entry a regular file
// directly under the one folder the backup's archives stand under, named as a backup names its
// files, no larger than the program writes a file of its kind (backup_items.h: MostBytesOf) -
// an archive's database exactly the size SQLite takes it to be (isam/database_header.h: the size
// its header states when SQLite trusts it, else the entry's own), read from the entry's first
// bytes -, its declared size one its stored data can give, and every
// archive with its data and its layout. So a restore never writes more of a file than its
// kind, or its content, states. The restore chooses its entries here, and so does the
// backup's judgement of its own zip (backup_judgement.h), so that no backup is told made that
// its restore refuses.
//
//   const ChosenEntries chosen = ChooseEntries(zip, "/media/usb/Backup.zip");
//   if (chosen.refusal.result != RestoreResult::Done) ... RefusalReason(chosen.refusal)
#pragma once

#include <QMap>
#include <QString>
#include <cstdint>

#include "maintenance/restore_outcome.h"
#include "platform/zip_file.h"

namespace maintenance {

// The files of the zip to put in place, by file name, each checked before anything is written.
struct ChosenEntries {
    RestoreOutcome refusal;               // Done when every entry may be restored
    QMap<QString, std::size_t> entries;   // file name -> entry
    std::uint64_t total = 0;              // their uncompressed sizes
};
ChosenEntries ChooseEntries(const platform::ZipReader& zip, const QString& zipPath);

// The part of an archive a file is: 1 its data, 2 its layout; 0 for a plain file.
int PartOf(const QString& name);

// Whether a restore puts a backup's file of this name in place: the lock files stay as they
// are, and the working copies of the maintenance runs are never put back.
bool Restored(const QString& name);

// An entry's name with "/" between its folders.
QString Slashed(const QString& entryName);

// Where an entry of a backup lands: its file name when it lies directly under the backup's
// folder (as entries name it: "srv/dati"), "" when it lies elsewhere or is that folder. *unsafe
// is set when the entry is under the folder but could land elsewhere.
QString RestoredFileName(const QString& entryName, const QString& folder, bool* unsafe);

}  // namespace maintenance
