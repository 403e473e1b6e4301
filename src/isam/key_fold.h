// Index keys: UTF-8 character counting and the case folding of indexed fields.
#pragma once

#include <cstddef>
#include <string>

namespace isam::detail {

// The first `count` characters of a UTF-8 text (a byte that is not valid UTF-8 counts as one
// character), folded as FoldKey does: the key kept in an index column.
std::string IndexKey(const std::string& text, int count);

// Number of characters of a UTF-8 text, counted as IndexKey counts them.
std::size_t CharCount(const std::string& text);

}  // namespace isam::detail
