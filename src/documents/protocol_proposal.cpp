#include "documents/protocol_proposal.h"

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/records/company_year_records.h"
#include "core/reporter.h"
#include "core/store/finds.h"

namespace documents {

namespace {
constexpr int kProtocolReadPosition = 274;
const QString kProtocolCounter = QStringLiteral("prot1");
}  // namespace

std::int32_t ProposeProtocol() {
    const auto counter = core::store::FindId<core::CounterRecord>(kProtocolCounter);
    if (core::CheckStatus(counter.status, core::kOpRead, core::kArchiveCounters,
                          kProtocolReadPosition) != 0)
        return 0;
    if (counter->counterValue >= core::LastValueOf(kProtocolCounter)) {
        core::Refuse(core::SeriesFullText(kProtocolCounter));
        return 0;
    }
    return counter->counterValue + 1;
}

}  // namespace documents
