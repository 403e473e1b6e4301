// The things planted at a working file's name, the peak memory and the watchdog.
#include "planted_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace comm_test {

void PlantAt(const QString& path, Planted planted) {
    const QByteArray name = QFile::encodeName(path);
    switch (planted) {
        case Planted::Pipe:
            ASSERT_EQ(mkfifo(name.constData(), 0600), 0);
            break;
        case Planted::LinkToZero:
            ASSERT_EQ(symlink("/dev/zero", name.constData()), 0);
            break;
        case Planted::GigabyteFile: {
            // O_EXCL makes this fail when something already has the name, as mkfifo and symlink do
            // in the other cases.
            const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0);
            // Extends the file without writing data. EXPECT, not ASSERT, because ASSERT would
            // return at once and leave the descriptor open.
            EXPECT_EQ(ftruncate(fd, 1LL << 30), 0);
            close(fd);
            break;
        }
    }
}

const char* PlantedName(Planted planted) {
    switch (planted) {
        case Planted::Pipe: return "a pipe";
        case Planted::LinkToZero: return "a link to /dev/zero";
        case Planted::GigabyteFile: return "a file of 1 GB";
    }
    return "";
}

std::int64_t PeakMemory() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return std::int64_t(usage.ru_maxrss) * 1024;  // reported in KB
}

Watchdog::Watchdog(std::string what) : what_(std::move(what)) {
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        // The predicate covers both a spurious wake-up and a flag set before the wait began; the
        // result is false only when the minute has passed with the flag still unset.
        if (!done_.wait_for(lock, std::chrono::minutes(1), [this] { return finished_; })) {
            std::fprintf(stderr, "Watchdog: %s did not answer\n", what_.c_str());
            std::abort();
        }
    });
}

Watchdog::~Watchdog() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so the change cannot fall between the thread's test of the flag and
        // its wait, which would lose the notification.
        finished_ = true;
    }
    done_.notify_one();
    // The thread uses the mutex, the condition and the flag, so it must have ended before the
    // members are destroyed.
    thread_.join();
}

}  // namespace comm_test
