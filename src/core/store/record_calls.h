// The record calls under the store's typed finds, scans and writes: one read or write of a
// record on an archive's handle, by index number and read operation, with its status. Only the
// store's own templates call them; everything else reads and writes through those (finds.h,
// range_scan.h). Each call keeps its status as the last archive status too (last_status.h)
// and returns it.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/archive_status.h"
#include "core/records/codec.h"
#include "core/store/archive.h"
#include "core/store/last_status.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"

namespace core {

// Read operations: 0 exact existence test, 1 find, 2 next, 4 previous.
enum ReadOperation : int { kReadExact = 0, kReadFind = 1, kReadNext = 2, kReadPrevious = 4 };
// Write modes: 0 store under the id (add or replace), 1 add only (status 2 when the id
// exists), 2 rewrite the record of the id.
enum WriteMode : int { kWriteStore = 0, kWriteAdd = 1, kWriteRewrite = 2 };

int DeleteRecord(std::int32_t handle, const QString& recordId);
int PositionBeforeFirst(std::int32_t handle, int field);  // VmxBOF

namespace detail {
int GetRaw(std::int32_t handle, int field, int op, const QString& key, isam::Record& record,
           QString* recordId, QString* secondKey);
// The write of a record of `archive`'s kind: a record that the check of a restored archive
// would refuse is not written - a value beyond the value table judged before the write
// (core::ValueRefusal), an id or an indexed text beyond its length refused by the library's
// write itself (worded by core::WriteRefusal); it answers isam::kBadRecord, the refusal kept
// beside the status (store::RefusedValue) for the status check to show.
int PutRaw(std::int32_t handle, std::optional<store::Archive> archive, const QString& recordId,
           const isam::Record& record, int mode);
// VmxCount; the status is kept as the last archive status.
int CountRaw(std::int32_t handle, const isam::KeyFilter& range, std::int64_t limit,
             std::int64_t& count);

// VmxReadRow: the record found handed to `reader`; the status is kept as the last archive
// status.
int ReadRow(std::int32_t handle, int field, int op, const QString& key,
            const std::vector<int>* fields, const isam::KeyFilter* filter, isam::RowReader& reader);

// Reads the record found straight into `record` (records::DecodeRowOver: the fields read set
// over what they held; `fields` null: every field), then calls `also(row)` while the row
// lives, for what else the caller takes of it (its id, its found key). kOk, the read's status,
// or kBadRecord (kept as the last status) when the archive's fields are not the record's, the
// record then being partly set and `also` not called.
template <class R, class Also>
int ReadInto(std::int32_t handle, int field, int op, const QString& key,
             const std::vector<int>* fields, const isam::KeyFilter* filter, R& record,
             Also&& also) {
    struct Reader final : isam::RowReader {
        Reader(R& r, Also& a) : record(r), also(a) {}
        int Take(const isam::Row& row) override {
            const int status = records::DecodeRowOver(row, record);
            if (status == isam::kBadArchive) return status;  // the read's own failure
            fits = status == isam::kOk;
            if (fits) also(row);
            return isam::kOk;
        }
        R& record;
        Also& also;
        bool fits = true;
    } reader(record, also);
    const int status = ReadRow(handle, field, op, key, fields, filter, reader);
    if (status != isam::kOk || reader.fits) return status;
    store::KeepLastStatus(isam::kBadRecord);
    return isam::kBadRecord;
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
        store::KeepLastStatus(isam::kBadRecord);
        return isam::kBadRecord;
    }
    return status;
}

// A record of an archive the program keeps (its kArchive) is judged before it is written; a
// record type of no archive of the program (a test's own archive) is written as it is.
template <class R>
int WriteRecord(std::int32_t handle, const QString& recordId, const R& record, int mode) {
    std::optional<store::Archive> archive;
    if constexpr (requires { R::kArchive; }) archive = R::kArchive;
    return detail::PutRaw(handle, archive, recordId, records::Encode(record), mode);
}

namespace store::testing {

// Tests: while one lives, the store writes records without judging their values against the
// value table (core::ValueRefusal), so that a test plants what another program or a hand edit
// of the shared folder could leave there - a record the program's own saves never write - for
// the tests of what the program's reads, reports and restore make of it. The library's write
// then takes an indexed text longer than its index too (isam::testing::TextsBeyondIndexes);
// an id beyond its length it refuses all the same.
class UnjudgedWrites {
public:
    UnjudgedWrites();
    ~UnjudgedWrites();
    UnjudgedWrites(const UnjudgedWrites&) = delete;
    UnjudgedWrites& operator=(const UnjudgedWrites&) = delete;

private:
    isam::testing::TextsBeyondIndexes texts_;
};

}  // namespace store::testing

}  // namespace core
