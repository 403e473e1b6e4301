#include "companies/chart_copy.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/record_copies.h"
#include "core/session.h"
#include "core/window_controls.h"

namespace companies {
namespace {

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
    std::int32_t chart = 0;
    core::OpenArchive(target, chart);
    core::CheckIsamStatus(core::kOpOpen, core::kArchiveChart, kTargetChartPosition);
    if (core::gIsamStatus != isam::kOk) return false;
    isam::Batch batch(chart);
    core::ForEachRecord(core::gChartFile, 1, core::gChartEntryReadBuffer, [&](const QString& id) {
        core::CopyChartEntryReadBuffer();
        if (Copied(core::gChartEntryWriteBuffer.entryType, choice))
            core::WriteRecord(chart, id, core::gChartEntryWriteBuffer, core::kWriteAdd);
    });
    core::gIsamStatus = static_cast<std::int16_t>(batch.Commit());
    const bool written = core::gIsamStatus == isam::kOk;
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, kTargetChartPosition);
    core::CloseArchive(chart);
    core::CheckIsamStatus(core::kOpClose, core::kArchiveChart, kTargetChartClosePosition);
    return written;
}

}  // namespace

ChartCopyResult CopyChartTo(const QString& code, const QString& year, const ChartCopyChoice& choice) {
    const auto name = [&](const char* suffix) {
        return core::YearArchiveName(year, code, QString::fromLatin1(suffix));
    };
    std::int32_t probe = 0;
    if (core::OpenArchive(name("ct"), probe) != isam::kOk) return ChartCopyResult::Missing;
    core::CloseArchive(probe);

    std::int32_t counters = 0;
    core::OpenArchive(name("pr"), counters);
    core::CheckIsamStatus(core::kOpOpen, core::kArchiveCounters, kTargetCountersOpenPosition);
    if (core::gIsamStatus != isam::kOk) return ChartCopyResult::Failed;
    core::CounterRecord targetConto;
    core::ReadRecord(counters, 0, core::kReadFind, kChartCounter, targetConto);
    const bool targetRead = core::gIsamStatus == isam::kOk;
    core::CheckIsamStatus(core::kOpRead, core::kArchiveCounters, kTargetCounterReadPosition);
    // Nothing goes into a chart whose counter could not be read: it might be started.
    if (!choice.chart || !targetRead) {
        core::CloseArchive(counters);
        return choice.chart ? ChartCopyResult::Failed : ChartCopyResult::NotAsked;
    }
    if (targetConto.counterValue > kUnstartedChartCounter) {
        core::CloseArchive(counters);
        core::CheckIsamStatus(core::kOpClose, core::kArchiveCounters,
                              kTargetCountersRefusedClosePosition);
        return ChartCopyResult::Refused;
    }

    core::WaitCursor wait;
    if (CopyEntries(name("pc"), choice)) {
        // The target's next ids follow the copied ones.
        core::CounterRecord ownConto;
        core::ReadRecord(core::gCounterFile, 0, core::kReadFind, kChartCounter, ownConto);
        const bool ownRead = core::gIsamStatus == isam::kOk;
        core::CheckIsamStatus(core::kOpRead, core::kArchiveCounters, kOwnCounterReadPosition);
        core::ReadRecord(counters, 0, core::kReadFind, kChartCounter, core::gCounterReadBuffer);
        const bool read = core::gIsamStatus == isam::kOk;
        core::CheckIsamStatus(core::kOpRead, core::kArchiveCounters, kTargetCounterRereadPosition);
        if (ownRead && read) {
            core::gCounterWriteBuffer = core::gCounterReadBuffer;
            core::gCounterWriteBuffer.counterValue = ownConto.counterValue;
            core::WriteRecord(counters, kChartCounter, core::gCounterWriteBuffer,
                              core::kWriteRewrite);
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters,
                                  kTargetCounterWritePosition);
        }
    }
    core::CloseArchive(counters);
    core::CheckIsamStatus(core::kOpClose, core::kArchiveCounters, kTargetCountersClosePosition);
    return ChartCopyResult::Copied;
}

}  // namespace companies
