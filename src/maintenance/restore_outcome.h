// What a restore answers: done, or the rule a backup zip failed and the entry or archive
// concerned. Both the restore (restore.h) and the check of a zip's entries that the restore and
// the backup share (backup_zip_check.h) answer in these terms; the words the user reads for
// each are RefusalReason's (restore.h).
//
//   const RestoreOutcome refusal{RestoreResult::DamagedArchive, "civa"};
#pragma once

#include <QString>
#include <cstdint>
#include <utility>

namespace maintenance {

enum class RestoreResult {
    Done,
    NotReadable,        // not a zip file that reads, or a read of it failed (`error`)
    NothingToRestore,   // no archive, or only files that a restore does not put back
    UnsafeEntry,        // an entry that could land elsewhere or is not a regular file
    UnknownEntry,       // an entry that no backup of the program writes
    ImpossibleSize,     // an entry that declares more than its stored data can give
    DamagedEntry,       // an entry whose data do not extract as it declares (size, CRC)
    NoRoom,             // the uncompressed total does not fit on the disk, less the margin,
                        // or a write there met a full disk or a quota: detail is the folder
                        // whose disk lacks it, room what it needs free
    MissingFolder,      // no folder stands at the destination's name (detail)
    DamagedArchive,     // an archive of the backup that is incomplete or fails its check
    UnreadableArchive,  // a disk error while an archive of the backup was checked
    LargerThanWritten,  // a file of the backup larger than the program ever writes there
    ArchiveInUse,       // an archive to replace stayed open on another workstation, or another
                        // workstation kept replacing files there
    UnfinishedRestore,  // what an interrupted restore left in the folder cannot be finished
    LinkInDestination,  // a file to replace (cause; "" when it is no longer one) is a
                        // symbolic link in the destination (detail)
    FileInTheWay,       // a file the replacement opens (a target's lock file, a file it copies)
                        // is not a regular file with one name
    TempInTheWay,       // a link, a file, a pipe or a device stands at the data directory's
                        // "Temp": `cause` tells it and what to do
    TooManyFiles,       // the process's limit of open files was met
    StagingFailed,      // the staging folder in "Temp" (detail) could not be made, a file
                        // extracted into it (cause) written, or the extraction synced
    CompanyListNotKept, // the copy "tmpdataz" of the company list could not be made in the
                        // data folder (detail): nothing was replaced
    ReplacementFailed,  // the replacement of the files of the destination (detail) failed
                        // and put every old file back
    ReplacementLeft,    // the replacement failed and left its marker in the destination
                        // (detail): the next open of an archive there concludes it
};

struct RestoreOutcome {
    RestoreOutcome() = default;
    RestoreOutcome(RestoreResult result, QString detail, QString cause = {})
        : result(result), detail(std::move(detail)), cause(std::move(cause)) {}

    RestoreResult result = RestoreResult::Done;
    std::uint64_t room = 0;  // NoRoom: the free bytes the restore needs on the folder's disk
    int error = 0;   // the system's error (errno) of a failed read or write; 0 when none tells
    QString detail;  // the entry or archive concerned; FileInTheWay: the file's path;
                     // NotReadable: the zip's; the folder of NoRoom, MissingFolder,
                     // LinkInDestination, UnfinishedRestore, StagingFailed,
                     // CompanyListNotKept and the replacement's failures
    QString cause;   // DamagedArchive: what is wrong with its values ("un importo non valido")
                     // or what stands in its database that the program does not make there
                     // ("un trigger \"pulisci\" che il programma non crea"); "" when the
                     // archive is not whole or not of its layout. FileInTheWay:
                     // what stands at its name ("una cartella"). TempInTheWay: the words of
                     // platform::DataWrite::FolderInTheWay. StagingFailed: the file extracted
                     // ("" for the folder itself). LinkInDestination: the link's path.
                     // UnfinishedRestore: the words of core::BadMarkerText for a marker that
                     // is not one a replacement writes
};

}  // namespace maintenance
