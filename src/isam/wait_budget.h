// One bound for all the waits of a piece of work made of several library calls (isam.h's
// "Busy"), and the one pause those waits make between their tries.
#pragma once

#include <chrono>
#include <functional>

namespace isam {

// One budget of waiting for every wait of this thread while the scope lives: the time each
// call spends waiting for another process (busy) is taken from it, and a wait gives up when it
// is spent, even when its own BusyWait() has not passed, answering kBusy; once it is spent, a
// call that finds its database held answers kBusy at once. The waits of a piece of work made
// of several calls (a save: its record locks, its batch's start, its writes and its commit)
// are so bounded all together, not each alone; the work itself spends nothing of it:
//
//     isam::WaitBudget save(isam::BusyWait());
//     ... lock (waiting up to isam::WaitLeft(), then isam::SpendWaiting), Batch, writes, Commit
//
// A nested scope has at most what is left of the outer one, and what it spends is spent from
// the outer one too.
class WaitBudget {
public:
    explicit WaitBudget(std::chrono::milliseconds budget);
    ~WaitBudget();
    WaitBudget(const WaitBudget&) = delete;
    WaitBudget& operator=(const WaitBudget&) = delete;

private:
    bool outer_;
    std::chrono::steady_clock::duration outerLeft_;
    std::chrono::steady_clock::duration given_;
};

// How long a wait that starts now may last: BusyWait(), or what is left of this thread's
// WaitBudget when that is less (zero once it is spent). For the program's own waits (record
// locks) to keep to the same bound as the library's; they tell what they waited with
// SpendWaiting.
std::chrono::milliseconds WaitLeft();
void SpendWaiting(std::chrono::steady_clock::duration waited);

// The pause between two tries of every wait that spends from the budget: the library's (a
// database or the replacement marker another process holds) and the program's own (record
// locks). Sleeps `pause`, or pauses as a PauseScope says; none once the waiting was stopped.
void PauseWaiting(std::chrono::steady_clock::duration pause);

// How this thread's waits pause while the scope lives: `pause` is called in place of each
// sleep of PauseWaiting, with its length, and lasts about that long; a window that waits keeps
// itself alive there (core/windows/window_wait.h). It runs inside a call of the library, which
// holds the library's one mutex: it must call nothing of the library. It answers false to stop
// the waiting: from then on, until the scope ends, every budget of this thread is spent and every
// wait gives up at once (the calls answer kBusy), as once the bound has passed.
class PauseScope {
public:
    explicit PauseScope(std::function<bool(std::chrono::steady_clock::duration)> pause);
    ~PauseScope();
    PauseScope(const PauseScope&) = delete;
    PauseScope& operator=(const PauseScope&) = delete;

private:
    std::function<bool(std::chrono::steady_clock::duration)> outer_;
    bool outerStopped_;
};

// True while the waiting of this thread is stopped (PauseScope).
bool WaitingStopped();

namespace testing {

// Calls `watch` before each PauseWaiting of this thread, with the pause's length, until it is
// set again (empty: none). A test that holds something up in another process lets go when the
// wait it holds up is seen, not after a time of its own, and adds up what a wait paused.
void WatchPauses(std::function<void(std::chrono::steady_clock::duration)> watch);

}  // namespace testing
}  // namespace isam
