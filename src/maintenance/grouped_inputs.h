// The inputs of a backup read group by group (backup_groups.h): every file is handed to the
// zip at once, but a group's files are opened (BackupInputs: its archives at one moment) only
// when the zip comes to the group's first file, and the group before is closed first - its
// database connections and descriptors given back - so that a backup of any number of
// archives holds those of one group.
//
//   GroupedInputs inputs(BackupGroups(files, choice), [](const BackupGroup& g) { ... });
//   const platform::ZipOutcome zipped = platform::WriteZip(zipPath, inputs.zipInputs());
//   if (inputs.failure().answer != BackupInputs::Answer::Open) ... why a group did not open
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
    // `entered` is called as each group is opened.
    GroupedInputs(std::vector<BackupGroup> groups,
                  std::function<void(const BackupGroup&)> entered = {});
    GroupedInputs(const GroupedInputs&) = delete;
    GroupedInputs& operator=(const GroupedInputs&) = delete;

    // One input for each file of every group, in order; each opens its group when first asked.
    const std::vector<platform::ZipInput>& zipInputs() const { return inputs_; }
    // Why a group could not be opened (the zip then failed reading it); answer Open when none
    // failed.
    const BackupInputs::Opened& failure() const { return failure_; }
    // Closes the group open.
    void Close();

private:
    // Group g open (the one before closed): false when it cannot be, noted in failure_.
    bool Enter(std::size_t g);

    std::vector<BackupGroup> groups_;
    std::function<void(const BackupGroup&)> entered_;
    std::vector<platform::ZipInput> inputs_;
    std::unique_ptr<BackupInputs> open_;
    std::size_t openGroup_ = 0;
    BackupInputs::Opened failure_;
};

}  // namespace maintenance
