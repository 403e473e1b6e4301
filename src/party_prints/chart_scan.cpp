#include "party_prints/chart_scan.h"

#include "core/archive_access.h"
#include "core/archives.h"

namespace partyprints {

namespace {
constexpr int kNameOrder = 1;
}

bool ScanChartByName(int position,
                     const std::function<bool(const QString&, const core::ChartEntryRecord&)>& visit) {
    core::ChartEntryRecord& entry = core::gChartEntryReadBuffer;
    const int status = core::ForEachRecord(core::gChartFile, kNameOrder, entry,
                                           [&](const QString& id) { return visit(id, entry); });
    if (status == isam::kOk) return true;
    core::CheckStatus(status, core::kOpRead, core::kArchiveChart, position);
    return false;
}

bool ScanPartiesByName(const QString& entryType, int position,
                       const std::function<bool(const QString&, const core::ChartEntryRecord&)>& visit) {
    return ScanChartByName(position, [&](const QString& id, const core::ChartEntryRecord& entry) {
        return entry.entryType != entryType || visit(id, entry);
    });
}

}  // namespace partyprints
