// Index keys: UTF-8 character counting and the case folding of indexed fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace isam::detail {

// The first `count` characters of a UTF-8 text (a byte that is not valid UTF-8 counts as one
// character), folded as FoldKey does: the key kept in an index column.
std::string IndexKey(const std::string& text, int count);
// IndexKey appended to `out`.
void AppendIndexKey(std::string_view text, int count, std::string& out);

// Number of characters of a UTF-8 text, counted as IndexKey counts them.
std::size_t CharCount(std::string_view text);

}  // namespace isam::detail
