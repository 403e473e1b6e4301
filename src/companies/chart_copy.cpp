#include "companies/chart_copy.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/record_copies.h"
#include "core/session.h"
#include "core/window_controls.h"

namespace companies {
namespace {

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
    OpenArchive(target, chart);
    CheckIsamStatus(kOpOpen, kArchiveChart, 962);
    if (gIsamStatus != isam::kOk) return false;
    isam::Batch batch(chart);
    QString id;
    PositionBeforeFirst(gChartFile, 1);
    while (ReadRecord(gChartFile, 1, kReadNext, QString(), gChartEntryReadBuffer, &id) ==
           isam::kOk) {
        CopyChartEntryReadBuffer();
        if (Copied(gChartEntryWriteBuffer.entryType, choice))
            WriteRecord(chart, id, gChartEntryWriteBuffer, kWriteAdd);
    }
    gIsamStatus = static_cast<std::int16_t>(batch.Commit());
    const bool written = gIsamStatus == isam::kOk;
    CheckIsamStatus(kOpWrite, kArchiveChart, 962);
    CloseArchive(chart);
    CheckIsamStatus(kOpClose, kArchiveChart, 963);
    return written;
}

}  // namespace

ChartCopyResult CopyChartTo(const QString& code, const QString& year, const ChartCopyChoice& choice) {
    const auto name = [&](const char* suffix) {
        return YearArchiveName(year, code, QString::fromLatin1(suffix));
    };
    std::int32_t probe = 0;
    if (OpenArchive(name("ct"), probe) != isam::kOk) return ChartCopyResult::Missing;
    CloseArchive(probe);

    std::int32_t counters = 0;
    OpenArchive(name("pr"), counters);
    CheckIsamStatus(kOpOpen, kArchiveCounters, 959);
    if (gIsamStatus != isam::kOk) return ChartCopyResult::Failed;
    CounterRecord targetConto;
    ReadRecord(counters, 0, kReadFind, kChartCounter, targetConto);
    const bool targetRead = gIsamStatus == isam::kOk;
    CheckIsamStatus(kOpRead, kArchiveCounters, 960);
    // Nothing goes into a chart whose counter could not be read: it might be started.
    if (!choice.chart || !targetRead) {
        CloseArchive(counters);
        return choice.chart ? ChartCopyResult::Failed : ChartCopyResult::NotAsked;
    }
    if (targetConto.counterValue > kUnstartedChartCounter) {
        CloseArchive(counters);
        CheckIsamStatus(kOpClose, kArchiveCounters, 961);
        return ChartCopyResult::Refused;
    }

    WaitCursor wait;
    if (CopyEntries(name("pc"), choice)) {
        // The target's next ids follow the copied ones.
        CounterRecord ownConto;
        ReadRecord(gCounterFile, 0, kReadFind, kChartCounter, ownConto);
        const bool ownRead = gIsamStatus == isam::kOk;
        CheckIsamStatus(kOpRead, kArchiveCounters, 964);
        ReadRecord(counters, 0, kReadFind, kChartCounter, gCounterReadBuffer);
        const bool read = gIsamStatus == isam::kOk;
        CheckIsamStatus(kOpRead, kArchiveCounters, 965);
        if (ownRead && read) {
            gCounterWriteBuffer = gCounterReadBuffer;
            gCounterWriteBuffer.counterValue = ownConto.counterValue;
            WriteRecord(counters, kChartCounter, gCounterWriteBuffer, kWriteRewrite);
            CheckIsamStatus(kOpWrite, kArchiveCounters, 966);
        }
    }
    CloseArchive(counters);
    CheckIsamStatus(kOpClose, kArchiveCounters, 967);
    return ChartCopyResult::Copied;
}

}  // namespace companies
