#include "isam/look_again.h"

#include <algorithm>
#include <chrono>

#include "isam/busy_wait.h"
#include "isam/wait_budget.h"

namespace isam {

bool LookAgain(int looks, const std::function<bool()>& look) {
    using Clock = std::chrono::steady_clock;
    for (int tries = 0; tries < looks; ++tries) {
        // The first look again is made at once: what changed has most often settled by then.
        if (tries > 1) {
            const Clock::time_point start = Clock::now();
            PauseWaiting(std::min<Clock::duration>(
                std::chrono::milliseconds(detail::BusyPause(tries - 2)), WaitLeft()));
            SpendWaiting(Clock::now() - start);
        }
        if (look()) return true;
    }
    return false;
}

}  // namespace isam
