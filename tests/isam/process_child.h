// A forked child process for the tests between processes.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>

namespace isam::test {

// A forked child that runs `body` and talks with the test through two pipes. The child
// touches nothing but the library and its pipes, and ends with _exit.
class Child {
public:
    using Body = std::function<void(Child&)>;
    explicit Child(const Body& body) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(down[1]);
            close(up[0]);
            in_ = down[0];
            out_ = up[1];
            body(*this);
            _exit(0);
        }
        close(down[0]);
        close(up[1]);
        out_ = down[1];
        in_ = up[0];
    }
    ~Child() {
        Kill();
        close(in_);
        close(out_);
    }
    bool started() const { return pid_ > 0; }

    void Send(std::int32_t value) { (void)!write(out_, &value, sizeof value); }
    // Next value from the other side; -1000 when the other side has gone.
    std::int32_t Receive() {
        std::int32_t value = 0;
        std::size_t got = 0;
        while (got < sizeof value) {
            const ssize_t n = read(in_, reinterpret_cast<char*>(&value) + got, sizeof value - got);
            if (n <= 0) return -1000;
            got += static_cast<std::size_t>(n);
        }
        return value;
    }
    // True when a value from the other side is waiting (or the other side has gone).
    bool Ready() const {
        pollfd in{in_, POLLIN, 0};
        return poll(&in, 1, 0) > 0;
    }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
};

}  // namespace isam::test
