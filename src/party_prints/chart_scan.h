// The scans of the chart "pc" in name order that the party lists, the address book, the
// letters and the labels make: every entry from the first, handed on as a value. The end
// of the chart ends a scan quietly; any other status is reported by the status check
// (read, archive 1, the caller's position) and ends it, so a damaged entry never loops the
// scan or leaves a list silently short.
#pragma once

#include <QString>
#include <functional>

#include "core/records/company_year_records.h"

namespace party_prints {

// Hands every entry of the chart in name order, with its id, to `visit`, which answers false
// to stop. True when the scan came to its end or was stopped, false when a status was
// reported at `position`.
bool ScanChartByName(int position,
                     const std::function<bool(const QString& id, const core::ChartEntryRecord&)>& visit);

// The same, only for the entries of one type ("c" customers, "f" suppliers, compared exactly).
bool ScanPartiesByName(const QString& entryType, int position,
                       const std::function<bool(const QString& id, const core::ChartEntryRecord&)>& visit);

// The same inside one read snapshot of the chart (one read transaction for the whole scan),
// for the scans that only gather: the visit shows nothing and waits for no one.
bool ScanPartiesInSnapshot(const QString& entryType, int position,
                           const std::function<bool(const QString& id, const core::ChartEntryRecord&)>& visit);

}  // namespace party_prints
