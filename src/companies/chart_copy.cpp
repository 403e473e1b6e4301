#include "companies/chart_copy.h"

#include "companies/other_companies.h"
#include "core/records/company_year_records.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/range_scan.h"
#include "core/wait_cursor.h"

namespace companies {
namespace {

namespace store = core::store;
using core::ChartEntryRecord;
using core::CounterRecord;

// Status-check positions.
constexpr int kTargetChartPosition = 962;
constexpr int kTargetChartClosePosition = 963;
constexpr int kTargetCountersOpenPosition = 959;
constexpr int kTargetCounterReadPosition = 960;
constexpr int kTargetCountersRefusedClosePosition = 961;
constexpr int kOwnCounterReadPosition = 964;
constexpr int kTargetCounterRereadPosition = 965;
constexpr int kTargetCounterWritePosition = 966;
constexpr int kTargetCountersClosePosition = 967;

const QString kChartCounter = QStringLiteral("conto");

bool Copied(const QString& type, const ChartCopyChoice& choice) {
    if (type == QLatin1String("m") || type == QLatin1String("cc")) return true;
    if (type == QLatin1String("c")) return choice.customers;
    if (type == QLatin1String("f")) return choice.suppliers;
    return false;
}

// Adds the entries of the chart in use to the target chart, in description order; an id the
// target holds already is left out. False when nothing could be written.
bool CopyEntries(const QString& target, const ChartCopyChoice& choice) {
    const store::ArchiveByName chart(target, core::kArchiveChart,
                                     {kTargetChartPosition, kTargetChartClosePosition});
    if (!chart.opened()) return false;
    isam::Batch batch(chart.handle());
    store::ForEachInOrder<ChartEntryRecord>(
        ChartEntryRecord::kDescriptionIndex, [&](const ChartEntryRecord& entry, const QString& id) {
            if (Copied(entry.entryType, choice)) store::Add(id, entry, chart.handle());
        });
    return core::CheckStatus(batch.Commit(), core::kOpWrite, core::kArchiveChart,
                             kTargetChartPosition) == isam::kOk;
}

}  // namespace

ChartCopyResult CopyChartTo(const QString& code, const QString& year, const ChartCopyChoice& choice) {
    const auto name = [&](const char* suffix) {
        return core::YearArchiveName(year, code, QString::fromLatin1(suffix));
    };
    if (ProbeYear(year, code) != isam::kOk) return ChartCopyResult::Missing;

    store::ArchiveByName counters(name("pr"), core::kArchiveCounters,
                                  {kTargetCountersOpenPosition, kTargetCountersClosePosition});
    if (!counters.opened()) return ChartCopyResult::Failed;
    const auto targetConto = store::FindId<CounterRecord>(kChartCounter, counters.handle());
    core::CheckStatus(targetConto.status, core::kOpRead, core::kArchiveCounters,
                      kTargetCounterReadPosition);
    // Nothing goes into a chart whose counter could not be read: it might be started.
    if (!choice.chart || !targetConto) {
        counters.Close(0);
        return choice.chart ? ChartCopyResult::Failed : ChartCopyResult::NotAsked;
    }
    if (targetConto->counterValue > kUnstartedChartCounter) {
        counters.Close(kTargetCountersRefusedClosePosition);
        return ChartCopyResult::Refused;
    }

    core::WaitCursor wait;
    if (CopyEntries(name("pc"), choice)) {
        // The target's next ids follow the copied ones.
        const auto ownConto = store::FindId<CounterRecord>(kChartCounter);
        core::CheckStatus(ownConto.status, core::kOpRead, core::kArchiveCounters,
                          kOwnCounterReadPosition);
        const auto reread = store::FindId<CounterRecord>(kChartCounter, counters.handle());
        core::CheckStatus(reread.status, core::kOpRead, core::kArchiveCounters,
                          kTargetCounterRereadPosition);
        if (ownConto && reread) {
            CounterRecord counter = *reread;
            counter.counterValue = ownConto->counterValue;
            core::CheckStatus(store::Rewrite(kChartCounter, counter, counters.handle()),
                              core::kOpWrite, core::kArchiveCounters, kTargetCounterWritePosition);
        }
    }
    counters.Close(kTargetCountersClosePosition);
    return ChartCopyResult::Copied;
}

}  // namespace companies
