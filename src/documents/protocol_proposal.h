// The protocol that the purchase invoice's protocol field proposes when it is entered: the
// counter "prot1" plus one. The proposal reserves nothing; the save registers the protocol
// typed and raises "prot1" to it when that is larger.
#pragma once

#include <cstdint>

namespace documents {

// Reads "prot1" (status check 5, 4, 274) and answers its value plus one. A read that fails is
// reported and proposes nothing (0); so does a counter at the last protocol of five digits
// (core::LastValueOf), which is refused in the save's own words ("IL NUMERO DI PROTOCOLLO NON
// PUO' SUPERARE LE 5 CIFRE", core::SeriesFullText): the next number would not fit the field.
std::int32_t ProposeProtocol();

}  // namespace documents
