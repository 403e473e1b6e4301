/*
 * Walks the chart along its description index and hands each entry to the caller's visitor. The
 * three scans are layers: the snapshot one opens a read snapshot and calls the one by type, which
 * filters and calls the plain one, where alone a bad status is reported.
 */
#include "party_prints/chart_scan.h"

#include "core/archive_status.h"
#include "core/store/range_scan.h"
#include "core/store/read_snapshot.h"

namespace party_prints {

bool ScanChartByName(int position,
                     const std::function<bool(const QString&, const core::ChartEntryRecord&)>& visit) {
    using core::ChartEntryRecord;
    const int status = core::store::ForEachInOrder<ChartEntryRecord>(
        ChartEntryRecord::kDescriptionIndex,
        [&](const ChartEntryRecord& entry, const QString& id) { return visit(id, entry); });
    if (status == isam::kOk) return true;
    core::CheckStatus(status, core::kOpRead, core::kArchiveChart, position);
    return false;
}

bool ScanPartiesByName(const QString& entryType, int position,
                       const std::function<bool(const QString&, const core::ChartEntryRecord&)>& visit) {
    return ScanChartByName(position, [&](const QString& id, const core::ChartEntryRecord& entry) {
        // An entry of another type answers true unvisited, so the scan passes over it instead of
        // stopping.
        return entry.entryType != entryType || visit(id, entry);
    });
}

bool ScanPartiesInSnapshot(const QString& entryType, int position,
                           const std::function<bool(const QString&, const core::ChartEntryRecord&)>& visit) {
    // Held in a named local so that it lasts until the scan below has returned.
    const core::store::ReadSnapshot snapshot({core::store::Archive::Chart});
    return ScanPartiesByName(entryType, position, visit);
}

}  // namespace party_prints
