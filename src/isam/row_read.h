// Reads that hand the record found to a reader as it stands in the read's row, instead of
// filling a field list: the reader takes the columns it wants straight from the row (a text
// as a view of its UTF-8 bytes, a number as it is stored), while the call runs. A scan that
// decodes each record into its own struct so copies no text twice and makes no list.
//
//   class Sum final : public isam::RowReader {
//       int Take(const isam::Row& row) override { total += row.Double(5); return isam::kOk; }
//   };
//   Sum sum;
//   VmxReadRow(handle, 13, 2, key, &fields, nullptr, sum);  // the next record in field 13's order
//
// The row lives only inside RowReader::Take: the library's lock is held and the statement
// stands on the record. What a row answers is what VmxGet answers for the same record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "isam/isam.h"

struct sqlite3_stmt;

namespace isam {

namespace detail {
// The fields a read's statements read, as its rows find them.
struct RowColumns {
    std::vector<int> fields;    // in column order, after seq and id
    std::vector<int> columnOf;  // by field number (0: unused): its column, or -1 when not read
    bool whole = true;          // every field of the record
};
}  // namespace detail

// One record as a read found it.
class Row {
public:
    Row(sqlite3_stmt* stmt, const std::vector<FieldSpec>& specs, const detail::RowColumns& columns,
        int field)
        : stmt_(stmt), specs_(&specs), columns_(&columns), field_(field) {}

    std::string_view Id() const;
    // The found value of the field read in: its whole text, or the id for field 0. Read from
    // the row once: a scan tests it against its range's end, and the reader that takes the
    // field as well is handed the same text.
    std::string_view FoundKey() const;

    // The archive's number of fields, and field n's spec (1..FieldCount()).
    std::size_t FieldCount() const { return specs_->size(); }
    const FieldSpec& Spec(int field) const {
        return (*specs_)[static_cast<std::size_t>(field) - 1];
    }
    // Whether the read read the field (every field of a read of all of them; the fields named
    // and the field read in, of a read of some).
    bool Read(int field) const { return Column(field) >= 0; }

    // A field the read read, by its spec's type (not an array): a text ("" for none), a double
    // (NaN for none), a 16-bit or a 32-bit integer.
    std::string_view Text(int field) const;
    double Double(int field) const;
    std::int16_t Int16(int field) const;
    std::int32_t Int32(int field) const;
    // Any field the read read, as a field list holds it (an array parsed); false when an
    // array's stored text does not parse.
    bool ValueOf(int field, Value& value) const;

    // The fields the read reads (the library's own).
    const detail::RowColumns& columns() const { return *columns_; }

private:
    int Column(int field) const {
        const std::vector<int>& columnOf = columns_->columnOf;
        return field >= 1 && static_cast<std::size_t>(field) < columnOf.size()
                   ? columnOf[static_cast<std::size_t>(field)]
                   : -1;
    }

    sqlite3_stmt* stmt_;
    const std::vector<FieldSpec>* specs_;
    const detail::RowColumns* columns_;
    int field_;
    mutable std::string_view foundKey_;
    mutable bool foundKeyRead_ = false;
};

class RowReader {
public:
    // Takes the record: kOk, or the status the read answers instead (kBadArchive for a value
    // that does not parse), the read position moving as on a failed read of VmxGet.
    virtual int Take(const Row& row) = 0;

protected:
    ~RowReader() = default;
};

}  // namespace isam

// VmxGetFields (`fields` null: VmxGet) handing the record found to `reader` instead of filling
// a record, an id and a found key: the same finds, steps, position and statuses; `reader` is
// called once, on kOk, and its answer is the call's. `key` is left as passed.
int VmxReadRow(std::int32_t handle, int field, int op, const std::string& key,
               const std::vector<int>* fields, const isam::KeyFilter* filter,
               isam::RowReader& reader);
