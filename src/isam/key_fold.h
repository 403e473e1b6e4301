// Index keys: the key an index keeps (and a find compares) for a text, the counting of UTF-8
// characters, and the rule of a text within its index (isam::FieldBeyondIndex, isam.h). The store makes its find keys with IndexKey (core/store/find_key.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace isam {

// The first `count` characters of a UTF-8 text (a byte that is not valid UTF-8 counts as one
// character), folded as FoldKey does: the key kept in an index column.
std::string IndexKey(const std::string& text, int count);
// IndexKey appended to `out`.
void AppendIndexKey(std::string_view text, int count, std::string& out);

namespace detail {

// Number of characters of a UTF-8 text, counted as IndexKey counts them.
std::size_t CharCount(std::string_view text);

// Whether a text has at most `length` characters (CharCount): an id within its archive's id
// length, an indexed text within its index (isam::FieldBeyondIndex) - the one rule of the
// library's writes and of its check of an archive.
bool WithinLength(std::string_view text, int length);

}  // namespace detail

}  // namespace isam
