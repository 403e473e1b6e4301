// The checks of a restore's staged archives, run on threads of their own while the archives
// are still being extracted: each archive is checked as soon as its files are whole on disk,
// so that the longest check (the biggest archive's) starts with the extraction rather than
// after it.
//
//   StagedChecks checks(names.size(), threads, [&](qsizetype i) { return Check(names[i]); });
//   for (...) { Extract(...); if (whole) checks.Ready(i); }
//   const std::vector<int> answers = checks.Finish();   // the caller helps with what is left
//
// An archive never made ready answers kNotChecked. Destroying the object without Finish drops
// the checks not yet started and waits for those running, so that no thread outlives the files
// it reads.
#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace maintenance {

class StagedChecks {
public:
    static constexpr int kNotChecked = -1;

    // `check(i)` answers the status of archive i (0 to count - 1); it runs on several threads
    // at once: at most `mostThreads` of their own (0: only the caller's, in Finish), one core
    // left to the caller, eight threads at most in all.
    StagedChecks(qsizetype count, int mostThreads, std::function<int(qsizetype)> check);
    ~StagedChecks();
    StagedChecks(const StagedChecks&) = delete;
    StagedChecks& operator=(const StagedChecks&) = delete;

    // Archive i is whole on disk: checked by the next free thread.
    void Ready(qsizetype i);
    // Every archive made ready checked, the calling thread checking too; the answers by i.
    std::vector<int> Finish();

private:
    // Takes the next ready archive and checks it; false when there is none (with `wait`: none
    // will come).
    bool CheckNext(bool wait);
    void Stop(bool dropWaiting);

    std::function<int(qsizetype)> check_;
    std::vector<int> answers_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<qsizetype> waiting_;
    bool closed_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace maintenance
