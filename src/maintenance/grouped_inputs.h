// The inputs of a backup read group by group (backup_groups.h): every file is handed to the
// zip at once, but a group's files are opened (BackupInputs: its archives at one moment) only
// when the zip comes to the group's first file. The groups open before it are closed first -
// their database connections and descriptors given back - but for a group held while this one
// is read (HeldWhileReading: a company's own archives while its years are read), so that a
// backup of any number of archives holds those of two groups at most.
//
//   GroupedInputs inputs(BackupGroups(files, choice), [](const BackupGroup& g) { ... });
//   const platform::ZipOutcome zipped = platform::WriteZip(zipPath, inputs.zipInputs());
//   if (inputs.failure().answer != BackupInputs::Answer::Open) ... why a group did not open
//
// A group read while another is held waits for another workstation's write longer than any
// save waits (twice isam::BusyWait()): a save over both groups that holds this group's archive
// while it waits for the held one gives up first (told "in use") and lets go.
//
// Past that bound a writer that still holds an archive (a workstation stopped in the middle of
// a save) is told to `inUse`, with the archive: the backup waits on, in short steps, while it
// answers true, so that a window can say so and let the user stop the backup; without it, or
// when it answers false, the group is not opened (ArchiveInUse).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "maintenance/backup_groups.h"
#include "maintenance/backup_inputs.h"
#include "platform/zip_file.h"

namespace maintenance {

// Asked once a writer has held `archive` (its path without extension) past the bound, and again
// after every further step of waiting: true to wait on, false to stop.
using ArchiveInUseAnswer = std::function<bool(const QString& archive)>;

// How long each further step of waiting lasts, between two questions to ArchiveInUseAnswer.
inline constexpr std::chrono::milliseconds kInUseStep{200};

// The files opened (BackupInputs::Open), trying again while a writer holds one of their
// archives - nothing held between two tries - for at most `bound`, then in steps while
// `inUse` answers true. nullptr, with why in `opened`, when they were not.
std::unique_ptr<BackupInputs> OpenWaiting(const QStringList& files, std::chrono::milliseconds bound,
                                          const ArchiveInUseAnswer& inUse,
                                          BackupInputs::Opened& opened);

class GroupedInputs {
public:
    // `entered` is called as the zip comes to each group, once it is open. `first`, when
    // given, is the first group already open (BackupInputs::Open of its files).
    GroupedInputs(std::vector<BackupGroup> groups,
                  std::function<void(const BackupGroup&)> entered = {},
                  std::unique_ptr<BackupInputs> first = {}, ArchiveInUseAnswer inUse = {});
    GroupedInputs(const GroupedInputs&) = delete;
    GroupedInputs& operator=(const GroupedInputs&) = delete;

    // One input for each file of every group, in order; each opens its group when first asked.
    const std::vector<platform::ZipInput>& zipInputs() const { return inputs_; }
    // Why a group could not be opened (the zip then failed reading it); answer Open when none
    // failed.
    const BackupInputs::Opened& failure() const { return failure_; }
    // Closes the groups open.
    void Close();

private:
    struct OpenGroup {
        std::size_t group;
        std::unique_ptr<BackupInputs> inputs;
    };
    // The inputs of group g, open (the groups before closed but those held while it is read):
    // nullptr when it cannot be, noted in failure_.
    BackupInputs* Enter(std::size_t g);
    // Tells `entered_` of group g, the first time the zip comes to it.
    void Reached(std::size_t g);

    std::vector<BackupGroup> groups_;
    std::function<void(const BackupGroup&)> entered_;
    ArchiveInUseAnswer inUse_;
    std::vector<platform::ZipInput> inputs_;
    std::vector<OpenGroup> open_;  // the groups held, then the one read
    std::size_t reached_ = 0;      // the groups the zip has come to
    BackupInputs::Opened failure_;
};

}  // namespace maintenance
