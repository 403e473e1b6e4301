// A forked child process for tests between workstations: it runs `body` and talks with the
// test through two pipes of 32-bit values. The child must not use the parent's open archives
// (it opens its own handles), and ends with _exit.
//
//   ChildProcess child([&](ChildProcess& self) {
//       std::int32_t h = 0;
//       VmxOpen(name, 0, 3, h, "");
//       self.Send(VmxLock(h, "iv"));
//       self.Receive();              // waits until the test says, or is killed
//   });
//   ASSERT_EQ(child.Receive(), 0);
//   child.Kill();                    // SIGKILL: its locks go with it
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

class ChildProcess {
public:
    using Body = std::function<void(ChildProcess&)>;
    // Answered by Receive when the other side has gone.
    static constexpr std::int32_t kGone = -1000;

    explicit ChildProcess(const Body& body) {
        int down[2], up[2];
        if (pipe(down) != 0) return;
        if (pipe(up) != 0) {
            close(down[0]);
            close(down[1]);
            return;
        }
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // A test process that dies (a crash, a timeout) takes its children with it: none is
            // left running on the machine, writing into a folder that is gone.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(1);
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
    ~ChildProcess() {
        Kill();
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    void Send(std::int32_t value) { (void)!write(out_, &value, sizeof value); }
    // The next value from the other side; kGone when the other side has gone.
    std::int32_t Receive() {
        std::int32_t value = 0;
        std::size_t got = 0;
        while (got < sizeof value) {
            const ssize_t n = read(in_, reinterpret_cast<char*>(&value) + got, sizeof value - got);
            if (n <= 0) return kGone;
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
    // Waits for the child to end by itself.
    void Wait() {
        if (pid_ <= 0) return;
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
};

// In a child that holds something as another workstation would (a record lock, a write):
// says `taken` (the status of taking it) and holds it until the test tells it to let go
// (LetGo), answering 0 once it has, so that the test lets go when it sees the wait it holds
// up, not after a time of its own (support/pause_watch.h):
//
//   ChildProcess writer([&](ChildProcess& self) {
//       ... open h
//       std::optional<isam::Batch> write(std::in_place, h);
//       HoldUntilLetGo(self, VmxPut(h, ...), [&] { write.reset(); });
//   });
//   ASSERT_EQ(writer.Receive(), 0);
//   ... once the save waits for it: EXPECT_TRUE(LetGo(writer));
inline void HoldUntilLetGo(ChildProcess& self, std::int32_t taken,
                           const std::function<void()>& letGo) {
    self.Send(taken);
    self.Receive();
    letGo();
    self.Send(0);
}
// Tells a child holding something (HoldUntilLetGo) to let go: true once it has.
inline bool LetGo(ChildProcess& holder) {
    holder.Send(1);
    return holder.Receive() == 0;
}

// A child's body that holds a write lock on the first byte of `path` (made when missing), as a
// process replacing archives holds the folder's marker, until it is told or killed; it says 0
// once it holds it:
//
//   ChildProcess restorer(HoldingFirstByte(folder + "/.archives-replacing~"));
//   ASSERT_EQ(restorer.Receive(), 0);
inline ChildProcess::Body HoldingFirstByte(std::string path) {
    return [path = std::move(path)](ChildProcess& self) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0666);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_len = 1;
        self.Send(fcntl(fd, F_OFD_SETLK, &lock));
        self.Receive();
    };
}
