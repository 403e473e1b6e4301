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
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "maintenance/backup_groups.h"
#include "maintenance/backup_inputs.h"
#include "platform/zip_file.h"

namespace maintenance {

class GroupedInputs {
public:
    // `entered` is called as the zip comes to each group, once it is open. `first`, when
    // given, is the first group already open (BackupInputs::Open of its files).
    GroupedInputs(std::vector<BackupGroup> groups,
                  std::function<void(const BackupGroup&)> entered = {},
                  std::unique_ptr<BackupInputs> first = {});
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
    std::vector<platform::ZipInput> inputs_;
    std::vector<OpenGroup> open_;  // the groups held, then the one read
    std::size_t reached_ = 0;      // the groups the zip has come to
    BackupInputs::Opened failure_;
};

}  // namespace maintenance
