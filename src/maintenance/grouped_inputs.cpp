#include "maintenance/grouped_inputs.h"

#include "isam/isam.h"
#include "isam/wait_budget.h"

namespace maintenance {
namespace {

// The files opened, trying again while a writer holds an archive, for at most what is left of
// this thread's WaitBudget.
std::unique_ptr<BackupInputs> OpenWithin(const QStringList& files, BackupInputs::Opened& opened) {
    std::unique_ptr<BackupInputs> inputs;
    do {
        inputs = std::make_unique<BackupInputs>();
        opened = inputs->Open(files);
    } while (opened.answer == BackupInputs::Answer::ArchiveInUse && isam::WaitLeft().count() > 0);
    if (opened.answer != BackupInputs::Answer::Open) inputs.reset();
    return inputs;
}

}  // namespace

std::unique_ptr<BackupInputs> OpenWaiting(const QStringList& files, std::chrono::milliseconds bound,
                                          const ArchiveInUseAnswer& inUse,
                                          BackupInputs::Opened& opened) {
    std::unique_ptr<BackupInputs> inputs;
    {
        const isam::WaitBudget wait(bound);
        inputs = OpenWithin(files, opened);
    }
    while (!inputs && opened.answer == BackupInputs::Answer::ArchiveInUse && inUse &&
           inUse(opened.file)) {
        const isam::WaitBudget step(kInUseStep);
        inputs = OpenWithin(files, opened);
    }
    return inputs;
}

GroupedInputs::GroupedInputs(std::vector<BackupGroup> groups,
                             std::function<void(const BackupGroup&)> entered,
                             std::unique_ptr<BackupInputs> first, ArchiveInUseAnswer inUse)
    : groups_(std::move(groups)), entered_(std::move(entered)), inUse_(std::move(inUse)) {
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
    // The group read first, then those held while it was read.
    while (!open_.empty()) open_.pop_back();
}

BackupInputs* GroupedInputs::Enter(std::size_t g) {
    for (const OpenGroup& open : open_) {
        if (open.group != g) continue;
        Reached(g);
        return open.inputs.get();
    }
    if (failure_.answer != BackupInputs::Answer::Open) return nullptr;
    // The groups before give back their connections and descriptors before this one takes
    // any, but for those held while it is read.
    while (!open_.empty() && !HeldWhileReading(groups_[open_.back().group], groups_[g]))
        open_.pop_back();
    // Read while a group is held, it waits past the bound of a save that holds one of its
    // archives while it waits for the held group (twice that bound, of waiting): that save
    // gives up first, and lets go.
    BackupInputs::Opened opened;
    std::unique_ptr<BackupInputs> inputs = OpenWaiting(
        groups_[g].files, open_.empty() ? isam::BusyWait() : 2 * isam::BusyWait(), inUse_, opened);
    if (!inputs) {
        failure_ = opened;
        open_.clear();
        return nullptr;
    }
    open_.push_back({g, std::move(inputs)});
    Reached(g);
    return open_.back().inputs.get();
}

void GroupedInputs::Reached(std::size_t g) {
    if (g < reached_) return;
    reached_ = g + 1;
    if (entered_) entered_(groups_[g]);
}

}  // namespace maintenance
