/*
 * Keeps the process-wide plans that tests set and that the library's calls consult as they run.
 * Write calls count themselves in NextWriteCall and get the planned status or kOk back. Reads are
 * first matched by path, then draw on one shared allowance. The counters are atomic, while the
 * path part and the hook functions sit behind mutexes.
 */
#include "isam/fault_hook.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "isam/isam.h"

namespace isam {
namespace {

std::atomic<int> gCalls{0};
std::atomic<int> gFaultAt{0};
std::atomic<int> gFaultStatus{kOk};
std::atomic<bool> gHit{false};

std::mutex gReadMutex;
std::string gReadPathPart;  // under gReadMutex
std::atomic<bool> gReadsPlanned{false};
std::atomic<int> gGoodReadsLeft{0};

// A test's function run at one moment of the library, with a path.
class PathHook {
public:
    void Set(std::function<void(const std::string&)> run) {
        std::lock_guard lock(mutex_);
        run_ = std::move(run);
    }
    void Run(const std::string& path) {
        std::function<void(const std::string&)> run;
        {
            std::lock_guard lock(mutex_);
            run = run_;
        }
        // Runs a copy with the mutex released, so the hook may call Set itself without deadlock.
        if (run) run(path);
    }

private:
    std::mutex mutex_;
    std::function<void(const std::string&)> run_;  // under mutex_
};

PathHook gPlant, gOpenMarker;

// The TextsBeyondIndexes that live.
std::atomic<int> gTextsBeyondIndexes{0};

}  // namespace

namespace testing {

TextsBeyondIndexes::TextsBeyondIndexes() { ++gTextsBeyondIndexes; }
TextsBeyondIndexes::~TextsBeyondIndexes() { --gTextsBeyondIndexes; }

void FailWriteCall(int n, int status) {
    gFaultAt = n > 0 ? n : 0;
    gFaultStatus = status;
    gHit = false;
    gCalls = 0;
}

void ClearWriteFault() { FailWriteCall(0, kOk); }

int WriteCallsSeen() { return gCalls; }

bool WriteFaultHit() { return gHit; }

void AtCreateAnew(std::function<void(const std::string& path)> plant) { gPlant.Set(std::move(plant)); }

void AtOpenMarker(std::function<void(const std::string& lockPath)> pause) {
    gOpenMarker.Set(std::move(pause));
}

void FailReadsOf(const std::string& pathPart, int goodReads) {
    std::lock_guard lock(gReadMutex);
    gReadPathPart = pathPart;
    gGoodReadsLeft = goodReads;
    // Set last, so that whoever sees the plan switched on also finds its allowance in place.
    gReadsPlanned = !pathPart.empty();
}

}  // namespace testing

namespace detail {

int NextWriteCall() {
    const int call = ++gCalls;
    // Equality makes the fault fire once: planned at 3, calls 1 and 2 answer kOk, call 3 the
    // status, call 4 kOk again.
    if (gFaultAt == 0 || call != gFaultAt) return kOk;
    gHit = true;
    return gFaultStatus;
}

bool ReadsWatched(const char* path) {
    // Without this test an empty path part, which strstr finds in any path, would match
    // everything.
    if (!gReadsPlanned || path == nullptr) return false;
    std::lock_guard lock(gReadMutex);
    return std::strstr(path, gReadPathPart.c_str()) != nullptr;
}

// The allowance is drawn on only while a plan stands. With 2 good reads it goes to 1, 0, then -1:
// the third read fails, and so do those after it.
bool NextWatchedReadFails() { return gReadsPlanned && --gGoodReadsLeft < 0; }

void BeforeCreateAnew(const std::string& path) { gPlant.Run(path); }

void BeforeOpenMarker(const std::string& lockPath) { gOpenMarker.Run(lockPath); }

bool TextsBeyondIndexesTaken() { return gTextsBeyondIndexes > 0; }

}  // namespace detail
}  // namespace isam
