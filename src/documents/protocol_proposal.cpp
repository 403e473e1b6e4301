#include "documents/protocol_proposal.h"

#include "core/archive_access.h"
#include "core/archives.h"

namespace documents {

namespace {
constexpr int kProtocolReadPosition = 274;
}  // namespace

std::int32_t ProposeProtocol() {
    const int status = core::ReadRecord(core::gCounterFile, 0, core::kReadFind,
                                        QStringLiteral("prot1"), core::gCounterReadBuffer);
    core::CheckIsamStatus(core::kOpRead, core::kArchiveCounters, kProtocolReadPosition);
    if (status != 0) return 0;
    return core::gCounterReadBuffer.counterValue + 1;
}

}  // namespace documents
