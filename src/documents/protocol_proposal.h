// The protocol that the purchase invoice's protocol field proposes when it is entered: the
// counter "prot1" plus one. The proposal reserves nothing; the save registers the protocol
// typed and raises "prot1" to it when that is larger.
#pragma once

#include <QString>
#include <cstdint>

namespace documents {

struct ProtocolProposal {
    std::int32_t number = 0;     // the protocol proposed; 0 for none
    bool numberingFull = false;  // "prot1" stands at its last protocol of five digits
};

// Reads "prot1" (status check 5, 4, 274) and answers its value plus one. A read that fails is
// reported and proposes nothing; so does a counter at the last protocol of five digits
// (core::LastValueOf), where the next number would not fit the field: numberingFull, which the
// field tells in ProtocolNumberingFullText's words. A protocol below it that no invoice holds
// may still be typed and registered.
ProtocolProposal ProposeProtocol();

// "Numerazione dei protocolli esaurita: ...": the numbering full, and that a free protocol may
// still be typed.
QString ProtocolNumberingFullText();

}  // namespace documents
