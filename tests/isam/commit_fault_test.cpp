// A disk call failing at each step of a batch's commit: the commit's answer is what the disk
// holds - kOk when the batch is whole there, a failure when none of it is.
#include <string>
#include <vector>

#include "disk_calls.h"
#include "isam/archive_fixture.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

// What a later open of the archives reads: every archive with the batch's record, none, or
// some (a half batch).
enum OnDisk : std::int32_t { kNone = 0, kWhole = 1, kHalf = 2, kUnreadable = 3 };

class CommitFaultTest : public TempDirTest {
protected:
    // Archives holding the record "base", for one trial.
    std::vector<std::string> MakeArchives(const std::string& trial, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(Path(trial + "_" + std::to_string(i)));
            const std::int32_t h = CreateOpen(names.back(), 8, "x8$,#");
            EXPECT_EQ(VmxPut(h, "base", {std::string("b"), 1.0}, 1), kOk);
            VmxClose(h);
        }
        return names;
    }

    // Read by another process, as the next workstation to open them.
    static OnDisk Read(const std::vector<std::string>& names) {
        ChildProcess reader([&](ChildProcess& self) {
            int with = 0;
            for (const std::string& name : names) {
                std::int32_t h = 0;
                if (VmxOpen(name, 0, 3, h, "") != kOk) {
                    self.Send(kUnreadable);
                    return;
                }
                std::string key = "new", second, id;
                Record record;
                if (VmxGet(h, 0, 1, key, second, id, record) == kOk) ++with;
                VmxClose(h);
            }
            self.Send(with == 0 ? kNone : with == static_cast<int>(names.size()) ? kWhole : kHalf);
        });
        return static_cast<OnDisk>(reader.Receive());
    }
};

TEST_F(CommitFaultTest, TheAnswerOfACommitThatMeetsAFailingDiskCallIsWhatTheDiskHolds) {
    const struct {
        AtCall what;
        int archives;
        const char* name;
    } cases[] = {{AtCall::Refuse, 3, "refused_of_3"},
                 {AtCall::FailAfterDoing, 3, "failed_after_doing_of_3"},
                 {AtCall::Refuse, 1, "refused_of_1"},
                 {AtCall::FailAfterDoing, 1, "failed_after_doing_of_1"}};
    for (const auto& c : cases) {
        int committed = 0, failed = 0;
        for (int n = 1;; ++n) {
            const std::string trial = std::string(c.name) + "_" + std::to_string(n);
            const std::vector<std::string> names = MakeArchives(trial, c.archives);
            bool hit = false;
            int status = kOk;
            {
                const DiskCallShim shim;
                std::vector<std::int32_t> handles(names.size());
                for (std::size_t i = 0; i < names.size(); ++i) {
                    ASSERT_EQ(VmxOpen(names[i], 0, 3, handles[i], ""), kOk);
                }
                Batch batch(handles);
                for (std::int32_t h : handles) {
                    ASSERT_EQ(VmxPut(h, "new", {std::string("n"), 2.0}, 1), kOk);
                }
                PlanDiskCall(n, c.what);
                status = batch.Commit();
                hit = DiskCallHit();
                StopDiskCalls();
                for (std::int32_t h : handles) VmxClose(h);
            }
            const OnDisk onDisk = Read(names);
            EXPECT_NE(onDisk, kHalf) << trial;
            EXPECT_NE(onDisk, kUnreadable) << trial;
            EXPECT_EQ(status == kOk, onDisk == kWhole) << trial << " answered " << status;
            (status == kOk ? committed : failed) += 1;
            if (!hit) break;
        }
        // Both answers came: faults fell before the commit point and, beside the run without a
        // fault, a removal that was made though it answered an error was taken as saved.
        EXPECT_GE(committed, c.what == AtCall::FailAfterDoing ? 2 : 1) << c.name;
        EXPECT_GT(failed, 0) << c.name;
    }
}

}  // namespace
}  // namespace isam::test
