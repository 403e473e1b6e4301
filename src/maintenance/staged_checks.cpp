#include "maintenance/staged_checks.h"

#include <QThread>
#include <algorithm>

namespace maintenance {

StagedChecks::StagedChecks(qsizetype count, int mostThreads, std::function<int(qsizetype)> check)
    : check_(std::move(check)), answers_(static_cast<std::size_t>(count), kNotChecked) {
    // One core stays with the extraction; the others check (at most eight threads in all).
    const int threads = std::min(std::clamp(QThread::idealThreadCount(), 1, 8) - 1, mostThreads);
    for (int t = 0; t < threads && t < count; ++t) {
        threads_.emplace_back([this] {
            while (CheckNext(true)) {
            }
        });
    }
}

StagedChecks::~StagedChecks() { Stop(true); }

void StagedChecks::Ready(qsizetype i) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(i);
    }
    ready_.notify_one();
}

bool StagedChecks::CheckNext(bool wait) {
    qsizetype i = 0;
    {
        std::unique_lock lock(mutex_);
        if (wait) ready_.wait(lock, [this] { return closed_ || !waiting_.empty(); });
        if (waiting_.empty()) return false;
        i = waiting_.front();
        waiting_.pop_front();
    }
    // Each answer has a slot of its own, written by the one thread that took its archive.
    answers_[static_cast<std::size_t>(i)] = check_(i);
    return true;
}

void StagedChecks::Stop(bool dropWaiting) {
    {
        const std::lock_guard lock(mutex_);
        if (dropWaiting) waiting_.clear();
        closed_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
}

std::vector<int> StagedChecks::Finish() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    ready_.notify_all();
    while (CheckNext(false)) {
    }
    Stop(false);
    return answers_;
}

}  // namespace maintenance
