#include "core/store/last_status.h"

#include <cstdint>

namespace core::store {

namespace {
// Kept in 16 bits, as the status check has always held it.
std::int16_t gLastStatus = 0;
}  // namespace

int LastStatus() { return gLastStatus; }

void KeepLastStatus(int status) { gLastStatus = static_cast<std::int16_t>(status); }

}  // namespace core::store
