#include "accounts/chart_access.h"

namespace accounts {

namespace chart {

bool DescriptionTaken(const QString& description, const QString& ownId) {
    using core::ChartEntryRecord;
    const auto found = core::store::Find<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex,
                                                           description.trimmed());
    return found && found.id != ownId;
}

}  // namespace chart

}  // namespace accounts
