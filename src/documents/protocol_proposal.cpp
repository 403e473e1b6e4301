/*
 * Works out the next protocol from the counter without writing it, so two calls with no save
 * between them propose the same number.
 */
#include "documents/protocol_proposal.h"

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/records/company_year_records.h"
#include "core/store/finds.h"

namespace documents {

namespace {
constexpr int kProtocolReadPosition = 274;
const QString kProtocolCounter = QStringLiteral("prot1");
}  // namespace

ProtocolProposal ProposeProtocol() {
    const auto counter = core::store::FindId<core::CounterRecord>(kProtocolCounter);
    if (core::CheckStatus(counter.status, core::kOpRead, core::kArchiveCounters,
                          kProtocolReadPosition) != 0)
        return {};
    // Tested before adding one: a counter at 99998 still proposes 99999, while at 99999 the number
    // stays 0 and the flag tells this from a failed read.
    if (counter->counterValue >= core::LastValueOf(kProtocolCounter))
        return {.numberingFull = true};
    return {.number = counter->counterValue + 1};
}

QString ProtocolNumberingFullText() {
    return QStringLiteral(
        "Numerazione dei protocolli esaurita: nessun numero proposto. Si può ancora digitare "
        "un numero di protocollo libero (non ancora registrato).");
}

}  // namespace documents
