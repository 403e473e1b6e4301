#include "accounts/chart_access.h"

#include "core/archives.h"

namespace accounts {

namespace chart {

int FindByDescription(const QString& description, QString* id) {
    return core::ReadRecord(core::gChartFile, kDescription, core::kReadFind, description,
                            core::gChartEntryReadBuffer, id);
}

int FindById(const QString& id, int op) {
    return core::ReadRecord(core::gChartFile, kId, op, id, core::gChartEntryReadBuffer);
}

bool DescriptionTaken(const QString& description, const QString& ownId) {
    using core::ChartEntryRecord;
    const auto found = core::store::Find<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex,
                                                           description.trimmed());
    return found && found.id != ownId;
}

}  // namespace chart

}  // namespace accounts
