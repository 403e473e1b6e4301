/*
 * Binds status positions to the session archives, for closing and for reopening them.
 */
#include "maintenance/session_archives.h"

namespace maintenance {

core::store::SessionArchivesClosed SessionClosed(const SessionPositions& at) {
    using enum core::store::Archive;
    // The two orders differ, so indexes do not match: in kBackupPositions VatCodes closes with
    // close[1], 86, and opens with open[0], 112.
    return core::store::SessionArchivesClosed(
        {{Companies, at.close[0]}, {VatCodes, at.close[1]}, {CompanyYear, at.close[2]},
         {Chart, at.close[3]}, {Counters, at.close[4]}},
        {{VatCodes, at.open[0]}, {Companies, at.open[1]}, {CompanyYear, at.open[2]},
         {Chart, at.open[3]}, {Counters, at.open[4]}});
}

}  // namespace maintenance
