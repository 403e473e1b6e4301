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
    NotReadable,        // not a zip file that reads
    NothingToRestore,   // no archive, or only files that a restore does not put back
    UnsafeEntry,        // an entry that could land elsewhere or is not a regular file
    UnknownEntry,       // an entry that no backup of the program writes
    ImpossibleSize,     // an entry that declares more than its stored data can give
    NoRoom,             // the uncompressed total does not fit on the disk, less the margin:
                        // detail is the folder whose disk lacks it, room what it needs free
    MissingFolder,      // no folder stands at the destination's name (detail)
    DamagedArchive,     // an archive of the backup that is incomplete or fails its check
    UnreadableArchive,  // a disk error while an archive of the backup was checked
    LargerThanWritten,  // a file of the backup larger than the program ever writes there
    ArchiveInUse,       // an archive to replace stayed open on another workstation, or another
                        // workstation kept replacing files there
    UnfinishedRestore,  // what an interrupted restore left in the folder cannot be finished
    LinkInDestination,  // a file to replace is a symbolic link
    FileInTheWay,       // a file the replacement opens (a target's lock file, a file it copies)
                        // is not a regular file with one name
    TempInTheWay,       // a link, a file, a pipe or a device stands at the data directory's
                        // "Temp": `cause` tells it and what to do
    TooManyFiles,       // the process's limit of open files was met
    Failed,             // extraction or replacement failed
};

struct RestoreOutcome {
    RestoreOutcome() = default;
    RestoreOutcome(RestoreResult result, QString detail, QString cause = {})
        : result(result), detail(std::move(detail)), cause(std::move(cause)) {}

    RestoreResult result = RestoreResult::Done;
    std::uint64_t room = 0;  // NoRoom: the free bytes the restore needs on the folder's disk
    QString detail;  // the entry or archive concerned; FileInTheWay: the file's path
    QString cause;   // DamagedArchive: what is wrong with its values ("un importo non valido");
                     // "" when the archive is not whole or not of its layout. FileInTheWay:
                     // what stands at its name ("una cartella"). TempInTheWay: the words of
                     // platform::DataWrite::FolderInTheWay
};

}  // namespace maintenance
