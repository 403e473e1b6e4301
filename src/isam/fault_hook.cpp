#include "isam/fault_hook.h"

#include <atomic>

#include "isam/isam.h"

namespace isam {
namespace {

std::atomic<int> gCalls{0};
std::atomic<int> gFaultAt{0};
std::atomic<int> gFaultStatus{kOk};
std::atomic<bool> gHit{false};

}  // namespace

namespace testing {

void FailWriteCall(int n, int status) {
    gFaultAt = n > 0 ? n : 0;
    gFaultStatus = status;
    gHit = false;
    gCalls = 0;
}

void ClearWriteFault() { FailWriteCall(0, kOk); }

int WriteCallsSeen() { return gCalls; }

bool WriteFaultHit() { return gHit; }

}  // namespace testing

namespace detail {

int NextWriteCall() {
    const int call = ++gCalls;
    if (gFaultAt == 0 || call != gFaultAt) return kOk;
    gHit = true;
    return gFaultStatus;
}

}  // namespace detail
}  // namespace isam
