// A name that another user of the folder keeps swapping, for the life of a scope, between a
// regular file with the given bytes and a pipe that no one writes: each is made aside and
// renamed over the name, so that the name always stands for one or the other. A reader that
// checks the name and then opens it again meets the pipe in between sooner or later, and waits
// on it for good; one that opens it once and checks what it opened reads the file or refuses
// the pipe.
//
//   FileAndPipeSwap swap(path, "[posta]\nassistenza=a@example.com\n");
//   for (int read = 0; read < 1000; ++read) ... read the name; never waits ...
//   EXPECT_FALSE(swap.failed());
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>

class FileAndPipeSwap {
public:
    // Puts the regular file at `path` before it returns, then swaps on another thread.
    FileAndPipeSwap(std::string path, std::string bytes)
        : path_(std::move(path)), aside_(path_ + ".swap~"), bytes_(std::move(bytes)) {
        Put(false);
        thread_ = std::thread([this] {
            for (bool pipe = true; !stop_; pipe = !pipe) {
                Put(pipe);
                ++swaps_;
            }
        });
    }
    ~FileAndPipeSwap() {
        stop_ = true;
        thread_.join();
        unlink(aside_.c_str());
    }
    FileAndPipeSwap(const FileAndPipeSwap&) = delete;
    FileAndPipeSwap& operator=(const FileAndPipeSwap&) = delete;

    // The swaps made so far, and whether one of them could not be made.
    int swaps() const { return swaps_; }
    bool failed() const { return failed_; }

private:
    void Put(bool pipe) {
        unlink(aside_.c_str());
        bool made = false;
        if (pipe) {
            made = mkfifo(aside_.c_str(), 0600) == 0;
        } else {
            const int fd = open(aside_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                made = write(fd, bytes_.data(), bytes_.size()) == ssize_t(bytes_.size());
                close(fd);
            }
        }
        if (!made || rename(aside_.c_str(), path_.c_str()) != 0) failed_ = true;
    }

    const std::string path_;
    const std::string aside_;
    const std::string bytes_;
    std::atomic<bool> stop_{false};
    std::atomic<int> swaps_{0};
    std::atomic<bool> failed_{false};
    std::thread thread_;
};
