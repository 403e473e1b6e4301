// A read's row as isam::Row answers it: each field from its column, as VmxGet reads it.
#include "isam/row_read.h"

#include <sqlite3.h>

#include <limits>

#include "isam/archive.h"
#include "isam/value_codec.h"

namespace isam {

int Row::Column(int field) const {
    if (field < 1 || static_cast<std::size_t>(field) >= columns_->columnOf.size()) return -1;
    return columns_->columnOf[static_cast<std::size_t>(field)];
}

bool Row::Read(int field) const { return Column(field) >= 0; }

namespace {
std::string_view ColumnView(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return std::string_view("", 0);
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}
}  // namespace

std::string_view Row::Id() const { return ColumnView(stmt_, 1); }

std::string_view Row::Text(int field) const { return ColumnView(stmt_, Column(field)); }

double Row::Double(int field) const {
    const int column = Column(field);
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL
               ? std::numeric_limits<double>::quiet_NaN()
               : sqlite3_column_double(stmt_, column);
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
