/*
 * Replaces the value of counter "prot1" in one batch and answers whether it was stored. The upper
 * limit is checked before the batch starts, so a refused number never opens one. Inside it the
 * record is found, changed and stored, and the answer is true only when Commit succeeds too.
 */
#include "accounts/protocol_counter.h"

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/records/company_year_records.h"
#include "core/reporter.h"
#include "core/save_scope.h"
#include "core/store/finds.h"

namespace accounts {

// Status-check positions: the read of "prot1" before the write, and the write (and commit).
constexpr int kProtocolRereadPosition = 1335;
constexpr int kProtocolWritePosition = 1336;

bool ChangeLastProtocol(std::int32_t lastProtocol) {
    namespace store = core::store;
    if (lastProtocol > core::LastValueOf(kProtocolCounter)) {
        core::Refuse(core::SeriesFullText(kProtocolCounter));
        return false;
    }
    core::SaveScope save({}, {store::Archive::Counters}, store::Archive::Counters,
                         kProtocolWritePosition);
    if (!save.started()) return false;
    const auto found = store::FindId<core::CounterRecord>(kProtocolCounter);
    if (!found) {
        core::CheckStatus(found.status, core::kOpRead, core::kArchiveCounters,
                          kProtocolRereadPosition);
        return false;
    }
    // Works on a copy of the record found in this batch, so the fields other than the value are
    // written back as they stand.
    core::CounterRecord counter = *found;
    counter.counterValue = lastProtocol;
    if (const int status = store::Store(kProtocolCounter, counter); status != isam::kOk) {
        core::CheckStatus(status, core::kOpWrite, core::kArchiveCounters, kProtocolWritePosition);
        return false;
    }
    return save.Commit(core::kArchiveCounters, kProtocolWritePosition) == isam::kOk;
}

}  // namespace accounts
