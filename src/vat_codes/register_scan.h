// Reads every record of an open archive in record-id order into its read record; any
// status but 0 (the end of the archive included) ends the scan, leaving it in gIsamStatus.
#pragma once

#include <cstdint>

#include "core/archive_access.h"

namespace vatcodes {

template <class Row, class Visit>
void ScanArchive(std::int32_t handle, Row& buffer, Visit visit) {
    core::PositionBeforeFirst(handle, 0);
    core::gIsamStatus = 0;
    while (core::gIsamStatus == 0) {
        core::ReadRecord(handle, 0, core::kReadNext, QString(), buffer);
        if (core::gIsamStatus != 0) break;
        visit(buffer);
    }
}

}  // namespace vatcodes
