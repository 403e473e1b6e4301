#include "accounts/chart_operations.h"

#include "core/archive_status.h"
#include "core/store/chart.h"

namespace accounts {

// Status-check positions of the registration (RPC), of its read of the master inside the
// batch, and of the change (VARPC).
constexpr EntryRegistrationPositions kRegistration{
    .read = 193, .counterRead = 189, .counterWrite = 190, .write = 194, .commit = 195};
constexpr int kMasterReadPosition = 192;
constexpr EntryRewritePositions kRename{.read = 198, .write = 199, .commit = 200};

namespace {

bool IsMasterOrAccount(const core::ChartEntryRecord& entry) {
    return entry.entryType == QLatin1String(core::ChartEntryRecord::kMasterType) ||
           entry.entryType == QLatin1String(core::ChartEntryRecord::kAccountType);
}

// Inside the batch: the account's master as it stands now (it may have been renamed or
// deleted since the window listed it) gives the account its number and nature.
std::optional<ChartSaveOutcome> TakeMaster(core::ChartEntryRecord& entry,
                                           const QString& masterDescription) {
    const auto master =
        core::store::FindEntry(masterDescription, core::ChartEntryRecord::kMasterType);
    if (master.failed()) {
        core::CheckStatus(master.status, core::kOpRead, core::kArchiveChart, kMasterReadPosition);
        return ChartSaveOutcome::Failed;
    }
    if (!master) return ChartSaveOutcome::EntryMissing;
    entry.masterNumber = master->masterNumber;
    entry.nature = master->nature;
    return std::nullopt;
}

}  // namespace

ChartSaveResult RegisterChartEntry(const ChartEntryRegistration& data) {
    core::ChartEntryRecord entry;
    entry.description = data.description.trimmed();
    if (entry.description.isEmpty()) return {ChartSaveOutcome::EmptyDescription};
    if (data.master) {
        entry.entryType = QString::fromLatin1(core::ChartEntryRecord::kMasterType);
        entry.nature = data.nature;
        return RegisterNewEntry(entry, kRegistration);
    }
    entry.entryType = QString::fromLatin1(core::ChartEntryRecord::kAccountType);
    return RegisterNewEntry(entry, kRegistration, [&](core::ChartEntryRecord& account) {
        return TakeMaster(account, data.masterDescription);
    });
}

ChartSaveResult RenameChartEntry(const QString& id, const QString& description) {
    const QString trimmed = description.trimmed();
    if (trimmed.isEmpty()) return {ChartSaveOutcome::EmptyDescription, id};
    return RewriteEntry(id, trimmed, kRename, IsMasterOrAccount,
                        [&](core::ChartEntryRecord& entry) { entry.description = trimmed; });
}

}  // namespace accounts
