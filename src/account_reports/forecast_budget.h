// The forecast budget of the open year (archive "bp"): twelve monthly amounts per master or
// account, stored under the chart entry's id. The budget entry window loads and saves it;
// the forecast budget print reads it.
//
//   ForecastBudget budget{.chartEntryId = "00070"};
//   budget.monthlyAmounts[3] = 500;             // March
//   if (SaveForecastBudget(budget) == BudgetSave::Saved) ...
//
// The archive is opened for each load or save and closed after it; its opener creates it
// empty when it is missing.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace account_reports {

struct ForecastBudget {
    QString chartEntryId;
    std::array<double, 13> monthlyAmounts{};  // element m (1 to 12) is month m; 0 unused
};

// The amounts stored for the entry; twelve zeros when it has none. Nothing when "bp" could not
// be opened or read (reported): never zeros for amounts that were not read.
std::optional<ForecastBudget> LoadForecastBudget(const QString& chartEntryId);

// The forecast of month `month` (0 to 12) of each entry of `ids`, in their order; 0 for an
// entry without a record. A failed read other than a missing record is reported.
std::vector<double> MonthForecasts(const std::vector<QString>& ids, int month);

// Failed: an archive failure, reported, or a month beyond the amounts' domain
// (core/value_domains.h), refused; nothing written.
enum class BudgetSave { Saved, Failed };

// Stores the twelve amounts under the entry's id, creating the record or replacing the one
// stored, in one write; element 0 is stored as 0. A failure is reported once the archive is
// closed again, and nothing is written.
BudgetSave SaveForecastBudget(const ForecastBudget& budget);

}  // namespace account_reports
