/*
 * Moves records between an archive and their raw field lists, with no decoding into a typed
 * record.
 */
#include "core/store/raw_records.h"

#include "core/store/archive_access.h"

namespace core::store {

int ReadRawRecords(std::int32_t handle, std::map<QString, isam::Record>& records) {
    if (const int status = PositionBeforeFirst(handle, 0); status != isam::kOk) return status;
    for (;;) {
        isam::Record record;
        QString id;
        const int status =
            core::detail::GetRaw(handle, 0, kReadNext, QString(), record, &id, nullptr);
        // Running out of records is the normal end of the loop, so it answers kOk.
        if (status == isam::kNotFound) return isam::kOk;
        if (status != isam::kOk) return status;
        // An id already in the map is overwritten; other earlier entries stay.
        records[id] = std::move(record);
    }
}

int WriteRawRecord(std::int32_t handle, Archive archive, const QString& id,
                   const isam::Record& record, WriteMode mode) {
    return core::detail::PutRaw(handle, archive, id, record, mode);
}

}  // namespace core::store
