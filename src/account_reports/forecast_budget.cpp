#include "account_reports/forecast_budget.h"

#include <cassert>
#include <optional>

#include "core/archive_status.h"
#include "core/records/withholding_budget_records.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"

namespace account_reports {

namespace {

namespace store = core::store;

// Where the loads, the reads of the print and the save report a failure.
constexpr int kOpenPosition = 22120;
constexpr int kLoadPosition = 22121;
constexpr int kForecastPosition = 22122;
constexpr int kSavePosition = 21294;

// Opens "bp" (created when missing). opened() is false when it did not open: the opener
// reports its own failures, and the open after a creation, which it leaves unchecked, is
// reported here.
class BudgetArchive {
public:
    BudgetArchive() {
        if (!open_.opened())
            core::CheckStatus(open_.status(), core::kOpOpen, core::kArchiveForecastBudget, kOpenPosition);
    }
    bool opened() const { return open_.opened(); }

private:
    const store::OpenArchives open_{{store::Archive::ForecastBudget}};
};

// The record of `id`; nothing when there is none or the read failed (reported with
// `position`).
std::optional<core::ForecastBudgetRecord> ReadBudget(const QString& id, int position) {
    auto found = store::FindId<core::ForecastBudgetRecord>(id);
    if (found.failed())
        core::CheckStatus(found.status, core::kOpRead, core::kArchiveForecastBudget, position);
    return std::move(found.record);
}

}  // namespace

std::optional<ForecastBudget> LoadForecastBudget(const QString& chartEntryId) {
    core::KeepFirstStatusReport reports;  // one message at most
    ForecastBudget budget{.chartEntryId = chartEntryId};
    const BudgetArchive archive;
    if (!archive.opened()) return std::nullopt;
    const auto stored = store::FindId<core::ForecastBudgetRecord>(chartEntryId);
    if (stored.failed()) {
        core::CheckStatus(stored.status, core::kOpRead, core::kArchiveForecastBudget,
                          kLoadPosition);
        return std::nullopt;
    }
    if (stored) {
        budget.monthlyAmounts = stored->monthlyAmounts;
        budget.monthlyAmounts[0] = 0;
    }
    return budget;
}

std::vector<double> MonthForecasts(const std::vector<QString>& ids, int month) {
    assert(month >= 0 && month <= 12);
    core::KeepFirstStatusReport reports;  // one message at most
    std::vector<double> forecasts(ids.size(), 0.0);
    const BudgetArchive archive;
    if (!archive.opened()) return forecasts;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (const auto stored = ReadBudget(ids[i], kForecastPosition))
            forecasts[i] = stored->monthlyAmounts[month];
    }
    return forecasts;
}

BudgetSave SaveForecastBudget(const ForecastBudget& budget) {
    for (int month = 1; month <= 12; ++month) {
        if (!core::AmountsAccepted({budget.monthlyAmounts[static_cast<std::size_t>(month)]}))
            return BudgetSave::Failed;
    }
    // The failure's message waits until the archive is closed.
    core::KeepFirstStatusReport reports;
    const BudgetArchive archive;
    if (!archive.opened()) return BudgetSave::Failed;
    core::ForecastBudgetRecord record;
    record.chartEntryId = budget.chartEntryId;
    record.monthlyAmounts = budget.monthlyAmounts;
    record.monthlyAmounts[0] = 0;
    const int status = store::Store(budget.chartEntryId, record);
    core::CheckStatus(status, core::kOpWrite, core::kArchiveForecastBudget, kSavePosition);
    return status == isam::kOk ? BudgetSave::Saved : BudgetSave::Failed;
}

}  // namespace account_reports
