/*
 * Builds the rows of both summaries by joining chart entries with the amounts registered on them
 * and, for the forecast budget, with one month's forecasts. Amounts are rounded before they enter
 * a row, so later sums and differences work on the figures the reader sees.
 */
#include "account_reports/summary_rows.h"

#include "account_reports/forecast_budget.h"
#include "account_reports/registered_amounts.h"
#include "accounts/chart_access.h"

namespace account_reports {

std::vector<SummaryRow> CostRevenueSummaryRows(const core::store::KeyRange& range) {
    std::vector<SummaryRow> rows;
    for (const EntryAmount& master : MasterTotals(range))
        rows.push_back(
            {master.entry.name, master.entry.nature, {master.amount.RoundToShownCent()}});
    return rows;
}

std::vector<SummaryRow> ForecastBudgetRows(ForecastLevel level, int month, const QString& upTo) {
    const bool masters = level == ForecastLevel::Masters;
    const std::vector<ChartLine> entries = ChartEntriesOfType(
        QString::fromLatin1(masters ? accounts::chart::kMaster : accounts::chart::kAccount));
    std::vector<QString> ids;
    ids.reserve(entries.size());
    for (const ChartLine& entry : entries) ids.push_back(entry.id);
    // The loop below pairs forecasts[i] with entries[i], so the ids must be passed in the order of
    // the entries, none skipped.
    const std::vector<double> forecasts = MonthForecasts(ids, month);
    const RegisteredAmounts amounts = SumRegisteredAmounts({.from = {}, .last = upTo});

    std::vector<SummaryRow> rows;
    rows.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ChartLine& entry = entries[i];
        const platform::Currency registered =
            (masters ? amounts.OfMaster(entry.id) : amounts.OfAccount(entry.id)).RoundToShownCent();
        const platform::Currency forecast =
            platform::Currency::FromStored(forecasts[i]).RoundToShownCent();
        // The difference is taken after rounding: 10.004 and 5.006 show as 10.00 and 5.01 and give
        // 4.99, where the unrounded difference 4.998 would show as 5.00.
        rows.push_back({entry.name, entry.nature, {registered, forecast, registered - forecast}});
    }
    return rows;
}

}  // namespace account_reports
