#include "maintenance/grouped_inputs.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <optional>

#include "isam/isam.h"
#include "isam/look_again.h"
#include "isam/wait_budget.h"
#include "maintenance/restore.h"

namespace maintenance {
namespace {

using Hold = core::store::ArchiveBytes::Hold;

// The files opened, trying again while a writer holds an archive - pausing between two tries
// as every wait pauses (isam::LookAgain) - for at most what is left of this thread's
// WaitBudget.
std::unique_ptr<BackupInputs> OpenWithin(const QStringList& files, BackupInputs::Opened& opened,
                                         BackupStage* stage, Hold hold = Hold::Reading) {
    std::unique_ptr<BackupInputs> inputs;
    const std::uint64_t mark = stage != nullptr ? stage->end() : 0;
    isam::LookAgain(std::numeric_limits<int>::max(), [&] {
        if (stage != nullptr) stage->Rewind(mark);
        inputs = std::make_unique<BackupInputs>();
        opened = inputs->Open(files, stage, hold);
        return opened.answer != BackupInputs::Answer::ArchiveInUse ||
               isam::WaitLeft().count() <= 0;
    });
    if (opened.answer != BackupInputs::Answer::Open) inputs.reset();
    return inputs;
}

// Whether two groups are of one company (its own archives and its years).
bool SameCompany(const BackupGroup& a, const BackupGroup& b) {
    return a.kind != BackupGroup::Kind::Common && b.kind != BackupGroup::Kind::Common &&
           a.companyCode == b.companyCode;
}

}  // namespace

std::unique_ptr<BackupInputs> OpenWaiting(const QStringList& files, std::chrono::milliseconds bound,
                                          const ArchiveInUseAnswer& inUse,
                                          BackupInputs::Opened& opened, BackupStage* stage,
                                          Hold hold) {
    std::unique_ptr<BackupInputs> inputs;
    {
        const isam::WaitBudget wait(bound);
        inputs = OpenWithin(files, opened, stage, hold);
    }
    while (!inputs && opened.answer == BackupInputs::Answer::ArchiveInUse && inUse &&
           inUse(opened.file)) {
        const isam::WaitBudget step(kInUseStep);
        inputs = OpenWithin(files, opened, stage, hold);
    }
    return inputs;
}

GroupedInputs::GroupedInputs(std::vector<BackupGroup> groups,
                             std::function<void(const BackupGroup&)> entered,
                             std::unique_ptr<BackupInputs> first, ArchiveInUseAnswer inUse,
                             bool companyMoments, GroupJudge judge)
    : groups_(std::move(groups)),
      entered_(std::move(entered)),
      inUse_(std::move(inUse)),
      companyMoments_(companyMoments),
      judge_(std::move(judge)) {
    if (first && !groups_.empty()) open_.push_back({0, std::move(first)});
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        for (qsizetype i = 0; i < groups_[g].files.size(); ++i) {
            const auto j = static_cast<std::size_t>(i);
            platform::ZipInput& input = inputs_.emplace_back();
            input.entryName = EntryNameOf(groups_[g].files[i]).toStdString();
            input.opener = [this, g, j](std::uint64_t& size, std::time_t& modified) {
                const BackupInputs* inputs = Enter(g);
                if (inputs == nullptr) return false;
                const platform::ZipInput& opened = inputs->zipInputs()[j];
                size = opened.size;
                modified = opened.modified;
                return true;
            };
            input.reader = [this, g, j](std::uint64_t offset, void* buffer, std::size_t size,
                                        std::size_t& got) {
                const BackupInputs* inputs = Enter(g);
                return inputs != nullptr && inputs->zipInputs()[j].reader(offset, buffer, size, got);
            };
        }
    }
}

void GroupedInputs::Close() {
    while (!open_.empty()) open_.pop_back();
}

void GroupedInputs::Finish() {
    Close();
    stage_.reset();
}

BackupInputs* GroupedInputs::Enter(std::size_t g) {
    BackupInputs* inputs = Opened(g);
    if (inputs == nullptr || g < reached_) return inputs;
    // The first time the zip comes to the group: told, then judged before it is read.
    reached_ = g + 1;
    if (entered_) entered_(groups_[g]);
    if (judge_) {
        if (QString refusal = judge_(*inputs); !refusal.isEmpty()) {
            failure_ = {BackupInputs::Answer::Refused, {}, {}, 0, 0, std::move(refusal)};
            Close();
            return nullptr;
        }
    }
    return inputs;
}

BackupInputs* GroupedInputs::Opened(std::size_t g) {
    for (const OpenGroup& open : open_) {
        if (open.group == g) return open.inputs.get();
    }
    if (failure_.answer != BackupInputs::Answer::Open) return nullptr;
    // The groups before give back their connections and descriptors before this one takes any.
    Close();
    if (companyMoments_ && groups_[g].kind != BackupGroup::Kind::Common) {
        if (!TakeCompany(g)) return nullptr;
        return Opened(g);
    }
    BackupInputs::Opened opened;
    std::unique_ptr<BackupInputs> inputs =
        OpenWaiting(groups_[g].files, isam::BusyWait(), inUse_, opened);
    if (!inputs) {
        failure_ = opened;
        return nullptr;
    }
    open_.push_back({g, std::move(inputs)});
    return open_.back().inputs.get();
}

std::uint64_t GroupedInputs::StagedBytes(std::size_t first, std::size_t last) const {
    std::uint64_t bytes = 0;
    for (std::size_t k = first; k <= last; ++k) {
        for (const QString& file : groups_[k].files) {
            const BackupFile kind = KindOfBackupFile(QFileInfo(file).fileName());
            struct stat info {};
            if ((kind != BackupFile::ArchiveData && kind != BackupFile::ActivityLog) ||
                lstat(QFile::encodeName(file).constData(), &info) != 0)
                continue;
            // A file extended sparse is copied at the pages it holds, not at its length.
            bytes += std::min(static_cast<std::uint64_t>(info.st_size),
                              static_cast<std::uint64_t>(info.st_blocks) * 512);
        }
    }
    return bytes;
}

bool GroupedInputs::TakeCompany(std::size_t g) {
    // The company's groups lie together, its own archives first (BackupGroups).
    std::size_t first = g, last = g;
    while (first > 0 && SameCompany(groups_[first - 1], groups_[g])) --first;
    while (last + 1 < groups_.size() && SameCompany(groups_[last + 1], groups_[g])) ++last;
    const std::uint64_t room = StagedBytes(first, last);
    if (!stage_) stage_ = std::make_unique<BackupStage>();
    // The company before is given back to the disk: the zip is done with it.
    stage_->Rewind(0);
    const auto unstaged = [&](int error) {
        failure_ = {BackupInputs::Answer::Unstaged, {}, stage_->folder(), error, room, {}};
        return false;
    };
    if (!stage_->valid()) return unstaged(stage_->error());
    if (FreeSpaceOf(stage_->folder()) < room) return unstaged(ENOSPC);
    // Held from before the first year is copied until after the last: the company's own
    // archives, as a writer holds them.
    const bool own = groups_[first].kind == BackupGroup::Kind::Company;
    BackupInputs::Opened opened;
    for (;;) {
        stage_->Rewind(0);
        std::vector<OpenGroup> taken;
        if (own) {
            std::unique_ptr<BackupInputs> held = OpenWaiting(
                groups_[first].files, isam::BusyWait(), inUse_, opened, stage_.get(), Hold::AsWriter);
            if (!held) break;
            taken.push_back({first, std::move(held)});
        }
        std::optional<std::size_t> busy;
        std::chrono::milliseconds waited{0};  // the patience with the busy year
        for (std::size_t k = own ? first + 1 : first; k <= last && !busy; ++k) {
            std::unique_ptr<BackupInputs> group;
            {
                // A writer committing elsewhere in the year is waited for a short while only:
                // it may be stopped, or wait for what the moment holds.
                const auto start = std::chrono::steady_clock::now();
                const isam::WaitBudget patience(isam::BusyWait() / 4);
                group = OpenWithin(groups_[k].files, opened, stage_.get());
                waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
            }
            if (!group && opened.answer != BackupInputs::Answer::ArchiveInUse) break;
            if (!group) {
                busy = k;
            } else {
                group->LetGo();
                taken.push_back({k, std::move(group)});
            }
        }
        if (!busy && taken.size() == last - first + 1) {
            taken.front().inputs->LetGo();
            open_ = std::move(taken);
            return true;
        }
        if (!busy) break;
        // Everything let go, the year is waited for alone, for what is left of the bound after
        // the patience with it (as any wait, told past it), then the company is taken again.
        taken.clear();
        const std::chrono::milliseconds left =
            std::max(isam::BusyWait() - waited, std::chrono::milliseconds(0));
        if (!OpenWaiting(groups_[*busy].files, left, inUse_, opened)) break;
    }
    if (opened.answer == BackupInputs::Answer::Unstaged) opened.room = room;
    failure_ = opened;
    return false;
}

}  // namespace maintenance
