#include "core/store/last_status.h"

#include <cstdint>

#include "isam/isam.h"

namespace core::store {

namespace {
// Kept in 16 bits, as the status check has always held it.
std::int16_t gLastStatus = 0;
QString gRefusedValue;
}  // namespace

int LastStatus() { return gLastStatus; }

void KeepLastStatus(int status) {
    gLastStatus = static_cast<std::int16_t>(status);
    if (status != isam::kBadRecord) gRefusedValue.clear();
}

void KeepRefusedValue(const QString& refusal) {
    gLastStatus = static_cast<std::int16_t>(isam::kBadRecord);
    gRefusedValue = refusal;
}

QString RefusedValue() { return gLastStatus == isam::kBadRecord ? gRefusedValue : QString(); }

}  // namespace core::store
