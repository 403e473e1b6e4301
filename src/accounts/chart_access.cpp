#include "accounts/chart_access.h"

#include "core/counters.h"
#include "core/record_lock_wait.h"

namespace accounts {

namespace chart {

namespace {
const QString kIdCounter = QStringLiteral("conto");
}

int FindByDescription(const QString& description, QString* id) {
    return core::ReadRecord(core::gChartFile, kDescription, core::kReadFind, description,
                            core::gChartEntryReadBuffer, id);
}

int FindById(const QString& id, int op) {
    return core::ReadRecord(core::gChartFile, kId, op, id, core::gChartEntryReadBuffer);
}

int Next(int field, QString* id, QString* foundKey) {
    return core::ReadRecord(core::gChartFile, field, core::kReadNext, QString(),
                            core::gChartEntryReadBuffer, id, foundKey);
}

QString DrawNewId(const IdPositions& positions) {
    std::int32_t value = 0;
    {
        core::CounterLock lock(kIdCounter);
        if (!lock.granted()) {
            if (lock.status() == isam::kBusy) core::ShowArchiveInUse();
            else
                core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, positions.write);
            return QString();
        }
        value = core::DrawCounter(kIdCounter, positions.read, positions.write);
        if (positions.flushCounter) core::FlushArchive(core::gCounterFile);
    }
    if (positions.unlock) core::CheckIsamStatus(1, core::kArchiveChart, positions.unlock);
    return core::ZeroPaddedKey(value, 5);
}

int WriteEntry(const QString& id, int mode, int writePosition, int flushPosition) {
    const int status = core::WriteRecord(core::gChartFile, id, core::gChartEntryWriteBuffer, mode);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, writePosition);
    core::FlushArchive(core::gChartFile);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, flushPosition);
    return status;
}

}  // namespace chart

}  // namespace accounts
