#include "accounts/chart_operations.h"

#include "accounts/chart_access.h"
#include "core/save_scope.h"
#include "core/store/chart.h"
#include "isam/isam.h"

namespace accounts {

// Status-check positions of the registration (RPC) and of the change (VARPC). The reads made
// inside the batch (the description, the master, the entry) report at their own positions.
constexpr int kMasterReadPosition = 192;
constexpr int kCounterReadPosition = 189;
constexpr int kCounterWritePosition = 190;
constexpr int kRegistrationReadPosition = 193;
constexpr int kEntryWritePosition = 194;
constexpr int kEntryCommitPosition = 195;
constexpr int kRenameReadPosition = 198;
constexpr int kRenameWritePosition = 199;
constexpr int kRenameCommitPosition = 200;

namespace {

bool IsMasterOrAccount(const core::ChartEntryRecord& entry) {
    return entry.entryType == QLatin1String(chart::kMaster) ||
           entry.entryType == QLatin1String(chart::kAccount);
}

}  // namespace

ChartSaveResult RegisterChartEntry(const ChartEntryRegistration& data) {
    const QString description = data.description.trimmed();
    if (description.isEmpty()) return {ChartSaveOutcome::EmptyDescription};

    core::SaveScope save({chart::kIdCounter}, {core::gCounterFile, core::gChartFile},
                         core::kArchiveChart, kEntryWritePosition);
    if (!save.started()) return {NotStarted(save)};
    if (const auto refusal = DescriptionRefusal(description, {}, kRegistrationReadPosition))
        return {*refusal};

    core::ChartEntryRecord entry;
    entry.description = description;
    if (data.master) {
        entry.entryType = QString::fromLatin1(chart::kMaster);
        entry.nature = data.nature;
    } else {
        // The master as it stands now: it may have been renamed or deleted since the window
        // listed it.
        const int status = chart::FindByDescription(data.masterDescription);
        if (status != isam::kOk && status != isam::kNotFound) {
            core::CheckStatus(status, core::kOpRead, core::kArchiveChart, kMasterReadPosition);
            return {ChartSaveOutcome::Failed};
        }
        if (status != isam::kOk || core::gChartEntryReadBuffer.entryType != chart::kMaster)
            return {ChartSaveOutcome::EntryMissing};
        entry.entryType = QString::fromLatin1(chart::kAccount);
        entry.masterNumber = core::gChartEntryReadBuffer.masterNumber;
        entry.nature = core::gChartEntryReadBuffer.nature;
    }

    const QString id = core::store::RegisterEntry(entry, {kCounterReadPosition, kCounterWritePosition, kEntryWritePosition});
    if (id.isEmpty() || save.Commit(core::kArchiveChart, kEntryCommitPosition) != isam::kOk)
        return {ChartSaveOutcome::Failed};
    return {ChartSaveOutcome::Saved, id};
}

ChartSaveResult RenameChartEntry(const QString& id, const QString& description) {
    const QString trimmed = description.trimmed();
    if (trimmed.isEmpty()) return {ChartSaveOutcome::EmptyDescription, id};

    core::SaveScope save({}, {core::gChartFile}, core::kArchiveChart, kRenameWritePosition);
    if (!save.started()) return {NotStarted(save), id};
    if (const auto refusal = DescriptionRefusal(trimmed, id, kRenameReadPosition))
        return {*refusal, id};
    // Read again by id: the rewrite replaces only that entry, still a master or an account.
    const int status = chart::FindById(id, core::kReadExact);
    if (status != isam::kOk && status != isam::kNotFound) {
        core::CheckStatus(status, core::kOpRead, core::kArchiveChart, kRenameReadPosition);
        return {ChartSaveOutcome::Failed, id};
    }
    if (status != isam::kOk || !IsMasterOrAccount(core::gChartEntryReadBuffer))
        return {ChartSaveOutcome::EntryMissing, id};
    core::ChartEntryRecord entry = core::gChartEntryReadBuffer;
    entry.description = trimmed;

    chart::WriteEntry(id, entry, core::kWriteRewrite);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, kRenameWritePosition);
    if (save.failed() || save.Commit(core::kArchiveChart, kRenameCommitPosition) != isam::kOk)
        return {ChartSaveOutcome::Failed, id};
    return {ChartSaveOutcome::Saved, id};
}

}  // namespace accounts
