#include "maintenance/grouped_inputs.h"

namespace maintenance {

GroupedInputs::GroupedInputs(std::vector<BackupGroup> groups,
                             std::function<void(const BackupGroup&)> entered)
    : groups_(std::move(groups)), entered_(std::move(entered)) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        for (qsizetype i = 0; i < groups_[g].files.size(); ++i) {
            const auto j = static_cast<std::size_t>(i);
            platform::ZipInput& input = inputs_.emplace_back();
            input.entryName = EntryNameOf(groups_[g].files[i]).toStdString();
            input.opener = [this, g, j](std::uint64_t& size, std::time_t& modified) {
                if (!Enter(g)) return false;
                const platform::ZipInput& opened = open_->zipInputs()[j];
                size = opened.size;
                modified = opened.modified;
                return true;
            };
            input.reader = [this, g, j](std::uint64_t offset, void* buffer, std::size_t size,
                                        std::size_t& got) {
                return Enter(g) && open_->zipInputs()[j].reader(offset, buffer, size, got);
            };
        }
    }
}

void GroupedInputs::Close() { open_.reset(); }

bool GroupedInputs::Enter(std::size_t g) {
    if (open_ && openGroup_ == g) return true;
    if (failure_.answer != BackupInputs::Answer::Open) return false;
    // The group before gives back its connections and descriptors before this one takes any.
    open_.reset();
    auto inputs = std::make_unique<BackupInputs>();
    const BackupInputs::Opened opened = inputs->Open(groups_[g].files);
    if (opened.answer != BackupInputs::Answer::Open) {
        failure_ = opened;
        return false;
    }
    open_ = std::move(inputs);
    openGroup_ = g;
    if (entered_) entered_(groups_[g]);
    return true;
}

}  // namespace maintenance
