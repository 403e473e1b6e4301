/*
 * Looks a trimmed description up in the chart's index and returns the answer together with the
 * read's status, so callers can tell a failure from a free description.
 */
#include "accounts/chart_access.h"

namespace accounts {

namespace chart {

core::store::Answer<bool> DescriptionTaken(const QString& description, const QString& ownId) {
    using core::ChartEntryRecord;
    const auto found = core::store::Find<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex,
                                                           description.trimmed());
    return {found && found.id != ownId, found.status};
}

}  // namespace chart

}  // namespace accounts
