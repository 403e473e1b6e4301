#include "accounts/protocol_counter.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/save_scope.h"

namespace accounts {

// Status-check positions: the read of "prot1" before the write, and the write (and commit).
constexpr int kProtocolRereadPosition = 1335;
constexpr int kProtocolWritePosition = 1336;

bool ChangeLastProtocol(std::int32_t lastProtocol) {
    core::SaveScope save({}, {core::gCounterFile}, core::kArchiveCounters, kProtocolWritePosition);
    if (!save.started()) return false;
    core::CounterRecord counter;
    int status = core::ReadRecord(core::gCounterFile, 0, core::kReadFind, kProtocolCounter, counter);
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpRead, core::kArchiveCounters, kProtocolRereadPosition);
        return false;
    }
    counter.counterValue = lastProtocol;
    status = core::WriteRecord(core::gCounterFile, kProtocolCounter, counter, core::kWriteStore);
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpWrite, core::kArchiveCounters, kProtocolWritePosition);
        return false;
    }
    return save.Commit(core::kArchiveCounters, kProtocolWritePosition) == isam::kOk;
}

}  // namespace accounts
