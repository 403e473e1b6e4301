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
// company's groups at once, copied into the stage (backup_stage.h), so that the company is taken
// at one moment as a batch sees it while no save waits longer than the copy of one year:
//   - each year at its own moment, in turn, nothing else held: a save within a year is in its
//     copy or not;
//   - then the company's own archives held as a writer holds them without writing
//     (core/store/archive_bytes.h) and copied, and every year whose databases changed since its
//     copy (their change counters, database_file.h) copied again, at its moment, before they are
//     let go. A save over the company's own archives and a year (a fixed asset's registration:
//     "ba" and the year's counters) takes every archive it writes at its start: committed before
//     the company's own are held, it is in the year's copy (made again if it came after the
//     first) and in theirs; after, it waits at its start - holding nothing a reader of the year
//     waits for - only while the company's own are held: the look at the years' counters, the
//     copy of those that changed (most often the one year in use) and of the company's own.
// A year that a writer holds all the same while the company's own are held is waited for a
// short while only, then everything is let go, that year waited for alone, and the company's own
// taken again. So the backup holds open the company's own archives and one year's at most,
// whatever the company's number of years, and the stage one company's copy with one year's
// again: a stage without room for it stops the backup naming its folder and the room
// (Answer::Unstaged), the room being what the databases state (database_file.h).
//
// A year is taken once no creation is under way in it (creations_under_way.h), waited for as any
// writer; one that ended meanwhile making archives the list of the folder lacks stops the backup
// (Answer::MadeMeanwhile): the year is never taken half made.
//
// Each archive's database is read once from the group's inputs into memory as the zip comes to
// it, judged there (`judge`: the restore's checks of the archive, backup_judgement.h) with
// nothing of the folder held but what its group holds, and compressed by the zip from those
// same bytes; an archive judged refused stops the zip (Answer::Refused). One database is held
// in memory at a time, in one buffer kept for the whole backup.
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
#include <optional>
#include <string>
#include <utility>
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

// `take` tried again while it answers ArchiveInUse (what it took let go between two tries by
// `take` itself): for at most `bound`, then in steps while `inUse` answers true. Its last answer.
BackupInputs::Opened TakeWaiting(const std::function<BackupInputs::Opened()>& take,
                                 std::chrono::milliseconds bound, const ArchiveInUseAnswer& inUse);

// The files opened (BackupInputs::Open, with `stage` when given, held as `hold` says), trying
// again while a writer holds one of their archives - nothing held between two tries - for at
// most `bound`, then in steps while `inUse` answers true. nullptr, with why in `opened`, when
// they were not.
std::unique_ptr<BackupInputs> OpenWaiting(
    const QStringList& files, std::chrono::milliseconds bound, const ArchiveInUseAnswer& inUse,
    BackupInputs::Opened& opened, BackupStage* stage = nullptr,
    core::store::ArchiveBytes::Hold hold = core::store::ArchiveBytes::Hold::Reading);

// Judges an archive (its file name without extension) by its layout file's bytes and its
// database's: "" to zip it, else why not (the restore's words).
using ArchiveJudge = std::function<QString(const QString& archive, const std::string& layoutFile,
                                           const std::string& database)>;

class GroupedInputs {
public:
    // `entered` is called as the zip comes to each group, once it is open; `judge` as it comes to
    // each archive's database. `first`, when given, is the first group already open
    // (BackupInputs::Open of its files). With `companyMoments`, a company's groups are taken at
    // once (above).
    GroupedInputs(std::vector<BackupGroup> groups,
                  std::function<void(const BackupGroup&)> entered = {},
                  std::unique_ptr<BackupInputs> first = {}, ArchiveInUseAnswer inUse = {},
                  bool companyMoments = false, ArchiveJudge judge = {});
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

    // The inputs of group g, open (the groups before closed), told the first time the zip comes
    // to it: nullptr when it cannot be opened, noted in failure_.
    BackupInputs* Enter(std::size_t g);
    // File j of group g (an archive's database) read into held_ and judged: false, noted in
    // failure_, when it could not be read or is refused.
    bool HoldJudged(std::size_t g, std::size_t j);
    // The inputs of group g, open: found among the groups open, or opened (the groups before
    // closed); nullptr, noted in failure_, when they cannot be.
    BackupInputs* Opened(std::size_t g);
    // Takes the groups of g's company at its moment into open_; false, noted in failure_, when
    // they could not be.
    bool TakeCompany(std::size_t g);
    // Year k copied into the stage at its moment, and let go: waiting within `bound`, then as
    // `inUse` answers. nullptr, with why in `opened`, when it was not.
    std::unique_ptr<BackupInputs> TakeYear(std::size_t k, std::chrono::milliseconds bound,
                                           const ArchiveInUseAnswer& inUse,
                                           BackupInputs::Opened& opened);
    // The company's own group held as a writer and copied, every year of `years` that changed
    // since its copy copied again meanwhile; the group put first among `years`.
    bool TakeOwn(std::size_t own, std::vector<OpenGroup>& years, BackupInputs::Opened& opened);
    // Whether the databases of a year copied still stand as they were copied.
    bool YearUnchanged(const OpenGroup& year) const;
    // The files of year k's archives that stand in the folder now.
    QStringList YearFilesNow(std::size_t k) const;
    // The room a copy of group g takes in the stage, as its files state it.
    std::uint64_t StagedBytes(std::size_t g) const;

    std::vector<BackupGroup> groups_;
    std::function<void(const BackupGroup&)> entered_;
    ArchiveInUseAnswer inUse_;
    bool companyMoments_;
    ArchiveJudge judge_;
    std::unique_ptr<BackupStage> stage_;
    std::vector<platform::ZipInput> inputs_;
    std::vector<OpenGroup> open_;  // the groups open, in order
    std::size_t reached_ = 0;      // the groups the zip has come to
    BackupInputs::Opened failure_;
    // The database held in memory, judged, as the zip reads it: its group and file.
    std::string held_;
    std::optional<std::pair<std::size_t, std::size_t>> heldFile_;
};

namespace testing {

// Calls `hook` with a year's group each time a backup of the whole folder has copied it at its
// moment and let it go, until it is set again (empty: none): a test saves beside the backup
// there.
void OnYearCopied(std::function<void(const BackupGroup& year)> hook);

}  // namespace testing

}  // namespace maintenance
