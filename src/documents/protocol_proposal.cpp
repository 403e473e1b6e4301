#include "documents/protocol_proposal.h"

#include "core/archive_status.h"
#include "core/records/company_year_records.h"
#include "core/store/finds.h"

namespace documents {

namespace {
constexpr int kProtocolReadPosition = 274;
}  // namespace

std::int32_t ProposeProtocol() {
    const auto counter = core::store::FindId<core::CounterRecord>(QStringLiteral("prot1"));
    if (core::CheckStatus(counter.status, core::kOpRead, core::kArchiveCounters,
                          kProtocolReadPosition) != 0)
        return 0;
    return counter->counterValue + 1;
}

}  // namespace documents
