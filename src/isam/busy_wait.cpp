#include "isam/busy_wait.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "isam/isam.h"
#include "isam/wait_budget.h"

namespace isam {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<std::int64_t> gWaitMs{10000};

// This thread's WaitBudget: whether one is in force, and what is left of it.
thread_local bool tBounded = false;
thread_local Clock::duration tLeft{};
// A test's watch of this thread's pauses (testing::WatchPauses).
thread_local std::function<void(Clock::duration)> tWatch;
// The pause of a PauseScope, and whether it stopped the waiting.
thread_local std::function<bool(Clock::duration)> tPause;
thread_local bool tStopped = false;

// At most `limit` milliseconds, and no more than what is left of the budget (0 once spent, or
// once the waiting was stopped).
std::int64_t WithinBudget(std::int64_t limit) {
    if (tStopped) return 0;
    if (!tBounded) return limit;
    const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(tLeft).count();
    return ms <= 0 ? 0 : ms < limit ? ms : limit;
}

// `count` is the number of earlier calls for the same wait.
int OnBusy(void*, int count) {
    thread_local Clock::time_point start;
    const Clock::time_point now = Clock::now();
    if (count == 0) start = now;
    const std::int64_t left =
        WithinBudget(gWaitMs.load(std::memory_order_relaxed) -
                     std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
    if (left <= 0) return 0;
    const int pause = detail::BusyPause(count);
    PauseWaiting(std::chrono::milliseconds(pause < left ? pause : left));
    if (tBounded) tLeft -= Clock::now() - now;
    return 1;
}

}  // namespace

std::chrono::milliseconds BusyWait() { return std::chrono::milliseconds(gWaitMs.load()); }

void SetBusyWait(std::chrono::milliseconds wait) { gWaitMs = wait.count(); }

WaitBudget::WaitBudget(std::chrono::milliseconds budget)
    : outer_(tBounded), outerLeft_(tLeft), given_(budget) {
    if (outer_ && outerLeft_ < given_) given_ = outerLeft_;
    tBounded = true;
    tLeft = given_;
}

WaitBudget::~WaitBudget() {
    const Clock::duration spent = given_ - tLeft;
    tBounded = outer_;
    tLeft = outer_ ? outerLeft_ - spent : Clock::duration{};
}

std::chrono::milliseconds WaitLeft() {
    const std::int64_t wait = gWaitMs.load(std::memory_order_relaxed);
    return std::chrono::milliseconds(WithinBudget(wait > 0 ? wait : 0));
}

void SpendWaiting(std::chrono::steady_clock::duration waited) {
    if (tBounded) tLeft -= waited;
}

void PauseWaiting(Clock::duration pause) {
    if (tStopped) return;
    if (tWatch) tWatch(pause);
    if (!tPause) {
        std::this_thread::sleep_for(pause);
    } else if (!tPause(pause)) {
        tStopped = true;
    }
}

PauseScope::PauseScope(std::function<bool(Clock::duration)> pause)
    : outer_(std::exchange(tPause, std::move(pause))), outerStopped_(tStopped) {}

PauseScope::~PauseScope() {
    tPause = std::move(outer_);
    tStopped = outerStopped_;
}

bool WaitingStopped() { return tStopped; }

void testing::WatchPauses(std::function<void(Clock::duration)> watch) {
    tWatch = std::move(watch);
}

namespace detail {

int BusyPause(int count) {
    // As SQLite's own timeout steps them; the last one repeats.
    constexpr int kPauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int kPauseCount = sizeof kPauses / sizeof kPauses[0];
    return kPauses[count < kPauseCount ? count : kPauseCount - 1];
}

int RetryWhileBusy(const std::function<int()>& attempt) {
    const Clock::time_point deadline = Clock::now() + WaitLeft();
    for (int tries = 0;; ++tries) {
        const int status = attempt();
        const Clock::time_point now = Clock::now();
        if (status != kBusy || now >= deadline || tStopped) return status;
        PauseWaiting(
            std::min<Clock::duration>(std::chrono::milliseconds(BusyPause(tries)), deadline - now));
        SpendWaiting(Clock::now() - now);
    }
}

void WaitWhenBusy(sqlite3* db, bool wait) {
    if (wait) {
        sqlite3_busy_handler(db, OnBusy, nullptr);
    } else {
        sqlite3_busy_handler(db, nullptr, nullptr);
    }
}

}  // namespace detail
}  // namespace isam
