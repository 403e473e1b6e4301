// Watches, for the life of a scope, the pauses of this thread's waits for another process
// (isam::PauseWaiting): a test that holds something up in a child process (child_process.h)
// lets go when the wait it holds up is seen, not after a time of its own, and checks what the
// waits paused in all, whatever the machine's pace. `onPause` runs before each pause, with
// what was paused before it.
//
//   PauseWatch watch([&](const PauseWatch& w) {
//       if (w.pauses() == 0) LetGo(holder);   // the save waits for it: now it may go on
//   });
//   EXPECT_TRUE(Save());
//   EXPECT_GT(watch.pauses(), 0);             // it did wait
//
// Start the scope once the child processes are forked: a child keeps the watch of the thread
// that forked it.
#pragma once

#include <chrono>
#include <functional>

#include "isam/wait_budget.h"

class PauseWatch {
public:
    using Duration = std::chrono::steady_clock::duration;

    explicit PauseWatch(std::function<void(const PauseWatch&)> onPause = {})
        : onPause_(std::move(onPause)) {
        isam::testing::WatchPauses([this](Duration pause) {
            if (pauses_ == 0) first_ = std::chrono::steady_clock::now();
            if (onPause_) onPause_(*this);
            ++pauses_;
            paused_ += pause;
        });
    }
    ~PauseWatch() { isam::testing::WatchPauses({}); }
    PauseWatch(const PauseWatch&) = delete;
    PauseWatch& operator=(const PauseWatch&) = delete;

    // The pauses before the one about to be made, and their lengths added up.
    int pauses() const { return pauses_; }
    Duration paused() const { return paused_; }
    // The time since the first pause began: at least what the wait it began has spent.
    Duration sinceFirst() const {
        return pauses_ == 0 ? Duration{} : std::chrono::steady_clock::now() - first_;
    }

private:
    std::function<void(const PauseWatch&)> onPause_;
    int pauses_ = 0;
    Duration paused_{};
    std::chrono::steady_clock::time_point first_;
};
