// How the fields of a record are checked, bound to SQLite statements and read back.
//
// Column types: text -> TEXT, double -> REAL, 16/32-bit -> INTEGER. An array field is one
// TEXT column holding a JSON array ("[1.5,2]", "[\"a\",\"b\"]"), readable with the sqlite3
// shell and its JSON functions. Doubles are written with the shortest text that reads back
// to the same value; NaN and infinities as NaN, Infinity, -Infinity. A NULL read back gives
// an empty text, NaN or zero. Negative zero in a scalar column comes back as zero (SQLite
// stores integral reals as integers).
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "isam/isam.h"

namespace isam::detail {

// The SQL type of a field's column.
const char* ColumnType(const FieldSpec& field);

// True when the value has the field's type (and, for an array, its length).
bool Matches(const FieldSpec& field, const Value& value);

// Binds a value that Matches its field as parameter `index`. `scratch` keeps encoded arrays
// alive until the statement has run.
int BindValue(sqlite3_stmt* stmt, int index, const Value& value, std::string& scratch);

// The empty value of a field: "", 0, or an array of its length of empty elements.
Value EmptyValue(const FieldSpec& field);

// Reads column `column` as a value of the field; false when an array column does not parse.
bool ReadValue(sqlite3_stmt* stmt, int column, const FieldSpec& field, Value& value);

// True when the column holds a value as BindValue writes one for the field: a text for a text
// field, a real (or NULL, which NaN becomes) for a double, an integer within the type's range,
// a JSON array of exactly the field's number of elements of its type.
bool StoredAsWritten(sqlite3_stmt* stmt, int column, const FieldSpec& field);

// The column's text (statement.h's ColumnText) into `text`.
void AssignColumnText(sqlite3_stmt* stmt, int column, std::string& text);

}  // namespace isam::detail
