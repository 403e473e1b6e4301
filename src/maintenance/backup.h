// The backup of archives into one zip file: a company's archives of one year with its own
// archives (and the common archives when asked), or every archive file of the data directory.
// The window BACK1 gathers the choices and calls RunBackup; tests and the benchmark call it
// directly.
//
//   BackupRequest request{.companyName = "ROSSI SRL", .year = "2024",
//                         .zipPath = "/media/usb/Backup archivi ROSSI SRL 2024.zip"};
//   BackupOutcome outcome = RunBackup(request);
//
// The five archives kept open for the session are closed for the run and opened again on
// every way out. The files are read group by group (backup_groups.h: a company backup is one
// group; a backup of the whole folder reads the common archives first, then each company's own
// archives and years, taken at the company's moment and copied into a stage before the zip
// reads them: grouped_inputs.h), each group's archives at one moment
// (core::store::ArchiveBytes): a save of another workstation - whatever groups its archives fall
// in - is wholly in the zip or wholly out of it, and waits only as long as the copy of one
// company lasts; the groups are closed as the zip leaves them, so that a folder of any size is
// backed up within the open files of a company's moment. Every archive's database is zipped
// at the size SQLite takes it to be (isam/database_header.h); one it cannot take stops the
// backup naming its file. Every file is judged before the zip begins and zipped from what
// was opened (backup_inputs.h): an archive without its database or its layout file, or a link,
// a second name, a pipe, a folder, a device or a file larger than the program writes at the
// name of a file, stops the backup naming it, and no zip is made. Each group's archives are
// judged by the restore's own checks before the zip compresses them, and the zip replaces an
// earlier one of the same name only once it has been written, read back whole and its entries
// chosen as the restore chooses them (backup_judgement.h), so that a backup is told made only
// when its restore takes it (platform::WriteZip). A successful backup is noted in the activity log
// ("Effettuato backup " and the company name) and in the last-backup date file of the year
// and company in use ("2024ABBK.DAT" holding "05/03/2024\r\n"), both dated the day the backup
// was made.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "isam/file_in_the_way.h"
#include "maintenance/backup_items.h"
#include "maintenance/grouped_inputs.h"
#include "platform/zip_file.h"

namespace maintenance {

struct BackupRequest {
    QString companyName;          // a name of the company list
    QString year;                 // one of that company's years
    bool commonArchives = true;
    bool wholeDirectory = false;
    bool multiVolume = false;     // not available: the backup is refused
    QString zipPath;              // the zip file, ".zip" included
    bool recordWhenDone = true;   // false for a CD backup, which records after the disc
};

enum class BackupResult {
    Done,
    UnknownCompany,  // the name is not listed, or the year is not one of its years (both read:
                     // one that could not be is ArchiveInUse or ArchiveUnreadable)
    MultiVolume,     // multi-volume asked: nothing done
    ArchiveInUse,    // a save of another workstation kept an archive past the wait (detail:
                     // the archive) and the backup was not told to wait on
    FileInTheWay,    // something else stands at the name of a file to zip: see inTheWay
    MissingPart,     // an archive taken lacks its database or its layout file: detail names it
    TooManyFiles,    // the process's limit of open files was met
    ZipFailed,       // see zipFailure; ZipFailure::Judged: detail says why a restore refuses it;
                     // Read: detail is the file that could not be read ("" when not known);
                     // Create, Write, Verify: detail is the zip, error the errno (ENOSPC: no
                     // room), room the most the zip can take
    TempFolder,      // the system's temporary folder (detail), where a backup of the whole
                     // folder copies a company at a time, could not take the copy: error is the
                     // errno (ENOSPC: no room), room what the company's copy needs
    ArchiveUnreadable,  // the company list or the year's company-year archive (detail) could
                        // not be read for another cause than another workstation's write
    Sparse,          // a database (detail) does not hold the size it states (room): no zeros
                     // of it are copied (database_file.h)
};

struct BackupOutcome {
    BackupResult result = BackupResult::Done;
    platform::ZipFailure zipFailure = platform::ZipFailure::None;
    isam::FileInTheWay inTheWay;  // FileInTheWay: the file and what stands there
    int error = 0;                // TempFolder, ZipFailed
    std::uint64_t room = 0;       // TempFolder, ZipFailed
    QString detail;       // the file or the failure's own text
    QString companyCode;  // of the company backed up
    QString itemList;     // what was handed to the zip
    QString notRecorded;  // Done, recorded: what was not (RecordBackup)
};

// `reading` is told which group of files the backup reads (BackupGroupText), as it begins each.
// A writer of another workstation is waited for as a save waits for one (core::LockWaitLimit(),
// about ten seconds); past that, `inUse` is told the archive it holds ("/srv/dati/2024ABpr")
// and asked again every kInUseStep while it answers true to wait on (BackupInUseText says so
// to the user); without it, or once it answers false, the backup stops as ArchiveInUse.
BackupOutcome RunBackup(const BackupRequest& request, const platform::ZipProgress& progress = {},
                        const std::function<void(const QString&)>& reading = {},
                        const ArchiveInUseAnswer& inUse = {});

// What the backup's window says while `archive` (a path without extension) is held past the
// bound: which archive, and what to do.
QString BackupInUseText(const QString& archive);

// Notes a successful backup: the activity-log entry and the last-backup date file of the open
// company and year (gYear, gCompanyCode), whichever company and year the backup took. "" when
// both were written; else what was not recorded, naming the file, for the backup's message (a
// log that is none of the program's once in the run: core::TellRefusedLog).
QString RecordBackup(const BackupRequest& request);

// What the user is told of a backup made: "Operazione effettuata", or what of it was not
// recorded (RecordBackup's answer).
QString BackupDoneText(const QString& notRecorded);

// The last-backup date file of a year and company ("<dir>2024ABBK.DAT").
QString LastBackupFile(const QString& year, const QString& companyCode);

// The texts of the zip's messages, by message number and disk number (-1 counts as 1);
// "" for numbers without a text.
QString ZipMessageText(int number, int disk = 1);
// The message number of a failure of the zip layer, and the text shown for it.
QString ZipFailureText(platform::ZipFailure failure);

// What the user is told of a backup stopped as MissingPart, TooManyFiles, ZipFailed (the file
// named; for a zip that could not be made, its folder and what to do, and for no room, a
// missing folder or one not writable the most room the zip can take), TempFolder (the
// folder named, with the room it needs and what to do) or Sparse (the file named, with the size
// it states and what to do), before BackupNotMadeText(); for ArchiveInUse and ArchiveUnreadable,
// the one message that says it all, in the words of the restore refused for the same cause
// (RefusalReason, restore.h); "" for the other results.
QString BackupStopText(const BackupOutcome& outcome);

// "Il backup non è stato effettuato", followed by the reason when there is one.
QString BackupNotMadeText(const QString& reason = {});

}  // namespace maintenance
