#include "account_reports/forecast_budget.h"

#include <cassert>

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"

namespace accountreports {

namespace {

// Where the loads, the reads of the print and the save report a failure.
constexpr int kOpenPosition = 22120;
constexpr int kLoadPosition = 22121;
constexpr int kForecastPosition = 22122;
constexpr int kSavePosition = 21294;

// Opens "bp" (created when missing). False when it did not open: the opener reports its own
// failures, and the open after a creation, which it leaves unchecked, is reported here.
bool OpenBudgetArchive() {
    core::OpenForecastBudgetFile();
    if (core::gIsamStatus == isam::kOk) return true;
    core::CheckIsamStatus(core::kOpOpen, core::kArchiveForecastBudget, kOpenPosition);
    return false;
}

// The record of `id` into gForecastBudgetReadBuffer; false when there is none or the read
// failed (reported with `position`).
bool ReadBudget(const QString& id, int position) {
    const int status = core::ReadRecord(core::gForecastBudgetFile, 0, core::kReadFind, id,
                                        core::gForecastBudgetReadBuffer);
    if (status != isam::kOk && status != isam::kNotFound)
        core::CheckIsamStatus(core::kOpRead, core::kArchiveForecastBudget, position);
    return status == isam::kOk;
}

}  // namespace

ForecastBudget LoadForecastBudget(const QString& chartEntryId) {
    core::DeferStatusReports reports;  // one message at most
    ForecastBudget budget{.chartEntryId = chartEntryId};
    if (!OpenBudgetArchive()) return budget;
    if (ReadBudget(chartEntryId, kLoadPosition)) {
        budget.monthlyAmounts = core::gForecastBudgetReadBuffer.monthlyAmounts;
        budget.monthlyAmounts[0] = 0;
    }
    core::CloseForecastBudgetFile();
    return budget;
}

std::vector<double> MonthForecasts(const std::vector<QString>& ids, int month) {
    assert(month >= 0 && month <= 12);
    core::DeferStatusReports reports;  // one message at most
    std::vector<double> forecasts(ids.size(), 0.0);
    if (!OpenBudgetArchive()) return forecasts;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ReadBudget(ids[i], kForecastPosition))
            forecasts[i] = core::gForecastBudgetReadBuffer.monthlyAmounts[month];
    }
    core::CloseForecastBudgetFile();
    return forecasts;
}

BudgetSave SaveForecastBudget(const ForecastBudget& budget) {
    // The failure's message waits until the archive is closed.
    core::DeferStatusReports reports;
    if (!OpenBudgetArchive()) return BudgetSave::Failed;
    core::gForecastBudgetWriteBuffer.chartEntryId = budget.chartEntryId;
    core::gForecastBudgetWriteBuffer.monthlyAmounts = budget.monthlyAmounts;
    core::gForecastBudgetWriteBuffer.monthlyAmounts[0] = 0;
    core::WriteRecord(core::gForecastBudgetFile, budget.chartEntryId,
                      core::gForecastBudgetWriteBuffer, core::kWriteStore);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveForecastBudget, kSavePosition);
    const bool written = core::gIsamStatus == isam::kOk;
    core::CloseForecastBudgetFile();
    return written ? BudgetSave::Saved : BudgetSave::Failed;
}

}  // namespace accountreports
