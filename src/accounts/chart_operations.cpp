#include "accounts/chart_operations.h"

#include "accounts/chart_access.h"
#include "core/counters.h"
#include "isam/isam.h"

namespace accounts {

// Status-check positions of the registration (RPC) and of the change (VARPC).
constexpr int kMasterReadPosition = 192;
constexpr int kCounterReadPosition = 189;
constexpr int kCounterWritePosition = 190;
constexpr int kEntryWritePosition = 194;
constexpr int kEntryCommitPosition = 195;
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
    if (chart::DescriptionTaken(description)) return {ChartSaveOutcome::DescriptionTaken};

    core::DeferStatusReports reports;
    core::ChartEntryRecord entry;
    entry.description = description;
    if (data.master) {
        entry.entryType = QString::fromLatin1(chart::kMaster);
        entry.nature = data.nature;
    } else {
        const int status = chart::FindByDescription(data.masterDescription);
        if (status != isam::kOk && status != isam::kNotFound)
            core::CheckIsamStatus(core::kOpRead, core::kArchiveChart, kMasterReadPosition);
        if (status != isam::kOk || core::gChartEntryReadBuffer.entryType != chart::kMaster)
            return {ChartSaveOutcome::EntryMissing};
        entry.entryType = QString::fromLatin1(chart::kAccount);
        entry.masterNumber = core::gChartEntryReadBuffer.masterNumber;
        entry.nature = core::gChartEntryReadBuffer.nature;
    }

    core::CounterLock lock(chart::kIdCounter);
    if (!lock.granted()) {
        if (lock.status() == isam::kBusy) return {ChartSaveOutcome::ArchiveInUse};
        core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, kCounterWritePosition);
        return {ChartSaveOutcome::Failed};
    }
    isam::Batch batch({core::gCounterFile, core::gChartFile});
    QString id;
    int status = isam::kDuplicate;
    while (status == isam::kDuplicate && !reports.failed()) {
        id = chart::DrawEntryId(kCounterReadPosition, kCounterWritePosition);
        if (data.master) entry.masterNumber = id;
        entry.fullCode = entry.masterNumber + (data.master ? QStringLiteral("00000") : id);
        status = chart::WriteEntry(id, entry, core::kWriteAdd);
    }
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, kEntryWritePosition);
    if (reports.failed() || !chart::CommitChartBatch(batch, kEntryCommitPosition))
        return {ChartSaveOutcome::Failed};
    return {ChartSaveOutcome::Saved, id};
}

ChartSaveResult RenameChartEntry(const QString& id, const QString& description) {
    const QString trimmed = description.trimmed();
    if (trimmed.isEmpty()) return {ChartSaveOutcome::EmptyDescription, id};
    if (chart::DescriptionTaken(trimmed, id)) return {ChartSaveOutcome::DescriptionTaken, id};
    // Read again by id: the rewrite replaces only that entry, still a master or an account.
    if (chart::FindById(id, core::kReadExact) != isam::kOk ||
        !IsMasterOrAccount(core::gChartEntryReadBuffer))
        return {ChartSaveOutcome::EntryMissing, id};
    core::ChartEntryRecord entry = core::gChartEntryReadBuffer;
    entry.description = trimmed;

    core::DeferStatusReports reports;
    isam::Batch batch(core::gChartFile);
    chart::WriteEntry(id, entry, core::kWriteRewrite);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, kRenameWritePosition);
    if (reports.failed() || !chart::CommitChartBatch(batch, kRenameCommitPosition))
        return {ChartSaveOutcome::Failed, id};
    return {ChartSaveOutcome::Saved, id};
}

}  // namespace accounts
