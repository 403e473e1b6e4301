// The store of the reminder letter's text in the parameters record "1" of "param": its twelve
// body lines (reminderLetterLines 1 to 12) and the blank lines at its top
// (reminderLetterSkipLines). One batch on "param": the record is read, only those fields
// change, it is written and committed; then it is read back into the session's parameters,
// so the rest of the program sees it. Every other field keeps the value read in the batch, also
// one saved meanwhile by another window or workstation. A failure leaves the record as it
// was and is reported once the batch has ended.
#pragma once

#include <QString>
#include <array>

namespace party_prints {

// True when the text was stored.
[[nodiscard]] bool StoreLetterText(const std::array<QString, 12>& body, int skipLines);

}  // namespace party_prints
