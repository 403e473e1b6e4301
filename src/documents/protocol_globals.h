// The protocol of the purchase windows: one set for all of them. The protocol field sets the
// three when it is entered (the proposal, "prot1" plus one); the save registers the protocol
// typed and raises "prot1" to it when that is larger.
#pragma once

#include <QString>
#include <cstdint>

namespace documents {

extern QString gProtocolCounterKey;    // "prot1"
extern std::int32_t gLastProtocol;     // "prot1" when the protocol field was last entered
extern std::int32_t gProtocolNumber;   // the protocol proposed, then the one registered

// Reads "prot1" (status check 5, 4, 274) into the globals and answers the proposal; a read
// that fails is reported and proposes nothing (0).
std::int32_t ProposeProtocol();

}  // namespace documents
