// Whether a VAT register's range holds at least a number of lines, told on its index alone
// without counting them: for a choice between two reads that needs only to know whether one
// range is longer than a count (the register read's choice of the date index), cheaper than
// a count up to that number (CountLines).
#pragma once

#include <cstdint>

#include "core/store/vat_registers.h"

namespace core::store {

// Whether the lines of `range` in `order` are `count` or more (a count of 0 or less: always).
// kOk or the status of the look that failed (kept as the last archive status).
int LinesReach(VatRegister vatRegister, LineOrder order, const KeyRange& range, std::int64_t count,
               bool& reaches);

}  // namespace core::store
