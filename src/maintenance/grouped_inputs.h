// The inputs of a backup read group by group (backup_groups.h): every file is handed to the
// zip at once, but a group's files are opened (BackupInputs: its archives at one moment) only
// when the zip comes to the group's first file, the groups open before it closed first - their
// database connections and descriptors given back.
//
//   GroupedInputs inputs(BackupGroups(files, choice), [](const BackupGroup& g) { ... });
//   const platform::ZipOutcome zipped = platform::WriteZip(zipPath, inputs.zipInputs());
//   if (inputs.failure().answer != BackupInputs::Answer::Open) ... why a group did not open
//
// With company moments (a backup of the whole folder), the zip coming to a company takes the
// company's groups at once, at the company's moment, copied into the stage (backup_stage.h): its
// own archives first, held as a writer holds them without writing (core/store/archive_bytes.h)
// while each of its years is taken in turn, at its own moment, and let go at once; the company's
// own let go once the last year is copied. A batch takes every archive it writes at its start,
// so a save over the company's own archives and a year (a fixed asset's registration: "ba" and
// the year's counters) either committed before the company's moment - in both copies - or waits
// at its start, holding nothing a reader of the year waits for, until the last year is copied:
// it is wholly in the zip or wholly out of it, and the moment never waits for a save that waits
// for it. Another workstation's save waits at most as long as the copy of one company lasts,
// never while the zip judges or compresses it; a year that a writer holds all the same is waited
// for a short while only, then the moment lets everything go, waits for that year alone, and
// begins again. So the backup holds open the company's own archives and one year's at most,
// whatever the company's number of years, and the stage one company's copy: a stage without room
// for it stops the backup naming its folder and the room (Answer::Unstaged).
//
// Each group is judged as the zip comes to it, before the zip reads it (`judge`: the restore's
// checks of its archives, backup_judgement.h), with nothing of the folder held but what the
// group itself holds; a group judged refused stops the zip (Answer::Refused).
//
// A writer that holds an archive past the bound of a save's wait (a workstation stopped in the
// middle of a save) is told to `inUse`, with the archive: the backup waits on, in short steps,
// while it answers true, so that a window can say so and let the user stop the backup; without
// it, or when it answers false, the group is not opened (ArchiveInUse). A writer stopped in the
// middle of its save is so told once that one bound has passed, the moment's short patience with
// a year it holds and the wait for that year alone together.
#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "maintenance/backup_groups.h"
#include "maintenance/backup_inputs.h"
#include "maintenance/backup_stage.h"
#include "platform/zip_file.h"

namespace maintenance {

// Asked once a writer has held `archive` (its path without extension) past the bound, and again
// after every further step of waiting: true to wait on, false to stop.
using ArchiveInUseAnswer = std::function<bool(const QString& archive)>;

// How long each further step of waiting lasts, between two questions to ArchiveInUseAnswer.
inline constexpr std::chrono::milliseconds kInUseStep{200};

// The files opened (BackupInputs::Open, with `stage` when given, held as `hold` says), trying
// again while a writer holds one of their archives - nothing held between two tries - for at
// most `bound`, then in steps while `inUse` answers true. nullptr, with why in `opened`, when
// they were not.
std::unique_ptr<BackupInputs> OpenWaiting(
    const QStringList& files, std::chrono::milliseconds bound, const ArchiveInUseAnswer& inUse,
    BackupInputs::Opened& opened, BackupStage* stage = nullptr,
    core::store::ArchiveBytes::Hold hold = core::store::ArchiveBytes::Hold::Reading);

// Judges a group's inputs once open: "" to zip them, else why not (the restore's words).
using GroupJudge = std::function<QString(const BackupInputs& inputs)>;

class GroupedInputs {
public:
    // `entered` is called as the zip comes to each group, once it is open, then `judge`. `first`,
    // when given, is the first group already open (BackupInputs::Open of its files). With
    // `companyMoments`, a company's groups are taken at once (above).
    GroupedInputs(std::vector<BackupGroup> groups,
                  std::function<void(const BackupGroup&)> entered = {},
                  std::unique_ptr<BackupInputs> first = {}, ArchiveInUseAnswer inUse = {},
                  bool companyMoments = false, GroupJudge judge = {});
    GroupedInputs(const GroupedInputs&) = delete;
    GroupedInputs& operator=(const GroupedInputs&) = delete;

    // One input for each file of every group, in order; each opens its group when first asked.
    const std::vector<platform::ZipInput>& zipInputs() const { return inputs_; }
    // Why a group could not be opened or was judged refused (the zip then failed reading it);
    // answer Open when none failed.
    const BackupInputs::Opened& failure() const { return failure_; }
    // Closes the groups open.
    void Close();
    // Closes the groups open and gives the stage back to the disk, once the zip has read them all.
    void Finish();

private:
    struct OpenGroup {
        std::size_t group;
        std::unique_ptr<BackupInputs> inputs;
    };
    // The inputs of group g, open (the groups before closed) and judged the first time the zip
    // comes to it: nullptr when it cannot be opened or is refused, noted in failure_.
    BackupInputs* Enter(std::size_t g);
    // The inputs of group g, open: found among the groups open, or opened (the groups before
    // closed); nullptr, noted in failure_, when they cannot be.
    BackupInputs* Opened(std::size_t g);
    // Takes the groups of g's company at its moment into open_; false, noted in failure_, when
    // they could not be.
    bool TakeCompany(std::size_t g);
    // The room a copy of the groups from first to last takes in the stage, as their files stand.
    std::uint64_t StagedBytes(std::size_t first, std::size_t last) const;

    std::vector<BackupGroup> groups_;
    std::function<void(const BackupGroup&)> entered_;
    ArchiveInUseAnswer inUse_;
    bool companyMoments_;
    GroupJudge judge_;
    std::unique_ptr<BackupStage> stage_;
    std::vector<platform::ZipInput> inputs_;
    std::vector<OpenGroup> open_;  // the groups open, in order
    std::size_t reached_ = 0;      // the groups the zip has come to
    BackupInputs::Opened failure_;
};

}  // namespace maintenance
