#include "companies/chart_copy.h"

#include "companies/other_companies.h"
#include "core/archive_status.h"
#include "core/counters.h"
#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/range_scan.h"
#include "core/wait_cursor.h"
#include "isam/wait_budget.h"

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
constexpr int kTargetCounterRereadPosition = 965;  // under its lock, which is checked there too
constexpr int kTargetCounterWritePosition = 966;   // the batch's start and commit too
constexpr int kTargetCountersClosePosition = 967;
constexpr int kTargetProbePosition = 968;  // the target year, listed or not

const QString kChartCounter = QStringLiteral("conto");

bool Copied(const QString& type, const ChartCopyChoice& choice) {
    if (type == QLatin1String("m") || type == QLatin1String("cc")) return true;
    if (type == QLatin1String("c")) return choice.customers;
    if (type == QLatin1String("f")) return choice.suppliers;
    return false;
}

// Whether the target's chart is started: its counter "conto" above the value a new company
// starts with.
bool Started(const CounterRecord& conto) { return conto.counterValue > kUnstartedChartCounter; }

// The copy into the open target chart and counters, as one batch over both, under the lock of
// the target's "conto": the entries of the chart in use in description order (an id the target
// holds already left out), then the target's "conto" set to the company in use's, read after
// the entries so that every id copied lies within it. Copied, Refused when the target's chart
// was started meanwhile, or Failed; nothing of the copy stays on disk unless Copied. The
// failure is told once the lock and the batch are released.
ChartCopyResult CopyInOneBatch(std::int32_t chart, std::int32_t counters,
                               const ChartCopyChoice& choice) {
    const core::KeepFirstStatusReport reports;
    const core::WaitCursor hourglass;
    const isam::WaitBudget waits(core::LockWaitLimit());
    const core::CounterLock lock(counters, {kChartCounter});
    if (!lock.granted()) {
        core::CheckStatus(lock.status(), core::kOpWrite, core::kArchiveCounters,
                          kTargetCounterRereadPosition);
        return ChartCopyResult::Failed;
    }
    isam::Batch batch({chart, counters});
    if (core::CheckStatus(batch.status(), core::kOpWrite, core::kArchiveCounters,
                          kTargetCounterWritePosition) != isam::kOk)
        return ChartCopyResult::Failed;
    const auto target = store::FindId<CounterRecord>(kChartCounter, counters);
    if (!target) {
        core::CheckStatus(target.status, core::kOpRead, core::kArchiveCounters,
                          kTargetCounterRereadPosition);
        return ChartCopyResult::Failed;
    }
    if (Started(*target)) return ChartCopyResult::Refused;

    int status = isam::kOk;
    const int scan = store::ForEachInOrder<ChartEntryRecord>(
        ChartEntryRecord::kDescriptionIndex, [&](const ChartEntryRecord& entry, const QString& id) {
            if (!Copied(entry.entryType, choice)) return true;
            const int added = store::Add(id, entry, chart);
            if (added != isam::kDuplicate) status = added;
            return status == isam::kOk;
        });
    if (core::CheckStatus(status, core::kOpWrite, core::kArchiveChart, kTargetChartPosition) !=
            isam::kOk ||
        core::CheckStatus(scan, core::kOpRead, core::kArchiveChart, kTargetChartPosition) !=
            isam::kOk)
        return ChartCopyResult::Failed;
    const auto own = store::FindId<CounterRecord>(kChartCounter);
    if (!own) {
        core::CheckStatus(own.status, core::kOpRead, core::kArchiveCounters,
                          kOwnCounterReadPosition);
        return ChartCopyResult::Failed;
    }
    CounterRecord counter = *target;
    counter.counterValue = own->counterValue;
    status = store::Rewrite(kChartCounter, counter, counters);
    if (status == isam::kOk) status = batch.Commit();
    return core::CheckStatus(status, core::kOpWrite, core::kArchiveCounters,
                             kTargetCounterWritePosition) == isam::kOk
               ? ChartCopyResult::Copied
               : ChartCopyResult::Failed;
}

}  // namespace

ChartCopyResult CopyChartTo(const QString& code, const QString& year, const ChartCopyChoice& choice) {
    const auto name = [&](const char* suffix) {
        return core::YearArchiveName(year, code, QString::fromLatin1(suffix));
    };
    const int probe = ProbeYear(year, code);
    if (probe == isam::kMissing || probe == isam::kNotFound) return ChartCopyResult::Missing;
    // A year that could not be probed (in use, a disk error) is told, never as one not there.
    if (core::CheckStatus(probe, core::kOpRead, core::kArchiveCompanyYear, kTargetProbePosition) !=
        isam::kOk)
        return ChartCopyResult::Failed;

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
    if (Started(*targetConto)) {
        counters.Close(kTargetCountersRefusedClosePosition);
        return ChartCopyResult::Refused;
    }
    const store::ArchiveByName chart(name("pc"), core::kArchiveChart,
                                     {kTargetChartPosition, kTargetChartClosePosition});
    if (!chart.opened()) return ChartCopyResult::Failed;
    return CopyInOneBatch(chart.handle(), counters.handle(), choice);
}

}  // namespace companies
