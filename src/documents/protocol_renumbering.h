// Frees a protocol of the purchase VAT register by moving every line whose protocol is
// that number or higher up by one (field 2, and the register order key of field 14 with it),
// so that a document can be registered under the number that became free. "prot1" is left
// alone.
//
// The renumbering runs under the lock of the counter "iv" (the one every registration takes),
// in one batch over "ia": every line moves, or none. A line holding 99999, which has no
// five-digit successor, refuses the whole renumbering.
#pragma once

namespace documents {

// The highest protocol: five digits.
inline constexpr int kTopProtocol = 99999;

enum class RenumberOutcome { Renumbered, NotRegistered, TopProtocolTaken, NotSaved, Failed };

// Moves the lines of protocol `protocol` (1 to 99999) and above up by one. The refusals'
// messages are the caller's; a failure is reported when the lock and the batch are let go.
RenumberOutcome RenumberProtocols(int protocol);

}  // namespace documents
