#include "isam/scan_keeper.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "isam/archive.h"
#include "isam/handle_table.h"

namespace isam::detail {
namespace {

// Looks given up while the library is busy before the keeper waits for it.
constexpr int kMostSkippedLooks = 4;

// Never destroyed: the keeper's thread may look at it until the program's last moment.
// `stepping` goes with the library mutex; the keeper sleeps on its own mutex, so that its
// wakes never make a call of the library wait.
struct Keeper {
    std::vector<Archive*> stepping;
    std::mutex sleep;
    std::condition_variable wake;
    bool anyStepping = false;  // under `sleep`
    bool stopping = false;     // under both: the thread ends, and none starts meanwhile
    bool ended = false;        // under the library mutex: the program ends, none starts again
    std::thread* thread = nullptr;  // null while no thread runs
};

Keeper& TheKeeper() {
    static Keeper* keeper = new Keeper;
    return *keeper;
}

// Settles the scans that were not driven since the last look.
void Look(Keeper& keeper) {
    for (std::size_t i = keeper.stepping.size(); i-- > 0;) {
        if (i < keeper.stepping.size() && keeper.stepping[i]->ScanIdle()) keeper.stepping[i]->SettleScan();
    }
    std::lock_guard sleep(keeper.sleep);
    keeper.anyStepping = !keeper.stepping.empty();
}

void Run() {
    Keeper& keeper = TheKeeper();
    int skipped = 0;
    std::unique_lock sleep(keeper.sleep);
    while (!keeper.stopping) {
        if (!keeper.anyStepping) {
            keeper.wake.wait(sleep);
            continue;
        }
        keeper.wake.wait_for(sleep, kKeeperTick);
        sleep.unlock();
        // A library busy with a call is being driven: the look waits for a quieter moment,
        // but not for long, as the call may be on another archive.
        std::unique_lock library(LibraryMutex(), std::defer_lock);
        if (skipped < kMostSkippedLooks ? library.try_lock() : (library.lock(), true)) {
            skipped = 0;
            if (!keeper.stopping) Look(keeper);
            library.unlock();
        } else {
            ++skipped;
        }
        sleep.lock();
    }
}

void BeforeFork();
void AfterForkInParent();
void AfterForkInChild();

// Starts the thread, with the library mutex held, while none runs.
void StartThread(Keeper& keeper) {
    static std::once_flag forkHandlers;
    std::call_once(forkHandlers, [] { pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild); });
    keeper.anyStepping = true;
    keeper.thread = new std::thread(Run);
}

// Ends the thread and waits until it is gone, without the library mutex (the thread may be
// waiting for it); no thread starts until `stopping` is cleared.
void EndThread(Keeper& keeper) {
    std::thread* thread = nullptr;
    {
        std::lock_guard lock(LibraryMutex());
        std::lock_guard sleep(keeper.sleep);
        keeper.stopping = true;
        std::swap(thread, keeper.thread);
        keeper.wake.notify_all();
    }
    if (thread != nullptr) {
        thread->join();
        delete thread;
    }
}

// A fork copies only the forking thread, so no other thread may be anywhere but at a known
// stop when it forks: a thread in the middle of an allocation leaves the child's allocator
// locked for ever (AddressSanitizer's, unlike the C library's, has no fork handler, and the
// start and end of a thread allocate outside the library mutex). So the keeper's thread ends
// before the fork, and the fork holds the library mutex, under which alone the library
// allocates. In the parent a keeper starts again after the fork while a scan steps (or when
// one next does); the child has none until one of its scans steps, and its scans' statements,
// copies of the parent's, are not settled by it.
void BeforeFork() {
    EndThread(TheKeeper());
    LibraryMutex().lock();
}
void AfterForkInParent() {
    Keeper& keeper = TheKeeper();
    keeper.stopping = keeper.ended;
    if (!keeper.stopping && !keeper.stepping.empty()) StartThread(keeper);
    LibraryMutex().unlock();
}
void AfterForkInChild() {
    Keeper& keeper = TheKeeper();
    keeper.stepping.clear();
    keeper.anyStepping = false;
    keeper.stopping = keeper.ended;
    LibraryMutex().unlock();
}

}  // namespace

void ScanStarted(Archive& archive) {
    // A scan inside a held read keeps its lock until the hold ends, whose end settles it: the
    // keeper has nothing to look at, and is not woken for it.
    if (archive.holdingRead()) return;
    Keeper& keeper = TheKeeper();
    keeper.stepping.push_back(&archive);
    if (keeper.stopping) return;
    if (keeper.thread == nullptr) {
        StartThread(keeper);
    } else if (keeper.stepping.size() == 1) {
        std::lock_guard sleep(keeper.sleep);
        if (!keeper.anyStepping) {
            keeper.anyStepping = true;
            keeper.wake.notify_one();
        }
    }
}

void ScanEnded(Archive& archive) {
    auto& stepping = TheKeeper().stepping;
    const auto it = std::find(stepping.begin(), stepping.end(), &archive);
    if (it == stepping.end()) return;
    *it = stepping.back();
    stepping.pop_back();
}

void SettleScans(const FileId* file) {
    auto& stepping = TheKeeper().stepping;
    for (std::size_t i = stepping.size(); i-- > 0;) {
        if (i < stepping.size() && (file == nullptr || stepping[i]->file() == *file)) {
            stepping[i]->SettleScan();
        }
    }
    // Held reads end too: this process's own write must not wait for them.
    ForEachArchive([file](Archive& archive) {
        if (archive.holdingRead() && (file == nullptr || archive.file() == *file)) archive.EndHeldRead();
    });
}

void StopScanKeeper() {
    Keeper& keeper = TheKeeper();
    {
        std::lock_guard lock(LibraryMutex());
        keeper.ended = true;
    }
    EndThread(keeper);
}

}  // namespace isam::detail
