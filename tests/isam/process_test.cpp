// Behaviour between processes: record locks and a writer killed in the middle of its writes.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "isam/archive_fixture.h"

namespace isam::test {
namespace {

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

TEST_F(TempDirTest, ALockHeldByAnotherProcessIsRefusedUntilReleasedOrItsHolderDies) {
    const std::string name = Path("pr");
    ASSERT_EQ(VmxCreate(name, 10, 0, 0, 0, "&,$"), kOk);
    enum : std::int32_t { kUnlock = 1, kLockAgain = 2 };
    Child child([&](Child& self) {
        std::int32_t h = 0;
        if (VmxOpen(name, 0, 3, h, "") != kOk) return;
        self.Send(VmxLock(h, "conto"));
        while (true) {
            const std::int32_t order = self.Receive();
            if (order == kUnlock) self.Send(VmxUnlock(h, "conto"));
            if (order == kLockAgain) self.Send(VmxLock(h, "conto"));
            if (order < 0) return;
        }
    });
    ASSERT_TRUE(child.started());
    std::int32_t h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), kOk);
    ASSERT_EQ(child.Receive(), kOk);
    EXPECT_EQ(VmxLock(h, "conto"), kNotFound);
    EXPECT_EQ(VmxLock(h, "iv"), kOk);  // another record is free
    EXPECT_EQ(VmxUnlock(h, "iv"), kOk);

    child.Send(kUnlock);
    ASSERT_EQ(child.Receive(), kOk);
    EXPECT_EQ(VmxLock(h, "conto"), kOk);
    EXPECT_EQ(VmxUnlock(h, "conto"), kOk);

    child.Send(kLockAgain);
    ASSERT_EQ(child.Receive(), kOk);
    EXPECT_EQ(VmxLock(h, "conto"), kNotFound);
    EXPECT_EQ(VmxKill(name), kBusy);  // never removed under an open handle
    child.Kill();
    EXPECT_EQ(VmxLock(h, "conto"), kOk);
    VmxClose(h);
    EXPECT_EQ(VmxKill(name), kOk);
}

TEST_F(TempDirTest, AScanSeesWhatAnotherProcessWroteBeforeReleasingALock) {
    const std::string name = Path("cx");
    const std::int32_t h = CreateOpen(name, 8, "x5$");
    for (int n = 10; n < 40; ++n) ASSERT_EQ(VmxPut(h, std::to_string(n), {std::to_string(n)}, 1), kOk);
    Child child([&](Child& self) {
        std::int32_t w = 0;
        if (VmxOpen(name, 0, 3, w, "") != kOk || VmxLock(w, "mcc") != kOk) return;
        self.Send(kOk);
        self.Receive();
        const int deleted = VmxDelete(w, "12");
        const int rewritten = VmxPut(w, "13", {std::string("13b")}, 2);
        VmxUnlock(w, "mcc");
        self.Send(deleted | rewritten);
        self.Receive();
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.Receive(), kOk);
    std::string key, second, id;
    Record r;
    ASSERT_EQ(VmxGet(h, 1, 2, key, second, id, r), kOk);
    ASSERT_EQ(VmxGet(h, 1, 2, key, second, id, r), kOk);
    EXPECT_EQ(id, "11");
    child.Send(0);
    ASSERT_EQ(child.Receive(), kOk);
    ASSERT_EQ(VmxLock(h, "mcc"), kOk);
    ASSERT_EQ(VmxGet(h, 1, 2, key, second, id, r), kOk);
    EXPECT_EQ(id, "13");
    EXPECT_EQ(r, Record{std::string("13b")});
    VmxUnlock(h, "mcc");
    VmxClose(h);
}

TEST_F(TempDirTest, LocksConflictBetweenHandlesAndGoWithTheirHandle) {
    const std::string name = Path("pr");
    ASSERT_EQ(VmxCreate(name, 10, 0, 0, 0, "&,$"), kOk);
    std::int32_t a = 0, b = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, a, ""), kOk);
    ASSERT_EQ(VmxOpen(name, 0, 3, b, ""), kOk);
    EXPECT_EQ(VmxLock(a, "conto"), kOk);
    EXPECT_EQ(VmxLock(a, "conto"), kOk);  // again on the same handle
    EXPECT_EQ(VmxLock(b, "conto"), kNotFound);
    EXPECT_EQ(VmxLock(b, ""), kBadId);
    EXPECT_EQ(VmxClose(a), kOk);
    EXPECT_EQ(VmxLock(b, "conto"), kOk);
    EXPECT_EQ(VmxLock(a, "conto"), kBadHandle);
    VmxClose(b);
}

TEST_F(TempDirTest, RunningOutOfFileDescriptorsAnswers18) {
    const std::string name = Path("pc");
    ASSERT_EQ(VmxCreate(name, 5, 0, 0, 0, "x30$"), kOk);
    Child child([&](Child& self) {
        const rlimit few{64, 64};
        if (setrlimit(RLIMIT_NOFILE, &few) != 0) return;
        while (dup(0) >= 0) {
        }
        std::int32_t h = 0;
        self.Send(VmxOpen(name, 0, 3, h, ""));
    });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.Receive(), kTooManyFiles);
}

TEST_F(TempDirTest, AWriterKilledMidStreamLosesNoWriteThatReturned0) {
    const std::string name = Path("iv");
    ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, "x8$,#,$"), kOk);
    auto idOf = [](std::int32_t n) { return std::to_string(10000000 + n); };
    auto recordOf = [](std::int32_t n) {
        return Record{"k" + std::to_string(n % 7), n * 0.01, std::string(200 + n % 50, 'x')};
    };
    Child child([&](Child& self) {
        std::int32_t h = 0;
        if (VmxOpen(name, 0, 3, h, "") != kOk) return;
        for (std::int32_t n = 1;; ++n) {
            const int status = VmxPut(h, idOf(n), recordOf(n), 1);
            if (status != kOk) {
                self.Send(-status);
                return;
            }
            self.Send(n);
        }
    });
    ASSERT_TRUE(child.started());
    std::vector<std::int32_t> acknowledged;
    while (acknowledged.size() < 60) {
        const std::int32_t n = child.Receive();
        ASSERT_GT(n, 0);
        acknowledged.push_back(n);
    }
    child.Kill();  // while it is writing the next record
    for (std::int32_t n = child.Receive(); n > 0; n = child.Receive()) acknowledged.push_back(n);

    EXPECT_EQ(CheckArchive(name), kOk);
    std::int32_t h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), kOk);
    for (std::int32_t n : acknowledged) {
        std::string key = idOf(n), second, id;
        Record record;
        ASSERT_EQ(VmxGet(h, 0, 1, key, second, id, record), kOk) << n;
        EXPECT_EQ(record, recordOf(n)) << n;
    }
    VmxClose(h);
    EXPECT_EQ(CheckArchive(name), kOk);
    EXPECT_EQ(Files(), (std::vector<std::string>{"iv.ISD", "iv.ISF", "iv.ISM"}));
}

}  // namespace
}  // namespace isam::test
