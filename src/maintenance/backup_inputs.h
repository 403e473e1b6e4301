// The files a backup zips, each opened once before the zip begins and read from what was
// opened, never by its name again: every archive's database from one snapshot of them all
// (core/store/archive_bytes.h), at the size SQLite takes it to be and not a byte beyond (a
// file extended sparse, or left longer by a played-back journal, is zipped at the size its
// header states, as the database reads; one whose header's size SQLite does not trust, at its
// file's), every other file (layout and lock files, activity logs,
// last-backup dates) by the program's one rule of opening (isam/open_rule.h), relative to
// its folder's descriptor and within what the program writes for a file of its kind, then
// from that descriptor (a small file read whole at once, an activity log as the zip goes).
// Whatever another user of the folder puts at a name once the zip has begun, the zip stores
// the bytes that were checked. Opened with a stage (backup_stage.h), the files are copied into
// it at once - every database, and every activity log - and read from there: once the archives
// are let go, the inputs hold no file of the folder open.
//
//   BackupInputs inputs;
//   const BackupInputs::Opened opened = inputs.Open(FilesOfItemList(itemList));
//   if (opened.answer == BackupInputs::Answer::Open)
//       platform::WriteZip(zipPath, inputs.zipInputs(), progress);
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/store/archive_bytes.h"
#include "isam/file_in_the_way.h"
#include "platform/zip_file.h"

namespace maintenance {

class BackupStage;

class BackupInputs {
public:
    enum class Answer {
        Open,          // every input open, zipInputs() reads them
        ArchiveInUse,  // a save of another workstation kept an archive past the wait (`file`:
                       // the archive, its path without extension)
        InTheWay,      // `inTheWay` names the file and what stands there instead
        Unreadable,    // an input could not be read (`file`)
        TooManyFiles,  // the process's limit of open files was met (at `file`)
        Unstaged,      // the stage could not be made or written (`file`: its folder; `error`
                       // the errno, ENOSPC without room; `room`: what a company's copy needs)
        Refused,       // an archive read that the restore's checks refuse (`refusal`)
        MissingPart,   // an archive taken lacks its database or its layout file (`file`: the
                       // part missing, MissingArchivePart)
        Sparse,        // a database whose file does not hold the size it states (`file`;
                       // `room`: that size), which no write of SQLite leaves (database_file.h)
        MadeMeanwhile, // a year whose creation ended while the backup waited for it, making
                       // archives the backup's list of the folder lacks (`file`: its "ct")
    };
    struct Opened {
        Opened() = default;
        Opened(Answer answer, isam::FileInTheWay inTheWay, QString file, int error = 0,
               std::uint64_t room = 0, QString refusal = {})
            : answer(answer),
              inTheWay(std::move(inTheWay)),
              file(std::move(file)),
              error(error),
              room(room),
              refusal(std::move(refusal)) {}

        Answer answer = Answer::Open;
        isam::FileInTheWay inTheWay;
        QString file;
        int error = 0;
        std::uint64_t room = 0;
        QString refusal;  // in the words of the restore's refusal (RefusalReason)
    };

    BackupInputs() = default;
    ~BackupInputs();
    BackupInputs(const BackupInputs&) = delete;
    BackupInputs& operator=(const BackupInputs&) = delete;

    // Opens the files (full paths), in their order, the archives held as `hold` says
    // (core/store/archive_bytes.h). Everything opened is held until the object ends; on any
    // answer but Open, zipInputs() is empty. With a stage, every database's and activity log's
    // bytes are copied into it at once, and read from there: LetGo then gives the archives back
    // while the zip has yet to read them.
    Opened Open(const QStringList& files, BackupStage* stage = nullptr,
                core::store::ArchiveBytes::Hold hold = core::store::ArchiveBytes::Hold::Reading);
    // Lets every archive go, once its bytes are in the stage.
    void LetGo() { snapshot_.Close(); }
    // Judges each file as Open would open it (the open rule, the most bytes of its kind), one
    // at a time and closed again, holding nothing, and each database by the size it states
    // (Sparse: database_file.h): what Open would answer but for an archive in use. Called while
    // nothing of the files is held: a descriptor of a database closed lets go of this process's
    // locks on it.
    static Opened Judge(const QStringList& files);
    // One input for each file, its entry named as the backup names it (EntryNameOf).
    const std::vector<platform::ZipInput>& zipInputs() const { return inputs_; }

private:
    core::store::ArchiveBytes snapshot_;
    std::vector<int> descriptors_;     // the activity logs, read as the zip goes
    std::deque<std::string> small_;    // the small files, read whole when opened
    std::vector<platform::ZipInput> inputs_;
};

}  // namespace maintenance
