// RegisterProgressive: the counter record of "pr" in which a definitive print of the sales
// ("regiv1") or purchase ("regia1") register keeps the month it printed (the counter's text,
// "01" to "12") and the number of the last document it printed (the counter's value).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vat_registers {

struct RegisterProgressive {
    std::int32_t lastNumber = 0;
    QString lastMonthPrinted;  // "" before the first definitive print
};

// The record of one register with the status-check positions of its read and its store.
struct ProgressiveRecord {
    const char* counterKey;
    int readPosition;
    int storePosition;
};
inline constexpr ProgressiveRecord kSalesProgressive{"regiv1", 805, 804};
inline constexpr ProgressiveRecord kPurchaseProgressive{"regia1", 835, 834};

// Reads the record from the counters archive, with the archive status check. A record that is
// not there is reported and answers the values of a register never printed (0 and no month);
// a read that could not be made (in use, a disk error) is reported and answers nothing, never
// numbers to go on from.
std::optional<RegisterProgressive> ReadRegisterProgressive(const ProgressiveRecord& record);

// Writes the record under its id (store mode) and flushes the counters archive, each call
// checked at the store position. Answers false when the record could not be written.
bool StoreRegisterProgressive(const ProgressiveRecord& record, const RegisterProgressive& values);

}  // namespace vat_registers
