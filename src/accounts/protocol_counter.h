// The correction of the last purchase protocol number (counter "prot1", PROGRES) as one
// operation: the counter's text is kept as it stands inside the batch, and the value becomes
// the number typed.
#pragma once

#include <QString>
#include <cstdint>

namespace accounts {

// The counter of "pr" that holds the last purchase protocol number.
inline const QString kProtocolCounter = QStringLiteral("prot1");

// Writes `lastProtocol` into "prot1" in one batch on the counters; a failed read or write is
// reported by the status check once the batch is ended, and nothing is written. A number past
// the last protocol of five digits (core::LastValueOf) is refused in the purchase save's words
// ("IL NUMERO DI PROTOCOLLO NON PUO' SUPERARE LE 5 CIFRE") and nothing is written. True when
// stored.
bool ChangeLastProtocol(std::int32_t lastProtocol);

}  // namespace accounts
