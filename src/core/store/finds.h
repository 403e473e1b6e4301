// Typed finds and writes: a find answers the record as a value with its status, a write takes
// the record and answers its status. No global buffer, and nothing for the caller to read in
// the last archive status; a failure is reported by the caller with CheckStatus(status, op,
// archive, position) (core/archive_status.h).
//
//   const auto entry = store::Find<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex, text);
//   if (entry) use(entry.id, entry->description);
//   else if (entry.failed()) return CheckStatus(entry.status, kOpRead, kArchiveChart, 120);
//
//   if (const int status = store::Rewrite(id, account); status != isam::kOk) ...
//
// Each call uses the session handle of the record's archive (store::ArchiveOf); the last
// argument names another handle (an archive of another year opened by hand).
// A find matches the whole key of the index (the id, or the first N characters of the field,
// letter case ignored) and leaves the archive's read position on the record (or where the key
// would stand), so that a hand scan may go on from it with Next.
//
// A find answers three ways: found, not there (kNotFound), or not read (any other status: the
// archive in use past the bound, a disk error, an archive refused by its check). A look-up
// that makes something else of its finds carries the same three ways out to its caller
// (Answer below), and a caller tells "not read" as the status check tells it
// (ReportIfFailed), never as a value that is not there.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "core/archive_status.h"
#include "core/store/archive_list.h"
#include "core/store/read_fields.h"
#include "core/store/record_calls.h"

namespace core::store {

template <class R>
struct Found {
    int status = isam::kNotFound;
    std::optional<R> record;  // set when status is kOk
    QString id;               // the record id
    QString key;              // the found value of the index's field (the id for the id index)

    explicit operator bool() const { return record.has_value(); }
    const R& operator*() const { return *record; }
    const R* operator->() const { return &*record; }
    // A failure other than "not found": the caller reports it.
    bool failed() const { return status != isam::kOk && status != isam::kNotFound; }
};

// What a look-up makes of its reads when it answers something other than a record (a yes or
// no, a list, an id): the value, and the status of the first read that could not be made -
// kOk (or kNotFound) when every read was made, whether or not it found its record. The value
// of a failed answer is nothing to go by: the caller tells the status (ReportIfFailed) and
// stops, never taking "could not be read" for "not there".
//
//   const store::Answer<bool> taken = DescriptionTaken(text);
//   if (store::ReportIfFailed(taken, kArchiveChart, 1234)) return;   // told: in use, ...
//   if (taken.value) refuse();
template <class T>
struct Answer {
    T value{};
    int status = isam::kOk;
    bool failed() const { return status != isam::kOk && status != isam::kNotFound; }
};

// Whether `status` is a read that could not be made (anything but kOk and kNotFound): then it
// is checked as a read of `archive` at `position` (core::CheckStatus: "L'archivio 2026ABpc è
// in uso su un'altra postazione: riprovare tra qualche istante." for an archive another
// workstation held past the bound; inside a save's scope it is held until the locks are gone)
// and the caller stops. A record that is not there is no failure: false, nothing told.
inline bool ReportIfFailed(int status, int archive, int position) {
    if (status == isam::kOk || status == isam::kNotFound) return false;
    CheckStatus(status, kOpRead, archive, position);
    return true;
}
// The same for a find's or a look-up's answer (a Found, an Answer: anything with its status).
template <class A>
requires requires(const A& answer) { answer.status; }
bool ReportIfFailed(const A& answer, int archive, int position) {
    return ReportIfFailed(answer.status, archive, position);
}

namespace detail {
template <class R>
Found<R> Read(std::int32_t handle, int index, int op, const QString& key) {
    Found<R> found;
    R record;
    found.status = ReadRecord(handle, index, op, key, record, &found.id, &found.key);
    if (found.status == isam::kOk) found.record = std::move(record);
    return found;
}
}  // namespace detail

// The record whose key in `index` is `key` (the first of equal keys).
template <class R>
Found<R> Find(int index, const QString& key, std::int32_t handle = SessionHandle<R>()) {
    return detail::Read<R>(handle, index, kReadFind, key);
}
// The record of the id.
template <class R>
Found<R> FindId(const QString& id, std::int32_t handle = SessionHandle<R>()) {
    return detail::Read<R>(handle, kIdIndex, kReadFind, id);
}
// The same reading only `fields` of the record (read_fields.h): its other members keep their
// defaults.
template <class R>
Found<R> FindId(const QString& id, const ReadFields<R>& fields, std::int32_t handle = SessionHandle<R>()) {
    Found<R> found;
    R record;
    found.status = core::detail::ReadInto(
        handle, kIdIndex, kReadFind, id, &fields.numbers(), nullptr, record,
        [&](const isam::Row& row) { records::AssignText(found.id, row.Id()); });
    if (found.status != isam::kOk) return found;
    found.record = std::move(record);
    found.key = found.id;
    return found;
}
// The record after the one last read (or after the place a find left) in `index`'s order;
// status kNotFound past the end.
template <class R>
Found<R> Next(int index, std::int32_t handle = SessionHandle<R>()) {
    return detail::Read<R>(handle, index, kReadNext, QString());
}
// The record before it; status kNotFound before the first.
template <class R>
Found<R> Previous(int index, std::int32_t handle = SessionHandle<R>()) {
    return detail::Read<R>(handle, index, kReadPrevious, QString());
}

// Adds the record under a new id: kDuplicate (nothing written) when the id exists.
template <class R>
int Add(const QString& id, const R& record, std::int32_t handle = SessionHandle<R>()) {
    return WriteRecord(handle, id, record, kWriteAdd);
}
// Stores the record under the id, added or replacing what the id held.
template <class R>
int Store(const QString& id, const R& record, std::int32_t handle = SessionHandle<R>()) {
    return WriteRecord(handle, id, record, kWriteStore);
}
// Replaces the record of an id that exists (kNoCurrent when it does not).
template <class R>
int Rewrite(const QString& id, const R& record, std::int32_t handle = SessionHandle<R>()) {
    return WriteRecord(handle, id, record, kWriteRewrite);
}
// Removes the record of the id (kNotFound when there is none).
template <class R>
int Remove(const QString& id, std::int32_t handle = SessionHandle<R>()) {
    return DeleteRecord(handle, id);
}

}  // namespace core::store
