// The index rebuild of the company and year in use and of the common archives: one result
// line per archive of the rebuild list, then one for each other archive of theirs that another
// program changed (its open answers isam::kNotAsMade: the rebuild makes it as the program
// does), then the chart of accounts rebuilt by copy. The
// window VALL2 shows the lines and the messages; tests call the operation directly.
//
//   RebuildOutcome outcome = RebuildIndexes(*MakeIndexRebuilder(), gOsName == "Vista");
//   for (const QString& line : outcome.lines) List1->addItem(line);
//   if (outcome.errors == 0) ...
//
// The five archives that stay open for the session are closed for the run and opened again
// on every way out.
#pragma once

#include <QString>
#include <QStringList>

#include "core/archive_catalogue.h"
#include "maintenance/index_rebuilder.h"

namespace maintenance {

// One archive of the rebuild list.
using ArchiveScope = core::ArchiveScope;
struct RebuildListEntry {
    const char* name;    // suffix ("pc") or common name ("param")
    ArchiveScope scope;
    bool mapFirst;       // the map is made before the first rebuild (full sequence)
    bool reduced;        // rebuilt by the reduced sequence
};
inline constexpr RebuildListEntry kRebuildList[] = {
    {"ct", ArchiveScope::Year, false, false},     {"pc", ArchiveScope::Year, true, true},
    {"iv", ArchiveScope::Year, true, false},      {"ia", ArchiveScope::Year, true, true},
    {"ic", ArchiveScope::Year, true, false},      {"tt", ArchiveScope::Year, true, true},
    {"si", ArchiveScope::Year, true, true},       {"sd", ArchiveScope::Year, true, true},
    {"sf", ArchiveScope::Year, true, true},       {"cc", ArchiveScope::Year, true, true},
    {"cx", ArchiveScope::Year, true, true},       {"param", ArchiveScope::Common, false, true},
    {"gg", ArchiveScope::Common, false, true},    {"cpag", ArchiveScope::Common, false, true},
    {"civa", ArchiveScope::Common, true, false},  {"dataz", ArchiveScope::Common, true, false},
    {"ba", ArchiveScope::Company, true, false},   {"ra", ArchiveScope::Year, true, false},
};

// The data-file name given to the rebuilder: prefix, name and ".isd".
QString RebuildFileName(const RebuildListEntry& entry);

struct RebuildOutcome {
    QStringList lines;       // one per archive rebuilt, in the list's order
    int errors = 0;          // 0: no error found
    QString chartFailure;    // what went wrong in the chart copy ("" when it went through)
    QString interruption;    // the failure that stopped the run early ("" when none)
};

// The full sequence (bank, asset and withholding archives created first when missing;
// every archive of the list) or the reduced one; both end with the chart copy.
RebuildOutcome RebuildIndexes(IndexRebuilder& rebuilder, bool reduced);

}  // namespace maintenance
