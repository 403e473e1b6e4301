#include "core/store/register_read.h"

#include <cassert>

#include "core/archive_status.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"

namespace core::store::detail {

RegisterReadEnd ReadRegister(const RegisterRead& read, const LineVisit& visit) {
    const Archive archive = RegisterArchive(read.vatRegister);
    const OpenArchives open({archive});
    if (!open.opened()) return RegisterReadEnd::NotOpened;
    std::vector<Archive> snapshotted{archive};
    snapshotted.insert(snapshotted.end(), read.lookups.begin(), read.lookups.end());
    const ReadSnapshot snapshot(snapshotted);
    const KeyRange* period = read.period ? &*read.period : nullptr;
    assert(period == nullptr || read.fields != nullptr);
    const int status =
        ScanLines(read.vatRegister, read.order, read.range, read.fields, visit, period);
    if (read.readPosition)
        CheckStatus(status, kOpRead, RegisterNumber(read.vatRegister), *read.readPosition);
    return status == isam::kOk ? RegisterReadEnd::Read : RegisterReadEnd::Failed;
}

}  // namespace core::store::detail
