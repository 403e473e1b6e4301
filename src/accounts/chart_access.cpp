#include "accounts/chart_access.h"

#include "core/counters.h"

namespace accounts {

namespace chart {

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

QString DrawEntryId(int readPosition, int writePosition) {
    return core::ZeroPaddedKey(core::DrawCounter(kIdCounter, readPosition, writePosition), 5);
}

int WriteEntry(const QString& id, const core::ChartEntryRecord& entry, int mode) {
    core::gChartEntryWriteBuffer = entry;
    return core::WriteRecord(core::gChartFile, id, core::gChartEntryWriteBuffer, mode);
}

bool DescriptionTaken(const QString& description, const QString& ownId) {
    QString id;
    return FindByDescription(description.trimmed(), &id) == isam::kOk && id != ownId;
}

}  // namespace chart

}  // namespace accounts
