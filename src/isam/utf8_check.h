// The strict UTF-8 test every stored text of an archive from outside passes (stored_records.h).
#pragma once

#include <string_view>

namespace isam::detail {

// True when the bytes are well-formed UTF-8: no stray or missing continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool ValidUtf8(std::string_view text);

}  // namespace isam::detail
