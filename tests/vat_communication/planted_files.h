// What another user of the shared data folder may put where the program reads a working file:
// a pipe that no one writes, a link to an endless device, a file of 1 GB (sparse, so that it
// costs no disk). A read of any of them must answer at once and within bounded memory; the
// watchdog ends the test program, saying what hung, should one wait instead.
//
//   PlantAt(WorkingFileName("SPG"), Planted::Pipe);
//   { const Watchdog watchdog("reading a pipe"); ReadWorkingLists(page, lists, 23); }
//   EXPECT_LT(PeakMemoryGrowth(before), kReadMemoryBound);
#pragma once

#include <QString>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace comm_test {

enum class Planted { Pipe, LinkToZero, GigabyteFile };

// Puts the thing at `path`, where nothing is (a gtest failure when it cannot).
void PlantAt(const QString& path, Planted planted);
// A name for a test's trace.
const char* PlantedName(Planted planted);

// The process's peak resident memory so far, in bytes.
std::int64_t PeakMemory();
// What a bounded read may add to the peak: far below the gigabyte planted.
inline constexpr std::int64_t kReadMemoryBound = 128LL << 20;

// Ends the program (abort, naming `what`) unless it is destroyed within a generous minute.
class Watchdog {
public:
    explicit Watchdog(std::string what);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace comm_test
