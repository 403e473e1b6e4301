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
    OpenForecastBudgetFile();
    if (gIsamStatus == isam::kOk) return true;
    CheckIsamStatus(kOpOpen, kArchiveForecastBudget, kOpenPosition);
    return false;
}

// The record of `id` into gForecastBudgetReadBuffer; false when there is none or the read
// failed (reported with `position`).
bool ReadBudget(const QString& id, int position) {
    const int status = ReadRecord(gForecastBudgetFile, 0, kReadFind, id, gForecastBudgetReadBuffer);
    if (status != isam::kOk && status != isam::kNotFound)
        CheckIsamStatus(kOpRead, kArchiveForecastBudget, position);
    return status == isam::kOk;
}

}  // namespace

ForecastBudget LoadForecastBudget(const QString& chartEntryId) {
    DeferStatusReports reports;  // one message at most
    ForecastBudget budget{.chartEntryId = chartEntryId};
    if (!OpenBudgetArchive()) return budget;
    if (ReadBudget(chartEntryId, kLoadPosition)) {
        budget.monthlyAmounts = gForecastBudgetReadBuffer.monthlyAmounts;
        budget.monthlyAmounts[0] = 0;
    }
    CloseForecastBudgetFile();
    return budget;
}

std::vector<double> MonthForecasts(const std::vector<QString>& ids, int month) {
    assert(month >= 0 && month <= 12);
    DeferStatusReports reports;  // one message at most
    std::vector<double> forecasts(ids.size(), 0.0);
    if (!OpenBudgetArchive()) return forecasts;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ReadBudget(ids[i], kForecastPosition))
            forecasts[i] = gForecastBudgetReadBuffer.monthlyAmounts[month];
    }
    CloseForecastBudgetFile();
    return forecasts;
}

BudgetSave SaveForecastBudget(const ForecastBudget& budget) {
    // The failure's message waits until the archive is closed.
    DeferStatusReports reports;
    if (!OpenBudgetArchive()) return BudgetSave::Failed;
    gForecastBudgetWriteBuffer.chartEntryId = budget.chartEntryId;
    gForecastBudgetWriteBuffer.monthlyAmounts = budget.monthlyAmounts;
    gForecastBudgetWriteBuffer.monthlyAmounts[0] = 0;
    WriteRecord(gForecastBudgetFile, budget.chartEntryId, gForecastBudgetWriteBuffer, kWriteStore);
    CheckIsamStatus(kOpWrite, kArchiveForecastBudget, kSavePosition);
    const bool written = gIsamStatus == isam::kOk;
    CloseForecastBudgetFile();
    return written ? BudgetSave::Saved : BudgetSave::Failed;
}

}  // namespace accountreports
