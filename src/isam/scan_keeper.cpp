#include "isam/scan_keeper.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "isam/handle_table.h"

namespace isam::detail {
namespace {

// Looks given up while the library is busy before the keeper waits for it.
constexpr int kMostSkippedLooks = 4;

// Never destroyed: the keeper's thread may look at it until the program's last moment.
// `stepping` goes with the library mutex; the keeper sleeps on its own mutex, so that its
// wakes never make a call of the library wait.
struct Keeper {
    std::vector<KeptScan*> stepping;
    std::vector<KeptScan*> holding;  // the archives whose reads are held (with the library mutex)
    std::mutex sleep;
    std::condition_variable wake;
    bool anyStepping = false;  // under `sleep`
    bool stopping = false;     // under both
    std::thread* thread = nullptr;  // null until a scan first steps (and in a forked child)
    // Under `sleep`: the thread has come into Run, past its start (see BeforeFork).
    bool started = false;
    std::condition_variable running;  // told when `started`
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
    keeper.started = true;
    keeper.running.notify_all();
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

// A fork copies only the forking thread: the child has no keeper (one starts when a scan of
// the child steps) and its scans' statements, copies of the parent's, are not settled by it.
// The keeper allocates only under the library mutex, which the fork holds, once in Run; but
// the start of its thread, before Run, allocates and frees outside it: AddressSanitizer (GCC
// 12) reads the new thread's stack bounds so, and its allocator, unlike the C library's, has no
// fork handler. A fork in the middle of that leaves the child's allocator locked by a thread
// the child does not have, and the child's first allocation waits for ever: the fork waits
// until a keeper just started has come into Run.
void BeforeFork() {
    LibraryMutex().lock();
    Keeper& keeper = TheKeeper();
    if (keeper.thread == nullptr) return;
    std::unique_lock sleep(keeper.sleep);
    keeper.running.wait(sleep, [&keeper] { return keeper.started; });
}
void AfterForkInParent() { LibraryMutex().unlock(); }
void AfterForkInChild() {
    Keeper& keeper = TheKeeper();
    keeper.stepping.clear();
    keeper.anyStepping = false;
    keeper.thread = nullptr;  // the parent's thread, which the child does not have
    keeper.started = false;
    new (&keeper.sleep) std::mutex;  // the parent's thread may have held it
    new (&keeper.wake) std::condition_variable;
    new (&keeper.running) std::condition_variable;
    LibraryMutex().unlock();
}

// Takes `scan` out of `list`.
void Drop(std::vector<KeptScan*>& list, KeptScan& scan) {
    const auto it = std::find(list.begin(), list.end(), &scan);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

void ScanStarted(KeptScan& scan) {
    Keeper& keeper = TheKeeper();
    keeper.stepping.push_back(&scan);
    if (keeper.stopping) return;
    if (keeper.thread == nullptr) {
        static std::once_flag forkHandlers;
        std::call_once(forkHandlers, [] { pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild); });
        keeper.anyStepping = true;
        keeper.thread = new std::thread(Run);
    } else if (keeper.stepping.size() == 1) {
        std::lock_guard sleep(keeper.sleep);
        if (!keeper.anyStepping) {
            keeper.anyStepping = true;
            keeper.wake.notify_one();
        }
    }
}

void ScanEnded(KeptScan& scan) { Drop(TheKeeper().stepping, scan); }

void ReadHeld(KeptScan& scan) { TheKeeper().holding.push_back(&scan); }

void ReadEnded(KeptScan& scan) { Drop(TheKeeper().holding, scan); }

void SettleScans(const FileId* file) {
    auto& stepping = TheKeeper().stepping;
    for (std::size_t i = stepping.size(); i-- > 0;) {
        if (i < stepping.size() && (file == nullptr || stepping[i]->file() == *file)) {
            stepping[i]->SettleScan();
        }
    }
    // Held reads end too: this process's own write must not wait for them.
    auto& holding = TheKeeper().holding;
    for (std::size_t i = holding.size(); i-- > 0;) {
        if (i < holding.size() && (file == nullptr || holding[i]->file() == *file)) {
            holding[i]->EndHeldRead();
        }
    }
}

void StopScanKeeper() {
    Keeper& keeper = TheKeeper();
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

}  // namespace isam::detail
