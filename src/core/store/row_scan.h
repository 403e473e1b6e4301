// A scan over an index between two keys that hands each record's row to the caller as the
// read found it instead of decoding it into a record: for a report that sums a few fields of
// many records and keeps none of their texts. The same range, order, end and statuses as
// ForEachInRange with `fields` (range_scan.h):
//   take(row)   runs inside the read (the library's lock held, the statement on the record: it
//               reads nothing else) and copies what it wants of the row, a RecordRow<R> that
//               names its fields by R's members: a text as a view of its UTF-8 bytes
//               (records::AssignText makes a kept QString of it), a number as stored;
//   visit()     runs after the read, free to read other archives; it answers nothing, or false
//               to stop the scan.
// Whether the fields read fit R's members is the archive's layout's, the same for every row,
// unless one of them is an array (whose stored text must parse): the first row is decoded
// into a record, as a record scan decodes it, and so is every row when an array is read. A
// row that does not fit ends the scan with its status (kBadRecord, or kBadArchive for an
// array whose text does not parse), as it ends a record scan.
//
//   double total = 0, amount = 0;
//   store::ForEachRowInRange<SalesVatRowRecord>(SalesVatRowRecord::kRegisterKeyIndex, month,
//       fields, [&](const store::RecordRow<SalesVatRowRecord>& row) {
//           amount = row.Double(&SalesVatRowRecord::taxableAmount);
//       }, [&] { total += amount; });
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/store/range_scan.h"
#include "core/store/record_calls.h"
#include "core/store/scan_reads.h"

namespace core::store {

namespace detail {
// R's field numbers by the place of each member in R, found once per record type, so that a
// row's field is named by its member at the cost of an array's look-up.
template <class R>
class MemberNumbers {
public:
    static const MemberNumbers& Of() {
        static const MemberNumbers numbers;
        return numbers;
    }
    template <class T>
    int operator()(T R::*member) const {
        return numbers_[Offset(&(sample_.*member))];
    }

private:
    MemberNumbers() {
        int position = 0;
        std::apply([&](const auto&... field) { ((numbers_[Offset(&field)] = ++position), ...); },
                   R::Tie(sample_));
    }
    std::size_t Offset(const void* field) const {
        return static_cast<std::size_t>(static_cast<const char*>(field) -
                                        reinterpret_cast<const char*>(&sample_));
    }

    R sample_{};
    std::array<std::uint8_t, sizeof(R)> numbers_{};
};
}  // namespace detail

// A record's row as a row scan's read found it, read by R's members. What it answers lives
// until the take returns; a member the read did not name reads as empty (a text) or NaN.
template <class R>
class RecordRow {
public:
    explicit RecordRow(const isam::Row& row)
        : row_(row), numbers_(detail::MemberNumbers<R>::Of()) {}

    // A text member as a view of its stored UTF-8 bytes.
    std::string_view Text(QString R::*member) const { return row_.Text(numbers_(member)); }
    double Double(double R::*member) const { return row_.Double(numbers_(member)); }
    // The record's id (when the scan reads ids), and the found value of the index it follows.
    std::string_view Id() const { return row_.Id(); }
    std::string_view FoundKey() const { return row_.FoundKey(); }
    // How many characters of the member the archive's index on it keeps (0: not an index).
    int IndexLength(QString R::*member) const { return row_.Spec(numbers_(member)).indexLength; }
    // The fields read, set in `record` over what they held (records::DecodeRowOver); kOk, or
    // the status of a row that does not fit.
    int DecodeOver(R& record) const { return records::DecodeRowOver(row_, record); }

private:
    const isam::Row& row_;
    const detail::MemberNumbers<R>& numbers_;
};

namespace detail {
// Whether a read reads a field that the layout makes an array.
inline bool ReadsAnArray(const isam::Row& row) {
    for (int field = 1; static_cast<std::size_t>(field) <= row.FieldCount(); ++field) {
        if (row.Read(field) && row.Spec(field).arrayLength > 0) return true;
    }
    return false;
}
}  // namespace detail

namespace detail {
// PastLast for a last key of plain ASCII, one byte a character (a month, a day, a code), in
// folded form: a key is told by its first byte that differs from the last key's once folded
// (folding lowers A-Z and keeps every other ASCII byte), or is inside when none does, without
// a fold of its head. A key with another character before that byte is told by PastLast.
inline bool PastPlainLast(std::string_view key, const std::string& lastFolded) {
    const std::size_t common = std::min(key.size(), lastFolded.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto byte = static_cast<unsigned char>(key[i]);
        if (byte >= 0x80)
            return PastLast(key, static_cast<qsizetype>(lastFolded.size()), lastFolded);
        const auto folded =
            byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
        const auto last = static_cast<unsigned char>(lastFolded[i]);
        if (folded != last) return folded > last;
    }
    return false;  // it begins with the last key, or is a head of it
}

// Hands `take` the library's row (isam::Row), as the store's own reads take it
// (register_rows.cpp); the calls below hand it on named (RecordRow). `also` null: no other index's
// range. `ids` false: `take` never asks a row for its record's id (isam::Row::Id), which the reads
// then leave out.
template <class R, class Take, class Visit>
int ScanRows(int index, const KeyRange& range, const ReadFields<R>& fields, Take& take,
             Visit& visit, std::int32_t handle, const AlsoInRange* also, bool ids = true) {
    const std::string lastFolded = FoldedKey(range.last);
    // A last key of plain ASCII, one byte a character (a month, a day, a code).
    const bool plainLast = static_cast<qsizetype>(lastFolded.size()) == range.last.size() &&
                           std::all_of(lastFolded.begin(), lastFolded.end(), [](char byte) {
                               return static_cast<unsigned char>(byte) < 0x80;
                           });
    const auto isPast = [&](std::string_view key) {
        return plainLast ? PastPlainLast(key, lastFolded)
                         : PastLast(key, range.last.size(), lastFolded);
    };
    // A plain filter and a pointer to it, as ScanRange keeps it (range_scan.h).
    const isam::KeyFilter filter = also ? FilterOf(also->index, also->range) : isam::KeyFilter{};
    const isam::KeyFilter* const keptTo = also ? &filter : nullptr;
    // Kept to a filter, the reads stop at the range's end themselves: SQLite hands on only
    // the records within the filter, and would otherwise test every record after the range.
    const std::string last = also ? range.last.toStdString() : std::string();
    bool past = false;     // the record read lies after the range
    bool checked = false;  // the rows fit R without a decode of each
    bool fits = true;
    const auto onRow = [&](const isam::Row& row) -> int {
        if (!checked) {
            R record;
            const int status = records::DecodeRowOver(row, record);
            if (status == isam::kBadArchive) return status;  // the read's own failure
            fits = status == isam::kOk;
            if (!fits) return isam::kOk;
            checked = !ReadsAnArray(row);
        }
        past = !range.last.isEmpty() && isPast(row.FoundKey());
        if (!past) take(row);
        return isam::kOk;
    };
    struct Reader final : isam::RowReader {
        explicit Reader(decltype(onRow)& f) : call(f) {}
        int Take(const isam::Row& row) override { return call(row); }
        decltype(onRow)& call;
    } reader(onRow);
    core::detail::ScanReads reads(handle, index, &fields.numbers(), keptTo, ids,
                                  last.empty() ? nullptr : &last);
    const auto read = [&](int op, const QString& at) -> int {
        const int status = op == kReadNext ? reads.Next(reader) : reads.Read(op, at, reader);
        if (status != isam::kOk || fits) return status;
        KeepLastStatus(isam::kBadRecord);
        return isam::kBadRecord;
    };
    return WalkRange(
        handle, index, range, read, [&] { return past; },
        [&] {
            if constexpr (std::is_void_v<std::invoke_result_t<Visit&>>) {
                visit();
                return true;
            } else {
                return static_cast<bool>(visit());
            }
        });
}
}  // namespace detail

// Whether a row scan's take asks its rows for their record's id (RecordRow::Id): a scan whose
// take never does has its reads leave the id out.
enum class RowIds { Read, LeftOut };

template <class R, class Take, class Visit>
int ForEachRowInRange(int index, const KeyRange& range, const ReadFields<R>& fields, Take&& take,
                      Visit&& visit, std::int32_t handle = SessionHandle<R>(),
                      RowIds ids = RowIds::Read) {
    auto named = [&take](const isam::Row& row) { take(RecordRow<R>(row)); };
    return detail::ScanRows(index, range, fields, named, visit, handle, nullptr,
                            ids == RowIds::Read);
}
// The same keeping to the records that lie in `also`'s range as well (as ForEachInRange does).
template <class R, class Take, class Visit>
int ForEachRowInRange(int index, const KeyRange& range, const AlsoInRange& also,
                      const ReadFields<R>& fields, Take&& take, Visit&& visit,
                      std::int32_t handle = SessionHandle<R>()) {
    auto named = [&take](const isam::Row& row) { take(RecordRow<R>(row)); };
    return detail::ScanRows(index, range, fields, named, visit, handle, &also);
}

}  // namespace core::store
