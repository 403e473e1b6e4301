// The five archives that stay open while a company and year are in use - the company list
// "dataz", the VAT codes "civa", and the company's "ct", "pc" and "pr" - closed while the
// index rebuild, the backup or the restore works on archive files, and opened again on
// every way out of the scope, whatever happened inside:
//
//   {
//       const auto closed = SessionClosed(kRebuildPositions);
//       ... work on the files ...
//   }   // opened again here, each open checked with its position
#pragma once

#include "core/store/session_closed.h"

namespace maintenance {

// The positions of the status checks: closes in the order "dataz", "civa", "ct", "pc", "pr";
// opens in the order "civa", "dataz", "ct", "pc", "pr".
struct SessionPositions {
    int close[5];
    int open[5];
};
inline constexpr SessionPositions kRebuildPositions{{3701, 3702, 3703, 3704, 3705},
                                                    {3707, 3708, 3709, 3710, 3711}};
inline constexpr SessionPositions kBackupPositions{{85, 86, 87, 88, 89},
                                                   {112, 113, 1304, 1305, 1302}};

core::store::SessionArchivesClosed SessionClosed(const SessionPositions& at);

}  // namespace maintenance
