#include "accounts/chart_access.h"

#include "core/counters.h"
#include "core/record_lock_wait.h"

namespace chart {

namespace {
const QString kIdCounter = QStringLiteral("conto");
}

int FindByDescription(const QString& description, QString* id) {
    return ReadRecord(gChartFile, kDescription, kReadFind, description, gChartEntryReadBuffer, id);
}

int FindById(const QString& id, int op) {
    return ReadRecord(gChartFile, kId, op, id, gChartEntryReadBuffer);
}

int Next(int field, QString* id, QString* foundKey) {
    return ReadRecord(gChartFile, field, kReadNext, QString(), gChartEntryReadBuffer, id, foundKey);
}

void Walk(int field, const std::function<bool(const QString&, const QString&)>& visit) {
    gIsamStatus = static_cast<std::int16_t>(PositionBeforeFirst(gChartFile, field));
    if (gIsamStatus != 0) return;
    QString id;
    QString key;
    while (Next(field, &id, &key) == 0) {
        if (!visit(id, key)) return;
    }
}

QString DrawNewId(const IdPositions& positions) {
    std::int32_t value = 0;
    {
        CounterLock lock(kIdCounter);
        if (!lock.granted()) {
            if (lock.status() == isam::kBusy) core::ShowArchiveInUse();
            else CheckIsamStatus(kOpWrite, kArchiveCounters, positions.write);
            return QString();
        }
        value = DrawCounter(kIdCounter, positions.read, positions.write);
        if (positions.flushCounter) FlushArchive(gCounterFile);
    }
    if (positions.unlock) CheckIsamStatus(1, kArchiveChart, positions.unlock);
    return ZeroPaddedKey(value, 5);
}

int WriteEntry(const QString& id, int mode, int writePosition, int flushPosition) {
    const int status = WriteRecord(gChartFile, id, gChartEntryWriteBuffer, mode);
    CheckIsamStatus(kOpWrite, kArchiveChart, writePosition);
    FlushArchive(gChartFile);
    CheckIsamStatus(kOpWrite, kArchiveChart, flushPosition);
    return status;
}

}  // namespace chart
