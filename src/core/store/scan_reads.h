// The reads of one scan that hands each record found to a reader (the record call ReadRow of
// record_calls.h, for a scan's many reads in a row): the library looks the scan's field, fields
// and filter up once for its next reads (isam/row_steps.h) instead of at each. The same
// records, position and statuses as ReadRow, each status kept as the last archive status.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/store/last_status.h"
#include "isam/row_steps.h"

namespace core::detail {

class ScanReads {
public:
    // `fields`, `filter` and `last` (null: every field, no filter, no end) outlive the reads.
    // `ids` false: the reader never asks for a record's id; `last`: the scan's range's last
    // key, at whose end the reads kept to `filter` stop (isam::RowSteps).
    ScanReads(std::int32_t handle, int field, const std::vector<int>* fields,
              const isam::KeyFilter* filter, bool ids = true, const std::string* last = nullptr)
        : steps_(handle, field, fields, filter, ids, last) {}

    // ReadRow(handle, field, op, key, fields, filter, reader).
    int Read(int op, const QString& key, isam::RowReader& reader);
    // The same for the next record (op 2), without a key to convert.
    int Next(isam::RowReader& reader) {
        static const std::string kNoKey;
        const int status = steps_.Read(2, kNoKey, reader);
        store::KeepLastStatus(status);
        return status;
    }

private:
    isam::RowSteps steps_;
};

}  // namespace core::detail
