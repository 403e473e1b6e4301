// The values of a record's fields held against the program's rules (isam.h: ContentRules),
// and the strict UTF-8 test every stored text passes, for the check of an archive that comes
// from outside (stored_records.h).
#pragma once

#include <sqlite3.h>

#include <string_view>
#include <vector>

#include "isam/isam.h"

namespace isam::detail {

// True when the bytes are well-formed UTF-8: no stray or missing continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool ValidUtf8(std::string_view text);

// The rules for each field of a layout, looked up once per check.
class FieldRules {
public:
    FieldRules(const ContentRules* rules, const std::vector<FieldSpec>& fields);
    // None when column `column`, holding field `field` (from 1) as StoredAsWritten found it,
    // keeps the rules (every text valid UTF-8 in any case, the rest only with rules), else the
    // rule it breaks.
    ContentFault Breaks(sqlite3_stmt* stmt, int column, int field) const;

private:
    const ContentRules* rules_;
    const std::vector<FieldSpec>& fields_;
    std::vector<TextForm> forms_;
};

}  // namespace isam::detail
