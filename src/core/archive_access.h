// The archive calls in the program's terms: archive names and keys as QString, records as
// the structs of core/records, the archive password from the settings. Each call puts its
// status into gIsamStatus and returns it; none runs the status check, which the caller makes
// with its own operation, archive and position numbers:
//
//   ReadRecord(gCounterFile, 0, kReadFind, "iv", gCounterReadBuffer);
//   CheckIsamStatus(kOpRead, kArchiveCounters, 267);
#pragma once

#include <QString>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/archive_status.h"
#include "core/records/codec.h"
#include "isam/isam.h"

namespace core {

// Read operations: 0 exact existence test, 1 find, 2 next, 4 previous.
enum ReadOperation : int { kReadExact = 0, kReadFind = 1, kReadNext = 2, kReadPrevious = 4 };
// Write modes: 0 store under the id (add or replace), 1 add only (status 2 when the id
// exists), 2 rewrite the record of the id.
enum WriteMode : int { kWriteStore = 0, kWriteAdd = 1, kWriteRewrite = 2 };

int OpenArchive(const QString& name, std::int32_t& handle);
int CloseArchive(std::int32_t handle);
int CreateArchive(const QString& name, int idLength, const char* layout);
template <class R>
int CreateArchive(const QString& name) {
    return CreateArchive(name, R::kIdLength, R::kLayout);
}
int KillArchive(const QString& name);
int DeleteRecord(std::int32_t handle, const QString& recordId);
int PositionBeforeFirst(std::int32_t handle, int field);  // VmxBOF
int FlushArchive(std::int32_t handle);
int LockRecord(std::int32_t handle, const QString& recordId);  // one attempt
int UnlockRecord(std::int32_t handle, const QString& recordId);

// True unless opening the archive answers 13 (missing); an archive that opens is closed
// again at once. The status of that close (or of the failed open) is left in gIsamStatus.
bool ArchiveExists(const QString& name);

namespace detail {
int GetRaw(std::int32_t handle, int field, int op, const QString& key, isam::Record& record,
           QString* recordId, QString* secondKey);
int PutRaw(std::int32_t handle, const QString& recordId, const isam::Record& record, int mode);

// One read as the library answers it, kept from one read of a scan to the next so that the
// field list, the record id and the found key reuse their memory.
struct RawRead {
    isam::Record record;
    std::string id;
    std::string key;  // the found value of the field
};
// Reads into `read`, whose contents are the record's on kOk only; the status goes into
// gIsamStatus.
int GetRaw(std::int32_t handle, int field, int op, const QString& key, RawRead& read);
// GetRaw reading only the fields `fields` numbers (VmxGetFields): the others of read.record
// stay as they were.
int GetRawFields(std::int32_t handle, int field, int op, const QString& key,
                 const std::vector<int>& fields, RawRead& read);
// The same keeping to the records within `filter` (null: every record).
int GetRawFields(std::int32_t handle, int field, int op, const QString& key,
                 const std::vector<int>& fields, const isam::KeyFilter* filter, RawRead& read);
// Sets the record over what it held from `read`; kBadRecord (into gIsamStatus too) when the
// field list is not the record's, the record then being partly set.
template <class R>
int DecodeOver(const RawRead& read, R& record) {
    if (records::DecodeOver(read.record, record)) return isam::kOk;
    gIsamStatus = isam::kBadRecord;
    return isam::kBadRecord;
}

// DecodeOver of the fields `filled` marks (by field number - 1); the others keep what they held.
template <class R>
int DecodeOver(const RawRead& read, const std::vector<char>& filled, R& record) {
    if (records::DecodeNamedOver(read.record, filled, record)) return isam::kOk;
    gIsamStatus = isam::kBadRecord;
    return isam::kBadRecord;
}

// Calls a scan's visit with the arguments it takes; true when the scan goes on.
template <class V>
bool CallVisit(V& visit, const QString& id, const QString& key) {
    if constexpr (std::is_invocable_v<V&, const QString&, const QString&>) {
        if constexpr (std::is_void_v<std::invoke_result_t<V&, const QString&, const QString&>>)
            return visit(id, key), true;
        else
            return visit(id, key);
    } else if constexpr (std::is_invocable_v<V&, const QString&>) {
        if constexpr (std::is_void_v<std::invoke_result_t<V&, const QString&>>)
            return visit(id), true;
        else
            return visit(id);
    } else {
        if constexpr (std::is_void_v<std::invoke_result_t<V&>>)
            return visit(), true;
        else
            return visit();
    }
}
}  // namespace detail

// Reads one record into `record` (left unchanged when nothing was read). On success the
// record id and the found value of the field go into recordId and secondKey when given.
template <class R>
int ReadRecord(std::int32_t handle, int field, int op, const QString& key, R& record,
               QString* recordId = nullptr, QString* secondKey = nullptr) {
    isam::Record raw;
    const int status = detail::GetRaw(handle, field, op, key, raw, recordId, secondKey);
    if (status == isam::kOk && !records::Decode(raw, record)) {
        gIsamStatus = isam::kBadRecord;
        return isam::kBadRecord;
    }
    return status;
}

// Reads the archive on `handle` in the order of `field` from its first record, each record
// into `record`, and hands it to `visit`, which answers false to stop the scan:
//
//   ForEachRecord(gChartFile, 1, gChartEntryReadBuffer, [&](const QString& id) {
//       ...;
//       return true;
//   });
//
// `visit` takes nothing, the record id, or the record id and the found value of the field;
// a visit that answers nothing never stops the scan. Answers 0 when the order came to its end
// or `visit` stopped it, otherwise the status of the call that failed (the positioning or a
// read), which the caller checks; gIsamStatus holds the status of the last call.
template <class R, class Visit>
int ForEachRecord(std::int32_t handle, int field, R& record, Visit&& visit) {
    if (const int status = PositionBeforeFirst(handle, field); status != isam::kOk) return status;
    QString id;
    QString key;
    for (;;) {
        const int status = ReadRecord(handle, field, kReadNext, QString(), record, &id, &key);
        if (status == isam::kNotFound) return isam::kOk;
        if (status != isam::kOk) return status;
        if (!detail::CallVisit(visit, std::as_const(id), std::as_const(key))) return isam::kOk;
    }
}

template <class R>
int WriteRecord(std::int32_t handle, const QString& recordId, const R& record, int mode) {
    return detail::PutRaw(handle, recordId, records::Encode(record), mode);
}

}  // namespace core
