#include "isam/busy_wait.h"

#include <atomic>
#include <chrono>

#include "isam/isam.h"

namespace isam {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<std::int64_t> gWaitMs{10000};

// The pauses between tries, in milliseconds, as SQLite's own timeout steps them; the last
// one repeats.
constexpr int kPauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
constexpr int kPauseCount = sizeof kPauses / sizeof kPauses[0];

// `count` is the number of earlier calls for the same wait.
int OnBusy(void*, int count) {
    thread_local Clock::time_point start;
    const Clock::time_point now = Clock::now();
    if (count == 0) start = now;
    const std::int64_t left =
        gWaitMs.load(std::memory_order_relaxed) -
        std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
    if (left <= 0) return 0;
    const int pause = kPauses[count < kPauseCount ? count : kPauseCount - 1];
    sqlite3_sleep(static_cast<int>(pause < left ? pause : left));
    return 1;
}

}  // namespace

std::chrono::milliseconds BusyWait() { return std::chrono::milliseconds(gWaitMs.load()); }

void SetBusyWait(std::chrono::milliseconds wait) { gWaitMs = wait.count(); }

namespace detail {

void WaitWhenBusy(sqlite3* db, bool wait) {
    if (wait) {
        sqlite3_busy_handler(db, OnBusy, nullptr);
    } else {
        sqlite3_busy_handler(db, nullptr, nullptr);
    }
}

}  // namespace detail
}  // namespace isam
