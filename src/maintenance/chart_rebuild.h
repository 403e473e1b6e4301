// The chart of accounts of the company and year in use rebuilt a second way, as the last step
// of the index rebuild: every entry is copied, in id order, into a fresh archive "temppc" of
// the data directory, which then takes the chart's place - only when every entry was read
// and written and the copy passes its check, and then in one step that another workstation
// cannot see half done. Otherwise the chart stays as it was.
//
// Runs while the session's archives are closed (the index rebuild closes them); leaves the
// chart's global handle closed. "temppc" stays in the data directory after the run.
#pragma once

#include <QString>

namespace maintenance {

// True when the chart was replaced by its copy. Otherwise *failure says why, when the reason
// was not already reported by the archive status check ("" then).
bool RebuildChartByCopy(QString* failure);

}  // namespace maintenance
