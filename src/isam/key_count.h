// Counting the records of an index range without reading them.
#pragma once

#include <cstdint>

#include "isam/isam.h"

// The number of records within `range` (a KeyFilter: the records whose key in `range.field`
// lies in its range, as VmxGetFields keeps to them), counted on that field's index alone (no
// record is read), and at most `limit` of them (a negative limit: all). kBadField when
// `range.field` is not an indexed field (0, the id, is one). The read position is left as it is.
int VmxCount(std::int32_t handle, const isam::KeyFilter& range, std::int64_t limit,
             std::int64_t& count);

// Whether `range` holds `count` records or more (a count of 0 or less: always), told on the
// field's index alone by passing over the first count - 1 of its keys, without counting them
// (cheaper than VmxCount with a limit when only the answer is wanted). kBadField as VmxCount.
int VmxCountReaches(std::int32_t handle, const isam::KeyFilter& range, std::int64_t count,
                    bool& reaches);
