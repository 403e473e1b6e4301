// The library's operations with the power cut at each of their syncs in turn (power_cut.h):
// after every cut the next open of the archives finds each of them as the operation found it
// or as it left it (a batch played back or seen committed), never refused and never with part
// of a batch; the operation asked again then ends whole. Each operation's folder is made once
// and copied for each cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

#include "disk_calls.h"
#include "file_removals.h"
#include "isam/archive_fixture.h"
#include "isam/archive_replace.h"
#include "power_cut.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

constexpr const char* kLayout = "x8$,#";

// What an archive holds, as one number: a bit for each id the operations write, or, when the
// archive does not open, its open's status as kRefused + status.
constexpr std::int32_t kRefused = 1 << 24;
const char* const kIds[] = {"base", "new", "later", "old", "a1", "a2", "b1", "c1", "cold1", "cold2"};
constexpr std::int32_t kOtherId = 1 << 20;

std::int32_t Bit(const std::string& id) {
    for (std::size_t i = 0; i < std::size(kIds); ++i)
        if (id == kIds[i]) return 1 << i;
    return kOtherId;
}

using States = std::vector<std::int32_t>;

std::string Describe(const States& states) {
    std::string text;
    for (const std::int32_t state : states) {
        text += text.empty() ? "[" : ", ";
        if (state >= kRefused) {
            text += "open answered " + std::to_string(state - kRefused);
            continue;
        }
        std::string ids;
        for (std::size_t i = 0; i < std::size(kIds); ++i)
            if ((state & (1 << i)) != 0) ids += std::string(ids.empty() ? "" : " ") + kIds[i];
        if ((state & kOtherId) != 0) ids += " (other)";
        text += "{" + ids + "}";
    }
    return text + "]";
}

// The archives `names` of `folder` as the next workstation to open them finds them.
States StatesOf(const std::string& folder, const std::vector<std::string>& names) {
    ChildProcess workstation([&](ChildProcess& self) {
        for (const std::string& name : names) {
            std::int32_t h = 0;
            const int status = VmxOpen(folder + "/" + name, 0, 3, h, "");
            if (status != kOk) {
                self.Send(kRefused + status);
                continue;
            }
            std::int32_t bits = 0;
            std::string key, second, id;
            Record record;
            int read;
            while ((read = VmxGet(h, 0, 2, key, second, id, record)) == kOk) bits |= Bit(id);
            self.Send(read == kNotFound ? bits : kRefused + read);
            VmxClose(h);
        }
    });
    States states;
    for (std::size_t i = 0; i < names.size(); ++i) states.push_back(workstation.Receive());
    workstation.Wait();
    return states;
}

// Opens each of `names` of `folder` (creating one that is missing, when `create`): kOk with
// the handles, or the first failure.
int OpenAll(const std::string& folder, const std::vector<std::string>& names,
            std::vector<std::int32_t>& handles, bool create = false) {
    handles.assign(names.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = folder + "/" + names[i];
        int status = VmxOpen(name, 0, 3, handles[i], "");
        if (status == kMissing && create) {
            status = VmxCreate(name, 8, 0, 0, 0, kLayout);
            if (status == kOk) status = VmxOpen(name, 0, 3, handles[i], "");
        }
        if (status != kOk) return status;
    }
    return kOk;
}

bool Holds(std::int32_t handle, const std::string& wanted) {
    std::string key = wanted, second, id;
    Record record;
    return VmxGet(handle, 0, 1, key, second, id, record) == kOk;
}

// Writes `id` into each of `handles` in one batch, unless the first holds it already.
int SaveUnlessSaved(const std::vector<std::int32_t>& handles, const std::string& id) {
    if (Holds(handles.front(), id)) return kOk;
    Batch batch(handles);
    for (std::int32_t h : handles) {
        const int status = VmxPut(h, id, {std::string("r"), 1.0}, 1);
        if (status != kOk) return status;
    }
    return batch.Commit();
}

// Creates the archive `name` holding `ids`.
void MakeHolding(const std::string& name, std::initializer_list<const char*> ids) {
    std::int32_t h = 0;
    ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, kLayout), kOk) << name;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), kOk) << name;
    for (const char* id : ids) EXPECT_EQ(VmxPut(h, id, {std::string(id), 1.0}, 1), kOk);
    VmxClose(h);
}

// Creates each of `names` in `folder` holding the record "base".
void MakeWithBase(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) MakeHolding(folder + "/" + name, {"base"});
}

// An operation swept: its archives, the folder it finds (made once), and the operation
// itself, run in a child, which ends whole when asked again after a cut (it does what is left
// to do).
struct Operation {
    const char* name;
    std::vector<std::string> archives;
    std::function<void(const std::string& folder)> setUp;
    std::function<int(const std::string& folder)> run;
    // Made before each run (the staging of a restore, which the run takes away).
    std::function<void(const std::string& folder)> prepare = [](const std::string&) {};
    // States the archives may show after a cut besides the one before and the one after: the
    // steps the operation takes one after the other.
    std::vector<States> between = {};
    // The operation asked again, when that is not `run` (which makes a commit fail).
    std::function<int(const std::string& folder)> again = {};
};
void PrintTo(const Operation& op, std::ostream* out) { *out << op.name; }

const std::vector<std::string> kThree = {"a0", "a1", "a2"};

const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
        {"ASave", {"a0"}, [](const std::string& folder) { MakeWithBase(folder, {"a0"}); },
         [](const std::string& folder) {
             std::vector<std::int32_t> h;
             const int status = OpenAll(folder, {"a0"}, h);
             if (status != kOk || Holds(h[0], "new")) return status;
             return VmxPut(h[0], "new", {std::string("n"), 2.0}, 1);
         }},
        {"ABatchSave", kThree, [](const std::string& folder) { MakeWithBase(folder, kThree); },
         [](const std::string& folder) {
             std::vector<std::int32_t> h;
             const int status = OpenAll(folder, kThree, h);
             return status != kOk ? status : SaveUnlessSaved(h, "new");
         }},
        // The open that meets a batch killed at its commit point settles it (rolled back), and
        // the year goes on with a save.
        {"AnOpenSettlingAKilledBatchThenASave", kThree,
         [](const std::string& folder) {
             MakeWithBase(folder, kThree);
             ChildProcess batch([&](ChildProcess&) {
                 std::vector<std::int32_t> h;
                 OpenAll(folder, kThree, h);
                 Batch scope(h);
                 for (std::int32_t handle : h) VmxPut(handle, "new", {std::string("n"), 2.0}, 1);
                 // The commit's first removal is its super-journal's, its commit point.
                 PlanRemoval(1, AtCall::KillBeforeDoing);
                 scope.Commit();
             });
             batch.Wait();
             bool super = false;
             for (const auto& entry : std::filesystem::directory_iterator(folder))
                 super = super || entry.path().filename().string().find("-mj") != std::string::npos;
             EXPECT_TRUE(super) << "the batch was not killed at its commit point";
         },
         [](const std::string& folder) {
             std::vector<std::int32_t> h;
             const int status = OpenAll(folder, kThree, h);
             return status != kOk ? status : SaveUnlessSaved(h, "later");
         }},
        // A save whose commit fails at its commit point (the super-journal's removal): rolled
        // back from journals that were synced; then a save.
        {"ARolledBackCommitThenASave", kThree,
         [](const std::string& folder) { MakeWithBase(folder, kThree); },
         [](const std::string& folder) {
             std::vector<std::int32_t> h;
             int status = OpenAll(folder, kThree, h);
             if (status != kOk) return status;
             {
                 Batch batch(h);
                 for (std::int32_t handle : h) VmxPut(handle, "new", {std::string("n"), 2.0}, 1);
                 PlanRemoval(1, AtCall::Refuse);
                 status = batch.Commit();
                 StopRemovals();
             }
             return status == kOk ? static_cast<int>(kFailed) : SaveUnlessSaved(h, "later");
         },
         [](const std::string&) {}, {},
         [](const std::string& folder) {
             std::vector<std::int32_t> h;
             const int status = OpenAll(folder, kThree, h);
             return status != kOk ? status : SaveUnlessSaved(h, "later");
         }},
        // The archives of a new year: created one after the other, then filled in one batch.
        {"ACreateThenASave", {"a0", "a1"}, [](const std::string&) {},
         [](const std::string& folder) {
             std::vector<std::int32_t> h;
             const int status = OpenAll(folder, {"a0", "a1"}, h, true);
             return status != kOk ? status : SaveUnlessSaved(h, "new");
         },
         [](const std::string&) {},
         {{0, kRefused + kMissing}, {0, 0}}},
        // A restore's replacement of the folder's archives by staged ones (moved into place).
        {"ARestoresReplacement", {"a", "b", "c"},
         [](const std::string& folder) {
             MakeHolding(folder + "/a", {"old"});
             MakeHolding(folder + "/c", {"cold1", "cold2"});
             const std::string staged = folder + "/../staged";
             std::filesystem::create_directory(staged);
             MakeHolding(staged + "/a", {"a1", "a2"});
             MakeHolding(staged + "/b", {"b1"});
             MakeHolding(staged + "/c", {"c1"});
         },
         [](const std::string& folder) {
             const std::string stage = folder + "/stage/";
             std::vector<Replacement> archives;
             for (const char* name : {"a", "b", "c"})
                 archives.push_back({stage + name, folder + "/" + name});
             return ReplaceArchives(archives, {}, Sources::Move);
         },
         [](const std::string& folder) {
             const std::filesystem::path stage = std::filesystem::path(folder) / "stage";
             std::filesystem::remove_all(stage);
             std::filesystem::copy(std::filesystem::path(folder) / ".." / "staged", stage);
         }},
    };
    return operations;
}

class PowerCutSweepTest : public TempDirTest, public ::testing::WithParamInterface<Operation> {
protected:
    // The folder `name`, a copy of `from`.
    std::string CopyOf(const std::string& from, const std::string& name) const {
        std::filesystem::copy(Path(from), Path(name));
        return Path(name);
    }

    static int RunApart(const Operation& op, const std::string& folder, bool again = false) {
        op.prepare(folder);
        const auto& run = again && op.again ? op.again : op.run;
        ChildProcess child([&](ChildProcess& self) { self.Send(run(folder)); });
        const std::int32_t status = child.Receive();
        child.Wait();
        return status;
    }
};

TEST_P(PowerCutSweepTest, EveryCutLeavesTheArchivesBeforeOrAfterAndTheOperationAgainEndsWhole) {
    const Operation& op = GetParam();
    std::filesystem::create_directory(Path("before"));
    op.setUp(Path("before"));
    // The archives before the operation and after it, on a copy.
    const std::string probe = CopyOf("before", "probe");
    const States before = StatesOf(probe, op.archives);
    ASSERT_EQ(RunApart(op, probe), kOk);
    const States after = StatesOf(probe, op.archives);
    ASSERT_NE(before, after) << Describe(before);
    int cuts = 0;
    for (int n = 1;; ++n) {
        const std::string folder = CopyOf("before", "cut" + std::to_string(n));
        op.prepare(folder);
        ChildProcess child([&](ChildProcess& self) {
            PlanPowerCut(n);
            self.Send(op.run(folder));
        });
        const std::int32_t answered = child.Receive();
        child.Wait();
        if (answered != ChildProcess::kGone) {
            EXPECT_EQ(answered, kOk) << "uncut, at " << n << " syncs";
            break;
        }
        ++cuts;
        const States found = StatesOf(folder, op.archives);
        const bool known = found == before || found == after ||
                           std::find(op.between.begin(), op.between.end(), found) != op.between.end();
        EXPECT_TRUE(known) << "cut at sync " << n << ": " << Describe(found) << ", before "
                           << Describe(before) << ", after " << Describe(after);
        EXPECT_EQ(RunApart(op, folder, true), kOk) << "asked again after the cut at sync " << n;
        EXPECT_EQ(StatesOf(folder, op.archives), after)
            << "asked again after the cut at sync " << n << ": " << Describe(after) << " wanted";
        std::filesystem::remove_all(folder);
    }
    EXPECT_GT(cuts, 2);
}

INSTANTIATE_TEST_SUITE_P(Operations, PowerCutSweepTest, ::testing::ValuesIn(Operations()),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace isam::test
