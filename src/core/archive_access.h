// The archive calls in the program's terms: archive names and keys as QString, records as
// the structs of core/records, the archive password from the settings; the record reads and
// writes under the store's finds and scans are in core/store/record_calls.h. Each call keeps
// its status as the last archive status (core/store/last_status.h) and returns it; none runs the
// status check, which the caller makes with its own operation, archive and position numbers:
//
//   CounterRecord counter;
//   const int status = ReadRecord(handle, 0, kReadFind, "iv", counter);
//   CheckStatus(status, kOpRead, kArchiveCounters, 267);
#pragma once

#include <QString>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/archive_status.h"
#include "core/records/codec.h"
#include "core/store/record_calls.h"
#include "isam/isam.h"

namespace core {

int OpenArchive(const QString& name, std::int32_t& handle);
int CloseArchive(std::int32_t handle);
int CreateArchive(const QString& name, int idLength, const char* layout);
template <class R>
int CreateArchive(const QString& name) {
    return CreateArchive(name, R::kIdLength, R::kLayout);
}
int KillArchive(const QString& name);
int FlushArchive(std::int32_t handle);
int LockRecord(std::int32_t handle, const QString& recordId);  // one attempt
int UnlockRecord(std::int32_t handle, const QString& recordId);

// True unless opening the archive answers 13 (missing); an archive that opens is closed
// again at once. The status of that close (or of the failed open) is the last archive status.
bool ArchiveExists(const QString& name);

namespace detail {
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

// Reads the archive on `handle` in the order of `field` from its first record, each record
// into `record`, and hands it to `visit`, which answers false to stop the scan:
//
//   ChartEntryRecord entry;
//   ForEachRecord(handle, 1, entry, [&](const QString& id) {
//       ...;
//       return true;
//   });
//
// `visit` takes nothing, the record id, or the record id and the found value of the field;
// a visit that answers nothing never stops the scan. Answers 0 when the order came to its end
// or `visit` stopped it, otherwise the status of the call that failed (the positioning or a
// read), which the caller checks; the last archive status is that of the last call.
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

}  // namespace core
