/*
 * Reads the protocol counter and leaves the key, the value read and the number proposed in globals
 * shared by the purchase windows.
 */
#include "documents/protocol_globals.h"

#include "core/archive_access.h"
#include "core/archives.h"

namespace documents {

QString gProtocolCounterKey;
std::int32_t gLastProtocol = 0;
std::int32_t gProtocolNumber = 0;

namespace {
constexpr int kProtocolReadPosition = 274;
}  // namespace

std::int32_t ProposeProtocol() {
    gProtocolCounterKey = QStringLiteral("prot1");
    const int status = core::ReadRecord(core::gCounterFile, 0, core::kReadFind,
                                        gProtocolCounterKey, core::gCounterReadBuffer);
    core::CheckIsamStatus(core::kOpRead, core::kArchiveCounters, kProtocolReadPosition);
    // Only the proposal is reset: gLastProtocol keeps the value of the last read that succeeded.
    if (status != 0) return gProtocolNumber = 0;
    gLastProtocol = core::gCounterReadBuffer.counterValue;
    gProtocolNumber = gLastProtocol + 1;
    return gProtocolNumber;
}

}  // namespace documents
