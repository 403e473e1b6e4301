// The record call that hands the record a read finds to a reader (record_calls.h), and the
// reads of a scan that makes it many times in a row (scan_reads.h).
#include <string>

#include "core/store/last_status.h"
#include "core/store/record_calls.h"
#include "core/store/scan_reads.h"

namespace core::detail {

namespace {

// A read's key as the library takes it: a scan's next read has no key, and converts nothing.
std::string KeyText(const QString& key) {
    return key.isEmpty() ? std::string() : key.toStdString();
}

}  // namespace

int ReadRow(std::int32_t handle, int field, int op, const QString& key,
            const std::vector<int>* fields, const isam::KeyFilter* filter,
            isam::RowReader& reader) {
    const int status = VmxReadRow(handle, field, op, KeyText(key), fields, filter, reader);
    store::KeepLastStatus(status);
    return status;
}

int ScanReads::Read(int op, const QString& key, isam::RowReader& reader) {
    const int status = steps_.Read(op, KeyText(key), reader);
    store::KeepLastStatus(status);
    return status;
}

}  // namespace core::detail
