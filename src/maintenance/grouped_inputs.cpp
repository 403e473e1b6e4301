#include "maintenance/grouped_inputs.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <cerrno>
#include <chrono>
#include <limits>
#include <optional>

#include "isam/archive_names.h"
#include "isam/database_header.h"
#include "isam/isam.h"
#include "isam/look_again.h"
#include "isam/wait_budget.h"
#include "maintenance/backup_judgement.h"
#include "maintenance/creations_under_way.h"
#include "maintenance/database_file.h"
#include "maintenance/restore.h"

namespace maintenance {
namespace {

using Hold = core::store::ArchiveBytes::Hold;

std::function<void(const BackupGroup&)> gOnYearCopied;

// `take` tried again while it answers ArchiveInUse - pausing between two tries as every wait
// pauses (isam::LookAgain) - for at most what is left of this thread's WaitBudget.
BackupInputs::Opened TakeWithin(const std::function<BackupInputs::Opened()>& take) {
    BackupInputs::Opened opened;
    isam::LookAgain(std::numeric_limits<int>::max(), [&] {
        opened = take();
        return opened.answer != BackupInputs::Answer::ArchiveInUse || isam::WaitLeft().count() <= 0;
    });
    return opened;
}

// The input's bytes read whole into `bytes` (its capacity kept from one to the next): false when
// they could not be.
bool ReadWhole(const platform::ZipInput& input, std::string& bytes) {
    bytes.resize(static_cast<std::size_t>(input.size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t got = 0;
        if (!input.reader(done, bytes.data() + done, bytes.size() - done, got) || got == 0)
            return false;
        done += got;
    }
    return true;
}

// Whether two groups are of one company (its own archives and its years).
bool SameCompany(const BackupGroup& a, const BackupGroup& b) {
    return a.kind != BackupGroup::Kind::Common && b.kind != BackupGroup::Kind::Common &&
           a.companyCode == b.companyCode;
}

// The change counters of the databases among `inputs` as they were copied (their headers'),
// in order.
std::vector<std::uint32_t> CopiedCounters(const BackupInputs& inputs) {
    std::vector<std::uint32_t> counters;
    for (const platform::ZipInput& input : inputs.zipInputs()) {
        if (KindOfBackupFile(QFileInfo(QString::fromStdString(input.entryName)).fileName()) !=
            BackupFile::ArchiveData)
            continue;
        isam::DatabaseHeader header;
        std::size_t got = 0;
        counters.push_back(input.reader(0, header.data(), header.size(), got) && got == header.size()
                               ? header.Counter()
                               : 0);
    }
    return counters;
}

}  // namespace

BackupInputs::Opened TakeWaiting(const std::function<BackupInputs::Opened()>& take,
                                 std::chrono::milliseconds bound, const ArchiveInUseAnswer& inUse) {
    BackupInputs::Opened opened;
    {
        const isam::WaitBudget wait(bound);
        opened = TakeWithin(take);
    }
    while (opened.answer == BackupInputs::Answer::ArchiveInUse && inUse && inUse(opened.file)) {
        const isam::WaitBudget step(kInUseStep);
        opened = TakeWithin(take);
    }
    return opened;
}

std::unique_ptr<BackupInputs> OpenWaiting(const QStringList& files, std::chrono::milliseconds bound,
                                          const ArchiveInUseAnswer& inUse,
                                          BackupInputs::Opened& opened, BackupStage* stage,
                                          Hold hold) {
    std::unique_ptr<BackupInputs> inputs;
    const std::uint64_t mark = stage != nullptr ? stage->end() : 0;
    opened = TakeWaiting(
        [&] {
            if (stage != nullptr) stage->Rewind(mark);
            inputs = std::make_unique<BackupInputs>();
            return inputs->Open(files, stage, hold);
        },
        bound, inUse);
    if (opened.answer != BackupInputs::Answer::Open) inputs.reset();
    return inputs;
}

GroupedInputs::GroupedInputs(std::vector<BackupGroup> groups,
                             std::function<void(const BackupGroup&)> entered,
                             std::unique_ptr<BackupInputs> first, ArchiveInUseAnswer inUse,
                             bool companyMoments, ArchiveJudge judge)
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
                if (inputs == nullptr || !HoldJudged(g, j)) return false;
                const platform::ZipInput& opened = inputs->zipInputs()[j];
                size = opened.size;
                modified = opened.modified;
                return true;
            };
            input.reader = [this, g, j](std::uint64_t offset, void* buffer, std::size_t size,
                                        std::size_t& got) {
                if (heldFile_ == std::pair{g, j}) {
                    got = offset >= held_.size() ? 0
                                                 : std::min<std::size_t>(size, held_.size() - offset);
                    if (got > 0) std::memcpy(buffer, held_.data() + offset, got);
                    return true;
                }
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
    // The first time the zip comes to the group.
    reached_ = g + 1;
    if (entered_) entered_(groups_[g]);
    return inputs;
}

bool GroupedInputs::HoldJudged(std::size_t g, std::size_t j) {
    const QString& file = groups_[g].files[static_cast<qsizetype>(j)];
    const QString archive = QFileInfo(file).completeBaseName();
    if (!judge_ || KindOfBackupFile(QFileInfo(file).fileName()) != BackupFile::ArchiveData ||
        !TakenByRestore(archive))
        return true;
    // Its layout file, read whole when its group was opened: an archive without one was
    // refused before the zip began.
    const auto layout = groups_[g].files.indexOf(file.chopped(4) + QLatin1String(isam::kLayoutEnding));
    if (layout < 0) return true;
    const BackupInputs* inputs = Opened(g);
    const platform::ZipInput& data = inputs->zipInputs()[j];
    const platform::ZipInput& layoutInput = inputs->zipInputs()[static_cast<std::size_t>(layout)];
    std::string layoutFile;
    heldFile_.reset();
    if (!ReadWhole(layoutInput, layoutFile) || !ReadWhole(data, held_)) {
        failure_ = {BackupInputs::Answer::Unreadable, {}, file};
        Close();
        return false;
    }
    if (QString refusal = judge_(archive, layoutFile, held_); !refusal.isEmpty()) {
        failure_ = {BackupInputs::Answer::Refused, {}, {}, 0, 0, std::move(refusal)};
        Close();
        return false;
    }
    heldFile_ = std::pair{g, j};
    return true;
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

std::uint64_t GroupedInputs::StagedBytes(std::size_t g) const {
    std::uint64_t bytes = 0;
    for (const QString& file : groups_[g].files) {
        const BackupFile kind = KindOfBackupFile(QFileInfo(file).fileName());
        if (kind == BackupFile::ArchiveData) {
            // Copied at the size it states (a file that states none is refused at its open).
            if (const std::optional<DatabaseFile> database = LookAtDatabase(file))
                bytes += database->statedBytes;
        } else if (kind == BackupFile::ActivityLog) {
            struct stat info {};
            if (lstat(QFile::encodeName(file).constData(), &info) == 0 && S_ISREG(info.st_mode))
                bytes += static_cast<std::uint64_t>(info.st_size);
        }
    }
    return bytes;
}

std::unique_ptr<BackupInputs> GroupedInputs::TakeYear(std::size_t k, std::chrono::milliseconds bound,
                                                      const ArchiveInUseAnswer& inUse,
                                                      BackupInputs::Opened& opened) {
    std::unique_ptr<BackupInputs> inputs;
    const QStringList& files = groups_[k].files;
    const std::uint64_t mark = stage_->end();
    bool madeMeanwhile = false;
    opened = TakeWaiting(
        [&]() -> BackupInputs::Opened {
            stage_->Rewind(mark);
            inputs.reset();
            // A creation begun since the folder was listed (over what one that died left) is
            // waited for as any writer.
            if (QString making = CreationUnderWay(files); !making.isEmpty()) {
                madeMeanwhile = true;
                return {BackupInputs::Answer::ArchiveInUse, {}, std::move(making)};
            }
            inputs = std::make_unique<BackupInputs>();
            BackupInputs::Opened taken = inputs->Open(files, stage_.get());
            if (taken.answer != BackupInputs::Answer::Open) inputs.reset();
            return taken;
        },
        bound, inUse);
    // Such a creation, once ended, may have made archives that the list lacks: the year is not
    // taken half.
    if (inputs && madeMeanwhile && YearFilesNow(k) != files) {
        opened = {BackupInputs::Answer::MadeMeanwhile, {},
                  QFileInfo(files.front()).path() + QLatin1Char('/') + groups_[k].year +
                      groups_[k].companyCode + QStringLiteral("ct")};
        inputs.reset();
    }
    if (inputs) {
        inputs->LetGo();
        if (gOnYearCopied) gOnYearCopied(groups_[k]);
    }
    return inputs;
}

QStringList GroupedInputs::YearFilesNow(std::size_t k) const {
    const BackupGroup& year = groups_[k];
    const QString pattern = QFileInfo(year.files.front()).path() + QLatin1Char('/') + year.year +
                            year.companyCode + QStringLiteral("??.*");
    return FilesOfItemList(QLatin1Char('"') + pattern + QLatin1Char('"'));
}

bool GroupedInputs::YearUnchanged(const OpenGroup& year) const {
    const std::vector<std::uint32_t> copied = CopiedCounters(*year.inputs);
    std::size_t i = 0;
    for (const QString& file : groups_[year.group].files) {
        if (KindOfBackupFile(QFileInfo(file).fileName()) != BackupFile::ArchiveData) continue;
        const std::optional<DatabaseFile> now = LookAtDatabase(file);
        if (!now || i >= copied.size() || now->counter != copied[i]) return false;
        ++i;
    }
    return true;
}

bool GroupedInputs::TakeCompany(std::size_t g) {
    // The company's groups lie together, its own archives first (BackupGroups).
    std::size_t first = g, last = g;
    while (first > 0 && SameCompany(groups_[first - 1], groups_[g])) --first;
    while (last + 1 < groups_.size() && SameCompany(groups_[last + 1], groups_[g])) ++last;
    const bool own = groups_[first].kind == BackupGroup::Kind::Company;
    const std::size_t firstYear = own ? first + 1 : first;
    // The room of the company's copy (one year copied again takes that year's more).
    std::uint64_t room = 0;
    for (std::size_t k = first; k <= last; ++k) room += StagedBytes(k);
    if (!stage_) stage_ = std::make_unique<BackupStage>();
    // The company before is given back to the disk: the zip is done with it.
    stage_->Rewind(0);
    BackupInputs::Opened opened;
    const auto failed = [&] {
        if (opened.answer == BackupInputs::Answer::Unstaged) opened.room += room;
        failure_ = opened;
        return false;
    };
    if (!stage_->valid()) {
        opened = {BackupInputs::Answer::Unstaged, {}, stage_->folder(), stage_->error()};
        return failed();
    }
    if (FreeSpaceOf(stage_->folder()) < room) {
        opened = {BackupInputs::Answer::Unstaged, {}, stage_->folder(), ENOSPC};
        return failed();
    }
    // Each year at its own moment, nothing else held.
    std::vector<OpenGroup> taken;
    for (std::size_t k = firstYear; k <= last; ++k) {
        std::unique_ptr<BackupInputs> year = TakeYear(k, isam::BusyWait(), inUse_, opened);
        if (!year) return failed();
        taken.push_back({k, std::move(year)});
    }
    if (own && !TakeOwn(first, taken, opened)) return failed();
    open_ = std::move(taken);
    return true;
}

bool GroupedInputs::TakeOwn(std::size_t own, std::vector<OpenGroup>& years,
                            BackupInputs::Opened& opened) {
    for (;;) {
        // Held as a writer holds them: a save over them and a year waits at its start.
        std::unique_ptr<BackupInputs> held = OpenWaiting(
            groups_[own].files, isam::BusyWait(), inUse_, opened, stage_.get(), Hold::AsWriter);
        if (!held) return false;
        // What such a save committed since a year was copied is in the year's databases: that
        // year is copied again. A writer committing elsewhere in the year is waited for a short
        // while only: it may be stopped, or wait for what the moment holds.
        std::optional<std::size_t> busy;
        std::chrono::milliseconds waited{0};
        for (OpenGroup& year : years) {
            if (YearUnchanged(year)) continue;
            const auto start = std::chrono::steady_clock::now();
            std::unique_ptr<BackupInputs> again = TakeYear(year.group, isam::BusyWait() / 4, {}, opened);
            waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            if (!again && opened.answer == BackupInputs::Answer::Unstaged)
                opened.room = StagedBytes(year.group);
            if (!again && opened.answer != BackupInputs::Answer::ArchiveInUse) return false;
            if (!again) {
                busy = year.group;
                break;
            }
            year.inputs = std::move(again);
        }
        if (!busy) {
            held->LetGo();
            years.insert(years.begin(), {own, std::move(held)});
            return true;
        }
        // Everything let go, the year is waited for alone, for what is left of the bound after
        // the patience with it (as any wait, told past it), then the company's own are taken
        // again.
        held.reset();
        const std::chrono::milliseconds left =
            std::max(isam::BusyWait() - waited, std::chrono::milliseconds(0));
        if (!OpenWaiting(groups_[*busy].files, left, inUse_, opened)) return false;
    }
}

void testing::OnYearCopied(std::function<void(const BackupGroup& year)> hook) {
    gOnYearCopied = std::move(hook);
}

}  // namespace maintenance
