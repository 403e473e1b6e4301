// The restore of a backup zip file (backup.h) into the data directory, or into another
// folder. The window BACK2 gathers the choices and calls RestoreBackup; tests call it directly.
//
//   RestoreOutcome outcome = RestoreBackup({"/media/usb/Backup archivi ROSSI SRL 2024.zip"});
//
// The backup's entries stand under the path of the data directory it was made from (backup.h),
// which need not be this installation's: that folder is taken from the zip itself, as the one
// folder its archives stand under, and its files are restored by their names into the data
// directory or the alternative folder. A zip whose archives stand under two folders, or
// outside any, is refused.
//
// A restore puts back only what a backup of the program writes, and refuses the whole zip,
// changing nothing, when it holds anything else. Every entry must be a regular file stored
// directly under the backup's folder ("\" and "/" both separate folders; no absolute name,
// no ".", ".." or empty parts, no subfolder; folder entries along the path are let be)
// and named as a backup names its files (backup_items.h: the program's archives, activity
// logs, last-backup dates) - never the program, its settings, a journal or any other file -
// and no larger than the program writes a file of its kind (backup_items.h: MostBytesOf, the
// table the backup reads its files by: a layout file, an empty lock file, a last-backup date
// of 12 bytes, an activity log within its bound; an archive's database the size its header
// states); every archive holds its data and its layout.
// These checks of the entries (backup_zip_check.h), and the check of each archive, are the ones
// the backup makes of what it zips (backup_judgement.h).
// The lock files and the working copies "tmpdataz" and "temppc" of a backup are not restored.
//
// Every archive must hold only what the program's saves write (core/archive_content.h: amounts
// within the amount fields' bounds, never infinite or NaN; texts valid UTF-8, the names the
// lists show without direction overrides; dates of days that exist; no VAT code twice).
// No file of the destination, or beside one under the names of the replacement, may be a
// symbolic link; none is followed.
//
// A destination where no folder stands is refused as missing before anything is read. Before
// anything is extracted, every entry's declared size must be one its stored data can give, and
// the disk must have room: the staging folder needs the uncompressed total beyond a margin kept
// free (and a destination on another disk the total again); a refusal names the folder whose
// disk lacks it and the free room it needs. The entries are
// extracted into a staging folder in "Temp" (one sync at the end, not one per file), every
// archive among them is checked once as the program would meet it (core::CheckArchiveContent:
// layout, records, whole), and then all of them take the place of the files of the destination
// in one all-or-nothing step (core::store::ReplaceArchives), moved there by rename, waiting a
// bounded time while another workstation has one of those archives open. Any failure leaves the
// destination exactly as it was; a restore killed in its renames is finished by the next open
// of an archive of the folder, on any workstation, and by the next start
// (core/store/interrupted_restore.h). A refusal of the disk names the folder - "Temp" for the
// staging folder and what is extracted into it, else the destination - with the system's
// reason: a full disk or a quota as NoRoom, a folder that may not be written, or an error of
// the disk; a replacement that failed says no file was replaced, unless a second failure left
// its marker (ReplacementLeft), which the next open concludes. Nothing of the folder is changed before every check has
// passed: only then does a restore run that completion (and refuse when it cannot be made:
// UnfinishedRestore, or ArchiveInUse past the lock wait), copy the company list "dataz" to
// "tmpdataz" (and refuse, replacing nothing, when the copy fails: CompanyListNotKept, or the
// file in the way, the room or the archive in use), and replace the files. Without withCompanyList the backup's company list is not
// restored. The five archives kept open for the session are
// closed for the run and opened again on every way out; the run is written into the
// activity log, with the reason of a refusal (RefusalReason).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "maintenance/restore_outcome.h"

namespace maintenance {

struct RestoreRequest {
    QString zipPath;
    QString destination;          // "" for the data directory, else the alternative folder
    bool withCompanyList = true;  // "Ripristina dati elenco aziende"
};

// Why a restore was refused, as the user reads it after "Il ripristino non è stato effettuato"
// and as the activity log records it: the reason and the entry or archive concerned ("archivio
// dataz danneggiato"); empty for RestoreResult::Done.
QString RefusalReason(const RestoreOutcome& outcome);

// A destination of a restore where no folder stands (missing, or a file at its name): refused as
// MissingFolder naming it, before anything is read; Done when it is a folder. The restore
// window asks it of the alternative folder typed, and says the refusal.
RestoreOutcome MissingDestination(const QString& folder);

// progress (0 to 100) follows the extraction.
RestoreOutcome RestoreBackup(const RestoreRequest& request,
                             const std::function<void(int)>& progress = {});

// The free space kept on a disk beyond what a restore needs.
inline constexpr std::uint64_t kRestoreFreeSpaceMargin = 64ull * 1024 * 1024;

// The free bytes of the disk that holds a folder (the restore's staging folder and
// destination, the backup's stage), as the probe answers when one is set.
std::uint64_t FreeSpaceOf(const QString& folder);

// Tests: the free bytes of the disk that holds a folder; empty for the disk's own figure.
void SetFreeSpaceProbe(std::function<std::uint64_t(const QString& folder)> probe);

}  // namespace maintenance
