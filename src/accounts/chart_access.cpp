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

QString AddUnderNewId(core::ChartEntryRecord& entry, bool ownMaster, const NewEntryPositions& at) {
    const core::DeferStatusReports reports;
    QString id;
    int status = isam::kDuplicate;
    while (status == isam::kDuplicate && !reports.failed()) {
        id = DrawEntryId(at.counterRead, at.counterWrite);
        if (ownMaster) entry.masterNumber = id;
        entry.fullCode = entry.masterNumber + (ownMaster ? QStringLiteral("00000") : id);
        status = WriteEntry(id, entry, core::kWriteAdd);
    }
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, at.add);
    return reports.failed() ? QString() : id;
}

bool DescriptionTaken(const QString& description, const QString& ownId) {
    QString id;
    return FindByDescription(description.trimmed(), &id) == isam::kOk && id != ownId;
}

}  // namespace chart

}  // namespace accounts
