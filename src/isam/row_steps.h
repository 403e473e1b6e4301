// The reads of one scan handed to a reader as rows (isam/row_read.h), for a caller that reads
// many records of an index in a row: the field, the fields read and the filter are checked and
// their statements looked up at the scan's first next read, and used again by the next reads
// while the archive's statements stay where they are (not moved to a batch's connection, or
// back). Every read is otherwise VmxReadRow's, with the same statuses, position and steps: a
// read still takes the library's lock and finds its handle (a handle closed meanwhile answers
// kBadHandle), and a scan still seeks its place again after a write, a lock, a batch, a long
// hold or an idle spell (isam/scan_keeper.h).
//
//   isam::RowSteps steps(handle, 13, &fields, nullptr);  // field 13's order, `fields` kept
//   int status = steps.Read(0, key, reader);             // a find
//   while (status == isam::kOk) status = steps.Read(2, {}, reader);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "isam/row_read.h"

namespace isam {

class RowSteps {
public:
    // `fields` and `filter` (either may be null, as VmxReadRow takes them) outlive the steps.
    // `ids` false, with `fields`: the reader never asks for a record's id (Row::Id), which the
    // reads then leave out, a column less for SQLite to read (in another order than the id's).
    // `last` (null: none), kept to a filter: the last key of the scan's own range, every key
    // that begins with it inside (as KeyFilter::high). The next reads then stop at the first
    // key past it instead of passing over every record beyond that the filter tests, and
    // leave the read position where the reads without it leave it: a read after the scan
    // finds what it finds today, passing over them only then.
    RowSteps(std::int32_t handle, int field, const std::vector<int>* fields,
             const KeyFilter* filter, bool ids = true, const std::string* last = nullptr);
    ~RowSteps();
    RowSteps(const RowSteps&) = delete;
    RowSteps& operator=(const RowSteps&) = delete;

    // VmxReadRow(handle, field, op, key, fields, filter, reader).
    int Read(int op, const std::string& key, RowReader& reader);

private:
    struct Kept;

    std::int32_t handle_;
    int field_;
    const std::vector<int>* fields_;
    const KeyFilter* filter_;
    bool ids_;
    const std::string* last_;
    std::unique_ptr<Kept> kept_;  // the archive and what a next read resolved to
};

}  // namespace isam
