// Behaviour between processes: record locks and a writer killed in the middle of its writes.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "isam/archive_fixture.h"
#include "support/child_process.h"
#include "support/pause_watch.h"

namespace isam::test {
namespace {

// Checks what holds when two processes, or two handles of one process, share an archive: record
// locks, a scan beside another process's commit, the wait for a held write, and a writer killed
// part-way. Where a second process is needed, a ChildProcess body does its own opens or creates,
// and the values it sends tell the test how far it has got, so the test acts only after that
// point. In the kill tests the last step is left to chance: the child runs on unpaced, is killed,
// and the archives are then judged through handles opened afterwards.
TEST_F(TempDirTest, ALockHeldByAnotherProcessIsRefusedUntilReleasedOrItsHolderDies) {
    const std::string name = Path("pr");
    ASSERT_EQ(VmxCreate(name, 10, 0, 0, 0, "&,$"), kOk);
    enum : std::int32_t { kUnlock = 1, kLockAgain = 2 };
    ChildProcess child([&](ChildProcess& self) {
        std::int32_t h = 0;
        if (VmxOpen(name, 0, 3, h, "") != kOk) return;
        self.Send(VmxLock(h, "conto"));
        while (true) {
            const std::int32_t order = self.Receive();
            if (order == kUnlock) self.Send(VmxUnlock(h, "conto"));
            if (order == kLockAgain) self.Send(VmxLock(h, "conto"));
            // Both orders are positive, so a negative value means that none came. Without this
            // return the loop would go round forever once the test's side is gone.
            if (order < 0) return;
        }
    });
    ASSERT_TRUE(child.started());
    std::int32_t h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), kOk);
    // The child answers only after its lock is taken, so the refusal expected next cannot be a
    // matter of which process came first.
    ASSERT_EQ(child.Receive(), kOk);
    EXPECT_EQ(VmxLock(h, "conto"), kNotFound);
    EXPECT_EQ(VmxLock(h, "iv"), kOk);  // another record is free
    EXPECT_EQ(VmxUnlock(h, "iv"), kOk);

    child.Send(kUnlock);
    ASSERT_EQ(child.Receive(), kOk);
    EXPECT_EQ(VmxLock(h, "conto"), kOk);
    // The lock is given back here because the child is about to take the same one again.
    EXPECT_EQ(VmxUnlock(h, "conto"), kOk);

    child.Send(kLockAgain);
    ASSERT_EQ(child.Receive(), kOk);
    EXPECT_EQ(VmxLock(h, "conto"), kNotFound);
    EXPECT_EQ(VmxKill(name), kBusy);  // never removed under an open handle
    // The child dies holding "conto" and never unlocks it, so the lock taken next can only be free
    // because its holder is gone.
    child.Kill();
    EXPECT_EQ(VmxLock(h, "conto"), kOk);
    VmxClose(h);
    EXPECT_EQ(VmxKill(name), kOk);
}

// The parent stops in the middle of its scan while the child writes: the child's commit must
// not wait for the scan's statement (its lock goes when the scan stops being driven).
TEST_F(TempDirTest, AScanSeesWhatAnotherProcessWroteBeforeReleasingALock) {
    const std::string name = Path("cx");
    const std::int32_t h = CreateOpen(name, 8, "x5$");
    for (int n = 10; n < 40; ++n) ASSERT_EQ(VmxPut(h, std::to_string(n), {std::to_string(n)}, 1), kOk);
    ChildProcess child([&](ChildProcess& self) {
        std::int32_t w = 0;
        if (VmxOpen(name, 0, 3, w, "") != kOk || VmxLock(w, "mcc") != kOk) return;
        self.Send(kOk);
        self.Receive();
        // The scan has read "10" and "11" by now, so these are the two records just ahead of it:
        // it must pass over "12" and find the new content in "13".
        const int deleted = VmxDelete(w, "12");
        const int rewritten = VmxPut(w, "13", {std::string("13b")}, 2);
        VmxUnlock(w, "mcc");
        // The lock is released before this answer goes out, so the test's own lock on "mcc" cannot
        // meet the child's. The two statuses are joined into one value, which is kOk only if both
        // writes succeeded.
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
    // Taking the lock the child has released is the point from which its writes must show, even to
    // a scan begun before them.
    ASSERT_EQ(VmxLock(h, "mcc"), kOk);
    ASSERT_EQ(VmxGet(h, 1, 2, key, second, id, r), kOk);
    EXPECT_EQ(id, "13");
    EXPECT_EQ(r, Record{std::string("13b")});
    VmxUnlock(h, "mcc");
    VmxClose(h);
}

TEST_F(TempDirTest, ALongScanLetsAnotherProcessCommitWhileItRuns) {
    const std::string name = Path("mv");
    const std::int32_t h = CreateOpen(name, 8, "x8$");
    constexpr int kRecords = 40000;
    {
        Batch batch(h);
        // Adding 100000 gives every id six digits, from "100000" to "139999", so their order as
        // text is also their order as numbers, and "new" comes after them all.
        for (int n = 0; n < kRecords; ++n) VmxPut(h, std::to_string(100000 + n), {std::to_string(n)}, 1);
        ASSERT_EQ(batch.Commit(), kOk);
    }
    ChildProcess child([&](ChildProcess& self) {
        std::int32_t w = 0;
        if (VmxOpen(name, 0, 3, w, "") != kOk) return;
        self.Send(kOk);
        self.Receive();
        self.Send(VmxPut(w, "new", {std::string("new")}, 1));
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.Receive(), kOk);
    std::string key, second, id;
    Record r;
    // This first read sets the scan going before the child is told to write, so the write falls
    // inside the scan. It is also why the count below starts at 1.
    ASSERT_EQ(VmxGet(h, 0, 2, key, second, id, r), kOk);
    child.Send(0);
    int read = 1;
    bool committedMidScan = false;
    while (VmxGet(h, 0, 2, key, second, id, r) == kOk) {
        ++read;
        // The child is asked after every 256th record, about 156 times in the scan, and never
        // waited for. Once its answer is taken the flag ends the asking, because the child sends
        // nothing more.
        if (!committedMidScan && read % 256 == 0 && child.Ready()) {
            ASSERT_EQ(child.Receive(), kOk);
            committedMidScan = true;
        }
    }
    // False here would mean that the child's commit was not seen to finish until the scan was
    // over.
    EXPECT_TRUE(committedMidScan);
    EXPECT_EQ(read, kRecords + 1);  // "new" sorts after the numbers: the scan reached it
    VmxClose(h);
}

// Another process holds a write on "pr" (its batch is open) for longer than the wait, then
// until the batch is seen waiting for it: the write, and a batch over "pr", answer kBusy
// having written nothing, or wait and succeed. The wait is set after the handle was opened.
TEST_F(TempDirTest, AWriteHeldByAnotherProcessIsWaitedForUpToTheBusyWait) {
    const std::string name = Path("pr");
    const std::int32_t h = CreateOpen(name, 10, "&,$");
    auto holder = [&] {
        return std::make_unique<ChildProcess>([&](ChildProcess& self) {
            std::int32_t w = 0;
            if (VmxOpen(name, 0, 3, w, "") != kOk) return;
            // The batch sits in an optional so that the callback can end it at the moment the
            // child is let go, while the body is still running.
            std::optional<Batch> batch(std::in_place, w);
            // The write is an argument of the call, so it is made before the hold begins. Its
            // status is what the test receives before trying its own write.
            HoldUntilLetGo(self, VmxPut(w, "iv", {std::int32_t{1}, std::string()}, 0),
                           [&] { batch.reset(); });
        });
    };
    // Keeps the wait in force before the test changes it and puts it back on the way out, also
    // when a failed ASSERT returns early, so later tests in this process do not inherit it.
    struct Restore {
        std::chrono::milliseconds wait = BusyWait();
        ~Restore() { SetBusyWait(wait); }
    } restore;

    SetBusyWait(std::chrono::milliseconds(50));
    auto longer = holder();
    ASSERT_EQ(longer->Receive(), kOk);
    EXPECT_EQ(VmxPut(h, "conto", {std::int32_t{50}, std::string()}, 0), kBusy);
    {
        Batch batch(h);
        EXPECT_EQ(batch.status(), kBusy);
        EXPECT_EQ(batch.failedHandle(), 0);  // no one archive is at fault
    }
    EXPECT_TRUE(LetGo(*longer));
    std::string key = "conto", second, id;
    Record record;
    // The refused write must have left no trace of "conto".
    EXPECT_EQ(VmxGet(h, 0, 1, key, second, id, record), kNotFound);

    SetBusyWait(std::chrono::milliseconds(20000));
    auto shorter = holder();
    ASSERT_EQ(shorter->Receive(), kOk);
    {
        // The watch must stand before the batch is built, because the batch does its waiting in
        // its constructor. The holder is let go while the count of pauses is still 0, so just once
        // and only when the batch is already waiting; let go earlier, the batch could pass without
        // any wait and prove nothing.
        const PauseWatch watch([&](const PauseWatch& w) {
            if (w.pauses() == 0) {
                EXPECT_TRUE(LetGo(*shorter));
            }
        });
        Batch batch(h);
        EXPECT_EQ(batch.status(), kOk);
        EXPECT_GT(watch.pauses(), 0) << "the batch did not wait";
        EXPECT_EQ(VmxPut(h, "conto", {std::int32_t{50}, std::string()}, 0), kOk);
        EXPECT_EQ(batch.Commit(), kOk);
    }
    EXPECT_EQ(VmxGet(h, 0, 1, key, second, id, record), kOk);
    VmxClose(h);
}

// Both handles belong to one process, so a lock has to belong to its handle and not just to the
// process. Handle a takes "conto" twice and never unlocks it; closing a must free it for b all the
// same.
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
    // The lowered limit and the used-up descriptors stay in the child, so the test process can go
    // on opening files.
    ChildProcess child([&](ChildProcess& self) {
        const rlimit few{64, 64};
        if (setrlimit(RLIMIT_NOFILE, &few) != 0) return;
        // Copies descriptor 0 until the limit of 64 refuses another, which leaves the open below
        // none to use.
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
    // The record depends on n alone, so the test can rebuild what the child wrote from the number
    // it sent: 57 gives "k1", 0.57 and 207 letters.
    auto recordOf = [](std::int32_t n) {
        return Record{"k" + std::to_string(n % 7), n * 0.01, std::string(200 + n % 50, 'x')};
    };
    ChildProcess child([&](ChildProcess& self) {
        std::int32_t h = 0;
        if (VmxOpen(name, 0, 3, h, "") != kOk) return;
        for (std::int32_t n = 1;; ++n) {
            const int status = VmxPut(h, idOf(n), recordOf(n), 1);
            if (status != kOk) {
                // A failure is sent negated and n starts at 1, so a positive value always stands
                // for a write that returned kOk.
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
    // The child may have finished more writes before it died, and their numbers are still in the
    // pipe. They were acknowledged too, so they are held to the same promise. The write cut short
    // was never sent, and nothing is asked of it.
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

// Writers killed at a random moment, round after round: a suite of its own, which runs beside
// the rest of the program (tests/isam/CMakeLists.txt).
class KilledAtAnyMomentTest : public TempDirTest {};

TEST_F(KilledAtAnyMomentTest, ACreateLeavesANameThatOpensOrIsCreatedCleanly) {
    // The fixed seed repeats the same delays in every run, though where in a create the kill lands
    // still depends on the machine.
    std::mt19937 random(77);
    for (int round = 0; round < 300; ++round) {
        const std::string base = Path("r" + std::to_string(round) + "_");
        ChildProcess child([&](ChildProcess& self) {
            self.Send(0);
            for (int n = 0; n < 20; ++n) VmxCreate(base + std::to_string(n), 8, 0, 0, 0, "x8$,#,&");
            self.Send(1);
            // A child that gets through all twenty creates waits here, so it is still running when
            // it is killed.
            self.Receive();
        });
        ASSERT_TRUE(child.started());
        ASSERT_EQ(child.Receive(), 0);
        for (unsigned spin = static_cast<unsigned>(random() % 400000); spin > 0; --spin) {
            // The empty asm statement keeps the compiler from dropping a loop that does nothing.
            asm volatile("");  // the first milliseconds of the creates
        }
        child.Kill();
        // The child creates the names in turn: those after the first it did not reach are untouched.
        for (int n = 0; n < 20; ++n) {
            const std::string name = base + std::to_string(n);
            bool touched = false;
            for (const char* suffix : {".ISD", ".ISF", ".ISM", ".ISM-new"}) {
                touched = touched || std::filesystem::exists(name + suffix);
            }
            if (!touched) break;
            std::int32_t h = 0;
            int status = VmxOpen(name, 0, 3, h, "");
            // A create cut short may leave files behind and still count as missing. The name must
            // then accept a new create over them; any other status but kOk fails the test.
            if (status == kMissing) {
                ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, "x8$,#,&"), kOk) << name;
                status = VmxOpen(name, 0, 3, h, "");
            }
            ASSERT_EQ(status, kOk) << name;
            VmxClose(h);
            EXPECT_EQ(CheckArchive(name), kOk) << name;
            EXPECT_EQ(VmxKill(name), kOk) << name;
        }
        // Removing each touched name must also clear what an interrupted create left, such as a
        // ".ISM-new" file.
        EXPECT_TRUE(Files().empty()) << "round " << round;
    }
}

// Ids of the records of an archive, read through a handle of its own.
std::vector<std::string> IdsOf(const std::string& name) {
    std::vector<std::string> ids;
    std::int32_t h = 0;
    // An id no writer makes, so that an archive that cannot be opened is not taken for an empty
    // one.
    if (VmxOpen(name, 0, 3, h, "") != kOk) return {"<open failed>"};
    std::string key, second, id;
    Record record;
    while (VmxGet(h, 0, 2, key, second, id, record) == kOk) ids.push_back(id);
    VmxClose(h);
    return ids;
}

TEST_F(KilledAtAnyMomentTest, ABatchWriterLeavesEveryBatchWholeOrAbsent) {
    // Each batch n writes "n" into "pr", the rows "n/1".."n/k" into "ia" and "n" into "tt".
    const std::vector<std::string> names = {Path("pr"), Path("ia"), Path("tt")};
    for (const std::string& name : names) ASSERT_EQ(VmxCreate(name, 12, 0, 0, 0, "x8$,#,$"), kOk);
    auto rowsOf = [](int n) { return 1 + n % 4; };
    auto recordOf = [](int n) { return Record{"k" + std::to_string(n % 7), n * 0.01, std::string(100 + n % 300, 'x')}; };
    std::mt19937 random(4242);
    std::set<std::string> acknowledged;
    for (int round = 0; round < 60; ++round) {
        // The archives are kept from round to round, so each round starts its numbers 1000 further
        // on: round 3 begins at 3000.
        const int first = round * 1000;
        ChildProcess child([&](ChildProcess& self) {
            std::int32_t h[3] = {};
            for (int i = 0; i < 3; ++i) {
                if (VmxOpen(names[static_cast<std::size_t>(i)], 0, 3, h[i], "") != kOk) return;
            }
            for (int n = first;; ++n) {
                Batch batch({h[0], h[1], h[2]});
                VmxPut(h[0], std::to_string(n), recordOf(n), 1);
                for (int r = 1; r <= rowsOf(n); ++r) {
                    VmxPut(h[1], std::to_string(n) + "/" + std::to_string(r), recordOf(n + r), 1);
                }
                VmxPut(h[2], std::to_string(n), recordOf(n), 0);
                const int status = batch.Commit();
                self.Send(status == kOk ? n : -status);
                if (status != kOk) return;
            }
        });
        ASSERT_TRUE(child.started());
        // With 0 the kill may come while the child is still opening its archives or is in its
        // first batch; with up to 3 some batches are surely complete.
        const int acks = static_cast<int>(random() % 4);
        for (int k = 0; k < acks; ++k) {
            const std::int32_t n = child.Receive();
            // Compared with first and not with 0, because batch 0 of round 0 is a real one. A
            // failed commit arrives as a negative number and stops the test here.
            ASSERT_GE(n, first) << "round " << round;
            acknowledged.insert(std::to_string(n));
        }
        for (unsigned spin = static_cast<unsigned>(random() % 200000); spin > 0; --spin) {
            asm volatile("");  // a moment of random length, while the child writes on
        }
        child.Kill();
        for (std::int32_t n = child.Receive(); n >= first; n = child.Receive()) {
            acknowledged.insert(std::to_string(n));
        }

        std::map<std::string, int> rows;
        const std::vector<std::string> counters = IdsOf(names[0]);
        // Counts the rows of each batch by the part before the slash: "6/1", "6/2" and "6/3" give
        // 3 for "6", which is 1 + 6 % 4.
        for (const std::string& id : IdsOf(names[1])) ++rows[id.substr(0, id.find('/'))];
        const std::vector<std::string> totals = IdsOf(names[2]);
        EXPECT_EQ(counters, totals) << "round " << round;
        // Compared before the loop below, because rows[id] adds an entry of 0 for an id it lacks.
        // Equal sizes also rule out rows whose batch has no counter.
        ASSERT_EQ(rows.size(), counters.size()) << "round " << round;
        for (const std::string& id : counters) {
            EXPECT_EQ(rows[id], rowsOf(std::stoi(id))) << "round " << round << " batch " << id;
        }
        // Both sides must be sorted the same way: the set orders its strings as text, and the
        // archive is read in id order, where "1000" comes before "2". Batches beyond the
        // acknowledged ones are allowed, since the kill can fall between a commit and its message.
        // The set grows over all rounds, so later kills must not harm earlier batches.
        EXPECT_TRUE(std::includes(counters.begin(), counters.end(), acknowledged.begin(),
                                  acknowledged.end(), [](const std::string& a, const std::string& b) {
                                      return a < b;
                                  }))
            << "round " << round;
        for (const std::string& name : names) EXPECT_EQ(CheckArchive(name), kOk) << "round " << round;
        EXPECT_EQ(Files(), (std::vector<std::string>{"ia.ISD", "ia.ISF", "ia.ISM", "pr.ISD", "pr.ISF",
                                                     "pr.ISM", "tt.ISD", "tt.ISF", "tt.ISM"}))
            << "round " << round;
    }
}

}  // namespace
}  // namespace isam::test
