// Another workstation's writer stopped at each sync of a batch's commit - its journals and its
// super-journal standing, its locks held, as a machine that froze or a share that stalled leaves
// them - met by this one: an archive outside the batch opens and reads at once, without a wait,
// whatever of the batch stands beside it; the batch's archives are waited for within one bound
// for all of them, and past it answered kBusy naming the archive; nothing of the live batch is
// judged or settled meanwhile, and once the writer goes on its batch is whole.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "isam/archive_fixture.h"
#include "isam/busy_archive.h"
#include "isam/held_batch.h"
#include "isam/read_snapshot.h"
#include "isam/wait_budget.h"
#include "power_cut.h"
#include "support/child_process.h"
#include "support/pause_watch.h"

namespace isam::test {
namespace {

// The bound of the waits: what a test checks them against, never a time of its own.
constexpr std::chrono::milliseconds kBound{200};
// What the writer says when it stopped at its sync.
constexpr std::int32_t kStopped = 1000;

const std::vector<std::string> kBatch = {"2024ABpr", "2024ABia", "2024ABmc"};
const std::vector<std::string> kOthers = {"2024ABct", "2023ABct", "dataz"};

class StoppedWriterTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        for (const auto* names : {&kBatch, &kOthers}) {
            for (const std::string& name : *names) {
                const std::int32_t h = CreateOpen(Path(name), 8, "&,$");
                EXPECT_EQ(VmxPut(h, "base", {std::int32_t{0}, std::string("prima")}, 1), kOk);
                VmxClose(h);
            }
        }
        SetBusyWait(kBound);
    }
    void TearDown() override {
        SetBusyWait(wait_);
        TempDirTest::TearDown();
    }

    // Another workstation writing "rN" into every archive of kBatch in one batch, stopped at the
    // n-th sync of its commit until told to go on: it says kStopped there, then the commit's
    // answer (that alone when the commit made fewer syncs).
    std::unique_ptr<ChildProcess> Writer(int n) {
        return std::make_unique<ChildProcess>([this, n](ChildProcess& self) {
            std::vector<std::int32_t> handles;
            for (const std::string& name : kBatch) {
                std::int32_t h = 0;
                if (VmxOpen(Path(name), 0, 3, h, "") != kOk) return;
                handles.push_back(h);
            }
            Batch batch(handles);
            for (const std::int32_t h : handles)
                VmxPut(h, "r" + std::to_string(n), {std::int32_t{n}, std::string("dopo")}, 1);
            PlanStopAtSync(n, [&] {
                self.Send(kStopped);
                self.Receive();
            });
            const int committed = batch.Commit();
            PlanStopAtSync(0, {});
            self.Send(committed);
        });
    }

    // Opens `name` and reads its record "base": the status of the first call that failed.
    int OpenAndRead(const std::string& name) {
        std::int32_t h = 0;
        int status = VmxOpen(Path(name), 0, 3, h, "");
        if (status == kOk) {
            std::string key = "base", second, id;
            Record record;
            status = VmxGet(h, 0, 1, key, second, id, record);
        }
        VmxClose(h);
        return status;
    }

    std::chrono::milliseconds wait_ = BusyWait();
};

TEST_F(StoppedWriterTest, ALiveBatchIsWaitedForWithinOneBoundAndNeverSettled) {
    int stops = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("stopped at sync " + std::to_string(n));
        const auto writer = Writer(n);
        const std::int32_t said = writer->Receive();
        if (said != kStopped) {
            EXPECT_EQ(said, kOk);
            break;
        }
        ++stops;
        {
            // Nothing of the live batch holds up an archive outside it.
            const PauseWatch watch;
            for (const std::string& name : kOthers) EXPECT_EQ(OpenAndRead(name), kOk) << name;
            EXPECT_EQ(watch.pauses(), 0) << "an archive outside the batch waited for it";
        }
        {
            // The batch's archives, the one by one and the backup's moment of them all, within
            // one bound: each answers, or past the bound is named.
            const PauseWatch watch;
            const WaitBudget one(kBound);
            for (const std::string& name : kBatch) {
                const int status = OpenAndRead(name);
                if (status == kBusy) {
                    EXPECT_EQ(LastBusyArchive(), Path(name));
                } else {
                    EXPECT_EQ(status, kOk) << name;
                }
            }
            std::vector<std::string> names;
            for (const std::string& name : kBatch) names.push_back(Path(name));
            ReadSnapshot snapshot;
            const int taken = snapshot.Open(names);
            if (taken == kBusy) {
                EXPECT_NE(std::find(names.begin(), names.end(), LastBusyArchive()), names.end());
                EXPECT_EQ(snapshot.busyName(), LastBusyArchive());
            } else {
                EXPECT_EQ(taken, kOk);
            }
            snapshot.Close();
            EXPECT_LE(watch.paused(), kBound) << "the waits passed their one bound";
        }
        // The writer goes on: its batch is whole, and nothing of it is left beside the archives.
        writer->Send(1);
        EXPECT_EQ(writer->Receive(), kOk);
        writer->Wait();
        for (const std::string& name : kBatch) {
            const std::vector<std::string> ids = Ids(Path(name));
            EXPECT_NE(std::find(ids.begin(), ids.end(), "r" + std::to_string(n)), ids.end())
                << name;
        }
        for (const std::string& file : Files()) {
            EXPECT_EQ(file.find("-journal"), std::string::npos) << file;
            EXPECT_EQ(file.find("-mj"), std::string::npos) << file;
        }
    }
    // The commit of a batch over three archives syncs each journal and database, and its
    // super-journal.
    EXPECT_GE(stops, 7);
}

// The tests' other workstation stopped in its save (held_batch.h): a read of its archives
// answers kBusy naming the one held, an empty archive among them too; let go, its save is
// whole and the archives read again.
TEST_F(StoppedWriterTest, TheHeldBatchOfTheTestsHoldsItsArchivesUntilReleased) {
    const std::int32_t empty = CreateOpen(Path("2024ABcx"), 8, "&,$");
    VmxClose(empty);
    HeldBatch held({Path("2024ABpr"), Path("2024ABcx")});
    ASSERT_TRUE(held.holding());
    EXPECT_TRUE(ReadWouldWait(Path("2024ABpr")));
    {
        const WaitBudget one(kBound);
        EXPECT_EQ(OpenAndRead("2024ABpr"), kBusy);
        EXPECT_EQ(LastBusyArchive(), Path("2024ABpr"));
    }
    EXPECT_EQ(OpenAndRead("2024ABct"), kOk);
    EXPECT_TRUE(held.Release());
    EXPECT_FALSE(ReadWouldWait(Path("2024ABpr")));
    EXPECT_EQ(OpenAndRead("2024ABpr"), kOk);
    EXPECT_EQ(Ids(Path("2024ABpr")), std::vector<std::string>{"base"});
    EXPECT_EQ(Ids(Path("2024ABcx")), std::vector<std::string>{"~"});
}

}  // namespace
}  // namespace isam::test
