// The rows of the account reports' two summaries, built from the chart and the registers:
//
//   report                       entries            registered up to       forecast
//   cost and revenue summary /   masters            the range given        -
//   general summary
//   forecast budget, "Mastri"    masters            the date given         the master's own
//   forecast budget, "Conti"     accounts           the date given         the account's own
//
// Every amount is the amount shown (rounded to the cent as shown); the forecast budget's
// third amount is the registered amount minus the forecast.
#pragma once

#include <QString>
#include <vector>

#include "account_reports/registers.h"
#include "account_reports/revenue_cost_report.h"

namespace account_reports {

// Every master with the amount registered on it in the range.
std::vector<SummaryRow> CostRevenueSummaryRows(const core::store::KeyRange& range);

enum class ForecastLevel { Masters, Accounts };

// Every master (or account) with the amount registered on it up to the date key `upTo`
// (from the year's first row), the forecast of month `month` (1 to 12) and their
// difference.
std::vector<SummaryRow> ForecastBudgetRows(ForecastLevel level, int month, const QString& upTo);

}  // namespace account_reports
