// A read's row as isam::Row answers it: each field from its column, as VmxGet reads it. The
// library's connections are used by one thread at a time under its lock, so a column's value
// is read through sqlite3_column_value as through the column calls, with one call to the
// statement for a text and its size.
#include "isam/row_read.h"

#include <sqlite3.h>

#include <limits>

#include "isam/statement.h"
#include "isam/value_codec.h"

namespace isam {

std::string_view Row::Id() const { return detail::ColumnText(stmt_, 1); }

std::string_view Row::FoundKey() const {
    if (!foundKeyRead_) {
        foundKey_ = detail::ColumnText(stmt_, field_ == 0 ? 1 : Column(field_));
        foundKeyRead_ = true;
    }
    return foundKey_;
}

std::string_view Row::Text(int field) const {
    return field != 0 && field == field_ ? FoundKey() : detail::ColumnText(stmt_, Column(field));
}

double Row::Double(int field) const {
    sqlite3_value* value = sqlite3_column_value(stmt_, Column(field));
    return sqlite3_value_type(value) == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                     : sqlite3_value_double(value);
}

std::int16_t Row::Int16(int field) const {
    return static_cast<std::int16_t>(sqlite3_column_int(stmt_, Column(field)));
}

std::int32_t Row::Int32(int field) const {
    return static_cast<std::int32_t>(sqlite3_column_int64(stmt_, Column(field)));
}

bool Row::ValueOf(int field, Value& value) const {
    return detail::ReadValue(stmt_, Column(field), Spec(field), value);
}

}  // namespace isam
