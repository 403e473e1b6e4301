// The record call that hands the record a read finds to a reader (record_calls.h).
#include <string>

#include "core/store/last_status.h"
#include "core/store/record_calls.h"

namespace core::detail {

int ReadRow(std::int32_t handle, int field, int op, const QString& key,
            const std::vector<int>* fields, const isam::KeyFilter* filter,
            isam::RowReader& reader) {
    // A scan's next read has no key, and converts nothing.
    const std::string keyText = key.isEmpty() ? std::string() : key.toStdString();
    const int status = VmxReadRow(handle, field, op, keyText, fields, filter, reader);
    store::KeepLastStatus(status);
    return status;
}

}  // namespace core::detail
