// Scans over an index between two keys that stop at the range's end: the records of a month,
// of an account, of a registration, read in the index's order and handed to a visit, never
// the archive's records beyond the range.
//
//   store::ForEachInRange<SalesVatRowRecord>(SalesVatRowRecord::kRegisterKeyIndex,
//       store::KeyRange{"20240601", "202406"}, [&](const SalesVatRowRecord& line) { ... });
//
// The visit takes the record, or the record and its id, or the record, its id and the found
// value of the index's field; it answers nothing, or false to stop the scan. Given the fields
// the visit reads (store::FieldsOf, read_fields.h), the scan reads only those (and the index's
// own field): every other member of the record the visit sees keeps its default (empty
// text, zero), whatever the archive holds. The scan answers
// kOk when it reached the range's end (or the archive's, or the visit stopped it), otherwise
// the status of the read that failed, which the caller reports with CheckStatus.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/store/finds.h"
#include "core/store/read_fields.h"

namespace core::store {

// The keys of a range in an index's order. `from` is the first key (the scan starts at the
// first record whose key is not before it); `last` is the last key, compared on its own
// length: every key that begins with it is inside (so "202406" ends a month's date keys,
// "20240630" takes every key of that day). Keys compare as the index does, letter case
// ignored. An empty `from` starts at the first record, an empty `last` runs to the end.
struct KeyRange {
    QString from;
    QString last;
    // The keys that begin with `prefix`.
    static KeyRange Prefix(const QString& prefix) { return {prefix, prefix}; }
    // Whether a key (the field's text) comes after the range's end.
    bool After(const QString& key) const;
    // Whether a key comes before the range's first key (never with an empty `from`).
    bool Before(const QString& key) const;
};

// A range of another index of the archive that a scan's records must lie in as well: an
// account's lines of a period are those of the account's range on the account index whose
// date index keys lie in the period's range. The second range is tested by SQLite on the
// keys the index keeps (folded, cut to its length; `last` no longer than that length), so
// the records outside it are never read.
struct AlsoInRange {
    int index = 0;
    KeyRange range;
};

// The records of `range` in the index's order, counted on the index alone as a filter keeps
// to them (AlsoInRange: on the keys the index keeps, `last` no longer than their length), and
// no more than `limit` of them (negative: all). kOk or the status of the count that failed.
int CountInRange(std::int32_t handle, int index, const KeyRange& range, std::int64_t limit,
                 std::int64_t& count);

namespace detail {
// The library's filter of the range on the index.
isam::KeyFilter FilterOf(int index, const KeyRange& range);
// The folded form of a key as the index compares it.
std::string FoldedKey(const QString& key);
// Whether `key` comes after the last key of a range, given in folded form with its length.
bool PastLast(const QString& key, qsizetype lastLength, const std::string& lastFolded);
// The same for a key as the library answers it (UTF-8), without making a QString of it.
bool PastLast(std::string_view key, qsizetype lastLength, const std::string& lastFolded);

// The walk of a range, whatever a read makes of the records: `read(op, at)` reads the range's
// first record (a find of `from`, else the first of the index) and then each next one, `past()`
// tells whether the record just read lies after the range, and `visit()` whether to go on.
// kOk at the range's end (or the archive's, or when the visit stops), else the failed read's
// status.
template <class Read, class Past, class Visit>
int WalkRange(std::int32_t handle, int index, const KeyRange& range, Read&& read, Past&& past,
              Visit&& visit) {
    int status = isam::kOk;
    if (range.from.isEmpty()) {
        status = PositionBeforeFirst(handle, index);
        if (status != isam::kOk) return status;
        status = read(kReadNext, QString());
    } else {
        status = read(kReadFind, range.from);
        if (status == isam::kNotFound) status = read(kReadNext, QString());
    }
    while (status == isam::kOk) {
        if (past() || !visit()) return isam::kOk;
        status = read(kReadNext, QString());
    }
    return status == isam::kNotFound ? isam::kOk : status;
}

template <class R, class V>
constexpr bool kVisitTakesId = std::is_invocable_v<V&, const R&, const QString&>;
template <class R, class V>
constexpr bool kVisitTakesKey = std::is_invocable_v<V&, const R&, const QString&, const QString&>;

template <class R, class V>
bool CallRecordVisit(V& visit, const R& record, const QString& id, const QString& key) {
    if constexpr (kVisitTakesKey<R, V>) {
        if constexpr (std::is_void_v<std::invoke_result_t<V&, const R&, const QString&, const QString&>>)
            return visit(record, id, key), true;
        else
            return visit(record, id, key);
    } else if constexpr (kVisitTakesId<R, V>) {
        if constexpr (std::is_void_v<std::invoke_result_t<V&, const R&, const QString&>>)
            return visit(record, id), true;
        else
            return visit(record, id);
    } else {
        if constexpr (std::is_void_v<std::invoke_result_t<V&, const R&>>)
            return visit(record), true;
        else
            return visit(record);
    }
}
}  // namespace detail

namespace detail {
// One record and one id for the whole scan: each record is decoded from the read's row over
// the one before (every field read set anew), and the id and key become texts only for a
// visit that takes them. `fields` null: every field.
// `also` only with `fields`.
template <class R, class Visit>
int ScanRange(int index, const KeyRange& range, const ReadFields<R>* fields, Visit& visit,
              std::int32_t handle, const AlsoInRange* also = nullptr) {
    const std::string lastFolded = FoldedKey(range.last);
    // A plain filter and a pointer to it rather than an optional, whose copy GCC takes for
    // uninitialised once the scan is inlined.
    const isam::KeyFilter filter = also ? FilterOf(also->index, also->range) : isam::KeyFilter{};
    const isam::KeyFilter* const keptTo = also ? &filter : nullptr;
    R record;
    QString id;
    QString key;
    bool past = false;  // the record read lies after the range
    const auto take = [&](const isam::Row& row) {
        past = !range.last.isEmpty() && PastLast(row.FoundKey(), range.last.size(), lastFolded);
        if (past) return;
        if constexpr (kVisitTakesId<R, Visit> || kVisitTakesKey<R, Visit>)
            records::AssignText(id, row.Id());
        if constexpr (kVisitTakesKey<R, Visit>) records::AssignText(key, row.FoundKey());
    };
    const auto read = [&](int op, const QString& at) {
        return core::detail::ReadInto(handle, index, op, at, fields ? &fields->numbers() : nullptr,
                                      keptTo, record, take);
    };
    return WalkRange(
        handle, index, range, read, [&] { return past; },
        [&] {
            return CallRecordVisit(visit, std::as_const(record), std::as_const(id),
                                   std::as_const(key));
        });
}
}  // namespace detail

template <class R, class Visit>
int ForEachInRange(int index, const KeyRange& range, Visit&& visit,
                   std::int32_t handle = SessionHandle<R>()) {
    return detail::ScanRange<R>(index, range, nullptr, visit, handle);
}
// The same reading only `fields` of each record.
template <class R, class Visit>
int ForEachInRange(int index, const KeyRange& range, const ReadFields<R>& fields, Visit&& visit,
                   std::int32_t handle = SessionHandle<R>()) {
    return detail::ScanRange<R>(index, range, &fields, visit, handle);
}

// The same keeping to the records that lie in `also`'s range as well.
template <class R, class Visit>
int ForEachInRange(int index, const KeyRange& range, const AlsoInRange& also,
                   const ReadFields<R>& fields, Visit&& visit, std::int32_t handle = SessionHandle<R>()) {
    return detail::ScanRange<R>(index, range, &fields, visit, handle, &also);
}

// Every record of the archive in the index's order.
template <class R, class Visit>
int ForEachInOrder(int index, Visit&& visit, std::int32_t handle = SessionHandle<R>()) {
    return ForEachInRange<R>(index, KeyRange{}, std::forward<Visit>(visit), handle);
}

}  // namespace core::store
