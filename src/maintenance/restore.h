// The restore of a backup zip file (backup.h) into the data directory, or into another
// folder. The window BACK2 gathers the choices and calls RestoreBackup; tests call it directly.
//
//   RestoreOutcome outcome = RestoreBackup({"/media/usb/Backup archivi ROSSI SRL 2024.zip"});
//
// Only the entries stored under the data directory's path are restored ("\" and "/" both
// separate folders). The whole restore is refused when any such entry is an absolute name,
// has ".", ".." or empty parts, lies in a subfolder, or is not a regular file. The entries are
// extracted into a staging folder in "Temp", every archive among them is checked (its data
// and layout files present, its database whole), and then all of them take the place of the
// files of the destination in one all-or-nothing step (isam::ReplaceArchives), waiting a
// bounded time while another workstation has one of those archives open. Any failure leaves
// the destination exactly as it was.
//
// The company list "dataz" is copied to "tmpdataz" first; without withCompanyList the
// backup's company list is not restored. The five archives kept open for the session are
// closed for the run and opened again on every way out; the run is written into the
// activity log.
#pragma once

#include <QString>
#include <functional>

namespace maintenance {

struct RestoreRequest {
    QString zipPath;
    QString destination;          // "" for the data directory, else the alternative folder
    bool withCompanyList = true;  // "Ripristina dati elenco aziende"
};

enum class RestoreResult {
    Done,
    NotReadable,       // not a zip file that reads
    NothingToRestore,  // no entry under the data directory's path
    UnsafeEntry,       // an entry that could land elsewhere or is not a regular file
    DamagedArchive,    // an archive of the backup that is incomplete or fails its check
    ArchiveInUse,      // an archive to replace stayed open on another workstation
    Failed,            // extraction or replacement failed
};

struct RestoreOutcome {
    RestoreResult result = RestoreResult::Done;
    QString detail;  // the entry or archive concerned
};

// progress (0 to 100) follows the extraction.
RestoreOutcome RestoreBackup(const RestoreRequest& request,
                             const std::function<void(int)>& progress = {});

// Where an entry of a backup lands: its file name when it lies directly under the data
// directory's path, "" when it lies elsewhere (not restored). *unsafe is set when the entry
// is under the path but must refuse the restore.
QString RestoredFileName(const QString& entryName, const QString& dataDir, bool* unsafe);

}  // namespace maintenance
