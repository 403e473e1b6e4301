// Reads every line of an open register archive in the order of one of its fields, from the
// first on, into a record of its own. The end of the archive ends the reading silently; any
// other failure is reported through the archive status check (operation 5, with the
// register's archive and the caller's position) and ends it, the lines read before it having
// been visited. It answers whether the reading reached the end:
//
//   const bool whole = ReadRegisterLines<SalesVatRowRecord>(core::gSalesVatFile, 13,
//       core::kArchiveSalesVat, 806, [&](const SalesVatRowRecord& row) { ... });
#pragma once

#include <cstdint>

#include "core/archive_access.h"

namespace vatcodes {

template <class Row, class Visit>
bool ReadRegisterLines(std::int32_t handle, int field, int archive, int position, Visit visit) {
    Row row;
    const int status = core::ForEachRecord(handle, field, row, [&] { visit(row); });
    if (status == isam::kOk) return true;
    core::gIsamStatus = static_cast<std::int16_t>(status);
    core::CheckIsamStatus(core::kOpRead, archive, position);
    return false;
}

}  // namespace vatcodes
