#include "core/store/register_read.h"

#include <cassert>
#include <cstdint>
#include <optional>

#include "core/archive_status.h"
#include "core/store/lines_reach.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "isam/isam.h"
#include "platform/kept_room.h"

namespace core::store::detail {

namespace {

// Whether the read's period is the shorter read (false when a count fails: the read then goes
// its own way and meets the failure itself), with the most lines the read can give as the
// counts showed it in `atMost` (-1 when no count did): it keeps to the lines of both the range
// and the period, so either count bounds them. Each range is looked at only as far as
// the answer needs, passing over keys rather than counting them where a bound will do. A range
// of few lines (an account with few in the register) is counted first, whole, and the period
// passed over no further than that count: the period is taken when it holds fewer lines.
// Otherwise the period is counted whole and the range passed over no further than half that
// count: the period is taken unless the range holds fewer than half its lines. Its read is then
// at worst twice the lines of the range's (and already in date order), for half the keys an
// exact answer passes.
bool ShorterByDate(const RegisterRead& read, std::int64_t& atMost) {
    constexpr std::int64_t kFewLines = 1024;
    atMost = -1;
    std::int64_t inRange = 0;
    bool reaches = false;
    if (CountLines(read.vatRegister, read.order, read.range, kFewLines, inRange) != isam::kOk)
        return false;
    if (inRange < kFewLines) {
        atMost = inRange;
        return LinesReach(read.vatRegister, LineOrder::Date, *read.period, inRange, reaches) ==
                   isam::kOk &&
               !reaches;
    }
    std::int64_t inPeriod = 0;
    if (CountLines(read.vatRegister, LineOrder::Date, *read.period, -1, inPeriod) != isam::kOk)
        return false;
    atMost = inPeriod;
    const std::int64_t half = (inPeriod + 1) / 2;
    if (half <= inRange) return true;  // the range holds that many already
    if (LinesReach(read.vatRegister, read.order, read.range, half, reaches) != isam::kOk)
        return false;
    if (!reaches) atMost = half;  // the range holds fewer
    return reaches;
}

}  // namespace

RegisterReadEnd ReadRegisterWith(const RegisterRead& read, const RegisterScan& scan) {
    const Archive archive = RegisterArchive(read.vatRegister);
    const OpenArchives open({archive});
    if (!open.opened()) return RegisterReadEnd::NotOpened;
    if (read.wholeRegister) {
        isam::ReleaseKeptPages();
        platform::ReleaseKeptRoom();
    }
    std::vector<Archive> snapshotted{archive};
    snapshotted.insert(snapshotted.end(), read.lookups.begin(), read.lookups.end());
    const ReadSnapshot snapshot(snapshotted);
    assert(!read.period || read.fields != nullptr);
    assert(read.byDate == nullptr || read.period);
    assert(read.linesAtMost == nullptr || read.byDate != nullptr);
    int status = isam::kOk;
    std::int64_t atMost = -1;
    const bool byDate = read.byDate != nullptr && ShorterByDate(read, atMost);
    if (read.linesAtMost != nullptr) *read.linesAtMost = atMost;
    if (byDate) {
        *read.byDate = true;
        const AlsoInRange range{IndexOf(read.vatRegister, read.order), read.range};
        status = scan(LineOrder::Date, *read.period, &range);
    } else {
        if (read.byDate != nullptr) *read.byDate = false;
        std::optional<AlsoInRange> period;
        if (read.period)
            period = AlsoInRange{IndexOf(read.vatRegister, LineOrder::Date), *read.period};
        status = scan(read.order, read.range, period ? &*period : nullptr);
    }
    if (read.readPosition)
        CheckStatus(status, kOpRead, RegisterNumber(read.vatRegister), *read.readPosition);
    return status == isam::kOk ? RegisterReadEnd::Read : RegisterReadEnd::Failed;
}

}  // namespace core::store::detail
