// Replacing a set of archives by other archives' files, all or nothing.
#include <fstream>
#include <sstream>

#include "isam/archive_fixture.h"
#include "isam/archive_replace.h"
#include "isam/fault_hook.h"
#include "isam/file_in_the_way.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

constexpr const char* kLayout = "x10$,#";

// Two sources are ready in the folder, but only one target stands, so a single call shows both an
// archive being replaced and one being put where none was. Each test starts from this same folder.
class ReplaceTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Make(Path("new_a"), {"a1", "a2", "a3"});
        Make(Path("new_b"), {"b1"});
        Make(Path("a"), {"old"});  // "b" does not exist yet
        std::ofstream(Path("new.log")) << "new log";
        std::ofstream(Path("a.log")) << "old log";
    }
    void TearDown() override {
        // A loop over the steps can end with a fault still planned. Planning call 0, a number the
        // loops never use since they count from 1, keeps it from reaching the next test.
        testing::PlanReplacementCall(0, testing::ReplacementFault::Refuse);
        TempDirTest::TearDown();
    }

    // Each id serves as the record's key and as its first field, so reading the ids back tells
    // which source an archive came from. The handle is closed before returning, because an archive
    // still open would make a replacement answer kBusy.
    static void Make(const std::string& name, const std::vector<std::string>& ids) {
        const std::int32_t h = CreateOpen(name, 5, kLayout);
        for (const std::string& id : ids) EXPECT_EQ(VmxPut(h, id, {id, 1.5}, 1), kOk);
        VmxClose(h);
    }
    // Every file of the folder with its content.
    std::map<std::string, std::string> Folder() const {
        // Names and bytes are compared together, so a staged file left behind, a lost file and a
        // changed one all show as a difference.
        std::map<std::string, std::string> files;
        for (const std::string& name : Files()) files[name] = Bytes(Path(name));
        return files;
    }
    // The sources stay in place with this form of the call, so a test can repeat it without making
    // them again.
    int ReplaceAll() {
        return ReplaceArchives({{Path("new_a"), Path("a")}, {Path("new_b"), Path("b")}},
                               {{Path("new.log"), Path("a.log")}});
    }
    // What ReplaceAll would find of its targets now, asked up front.
    int AllFree() { return TargetsFree({{Path("new_a"), Path("a")}, {Path("new_b"), Path("b")}}); }
};

TEST_F(ReplaceTest, TargetsTakeTheSourcesAndNothingIsLeftBeside) {
    const auto sources = std::map<std::string, std::string>{
        {"new_a.ISD", Bytes(Path("new_a.ISD"))}, {"new_b.ISM", Bytes(Path("new_b.ISM"))}};
    ASSERT_EQ(ReplaceAll(), kOk);
    EXPECT_EQ(Ids(Path("a")), (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(Ids(Path("b")), (std::vector<std::string>{"b1"}));
    EXPECT_EQ(Bytes(Path("a.log")), "new log");
    EXPECT_EQ(CheckArchive(Path("a")), kOk);
    // The whole listing is compared: three files for each of four archives and two logs make 14
    // names, so any staged or set-aside file left over fails the test.
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.ISD", "a.ISF", "a.ISM", "a.log", "b.ISD",
                                                 "b.ISF", "b.ISM", "new.log", "new_a.ISD",
                                                 "new_a.ISF", "new_a.ISM", "new_b.ISD",
                                                 "new_b.ISF", "new_b.ISM"}));
    EXPECT_EQ(Bytes(Path("new_a.ISD")), sources.at("new_a.ISD"));  // sources are copied
    EXPECT_EQ(Ids(Path("new_a")), (std::vector<std::string>{"a1", "a2", "a3"}));
}

// Asked up front, the targets' claims answer as the replacement's would, and change nothing (a
// target that does not stand yet, "b", gets no lock file).
TEST_F(ReplaceTest, ATargetOpenAnywhereChangesNothing) {
    const auto before = Folder();
    EXPECT_EQ(AllFree(), kOk);
    EXPECT_EQ(Folder(), before);
    std::int32_t h = 0;
    // The handle belongs to this same process, which is enough to make the target busy.
    ASSERT_EQ(VmxOpen(Path("a"), 0, 3, h, ""), kOk);
    EXPECT_EQ(AllFree(), kBusy);
    EXPECT_EQ(ReplaceAll(), kBusy);
    VmxClose(h);
    EXPECT_EQ(Folder(), before);

    // Another process holding the second target (which it just created).
    Make(Path("b"), {"other"});
    const auto withB = Folder();
    ChildProcess child([&](ChildProcess& self) {
        std::int32_t handle = 0;
        self.Send(VmxOpen(Path("b"), 0, 3, handle, ""));
        // Waiting here keeps the child alive with its handle open. If it returned, the process
        // would end and the target would no longer be held.
        self.Receive();
    });
    ASSERT_EQ(child.Receive(), kOk);
    EXPECT_EQ(AllFree(), kBusy);
    EXPECT_EQ(ReplaceAll(), kBusy);
    EXPECT_EQ(Folder(), withB);
    // The holder dies without closing its handle, so the calls below also show that a dead
    // process's claim does not keep a target busy.
    child.Kill();
    EXPECT_EQ(AllFree(), kOk);
    EXPECT_EQ(ReplaceAll(), kOk);
    EXPECT_EQ(Ids(Path("b")), (std::vector<std::string>{"b1"}));
}

TEST_F(ReplaceTest, AFailureAtAnyStepPutsEveryOldFileBack) {
    const auto before = Folder();
    // Each round refuses one later disk call, and the first kOk ends the loop. If a replacement
    // made 12 such calls, steps 1 to 12 would fail and step 13 would succeed. A failed round must
    // restore everything, since the next one starts from the folder it leaves.
    int step = 1;
    for (;; ++step) {
        testing::PlanReplacementCall(step, testing::ReplacementFault::Refuse);
        const int status = ReplaceAll();
        if (status == kOk) break;
        EXPECT_EQ(status, kDiskError) << "step " << step;
        EXPECT_EQ(Folder(), before) << "step " << step;
        // Stops the loop if the replacement keeps failing whatever the step.
        ASSERT_LT(step, 40);
    }
    // Without this, a fault that never struck would give kOk at step 1 and the test would pass
    // having checked no failure.
    EXPECT_GT(step, 10);  // copies and renames of two archives and a file
    EXPECT_EQ(Ids(Path("a")), (std::vector<std::string>{"a1", "a2", "a3"}));
}

TEST_F(ReplaceTest, MovedSourcesTakeTheTargetsPlaceAndAFailureAtAnyStepKeepsTheTargets) {
    // The folder's files but the sources, and the sources made again for each try.
    const auto targets = [&] {
        auto files = Folder();
        // A search from position 0 matches only names that begin with "new", so "new.log" is
        // dropped and "a.log" stays.
        std::erase_if(files, [](const auto& file) { return file.first.rfind("new", 0) == 0; });
        return files;
    };
    // A failed move may have taken some source files and left others. Whatever remains is removed
    // first, a missing file being no error to remove, and the log is simply overwritten.
    const auto remake = [&] {
        for (const char* source : {"new_a", "new_b"}) {
            for (const char* extension : {".ISD", ".ISM", ".ISF"}) {
                std::filesystem::remove(Path(std::string(source) + extension));
            }
        }
        Make(Path("new_a"), {"a1", "a2", "a3"});
        Make(Path("new_b"), {"b1"});
        std::ofstream(Path("new.log")) << "new log";
    };
    const auto moveAll = [&] {
        return ReplaceArchives({{Path("new_a"), Path("a")}, {Path("new_b"), Path("b")}},
                               {{Path("new.log"), Path("a.log")}}, Sources::Move);
    };
    const auto before = targets();
    int step = 1;
    for (;; ++step) {
        remake();
        // Planned after the sources are rebuilt, so the fault is kept for the move itself.
        testing::PlanReplacementCall(step, testing::ReplacementFault::Refuse);
        const int status = moveAll();
        if (status == kOk) break;
        EXPECT_EQ(status, kDiskError) << "step " << step;
        // Only the targets are compared, because a failed move is not required here to leave its
        // sources whole.
        EXPECT_EQ(targets(), before) << "step " << step;
        ASSERT_LT(step, 40);
    }
    EXPECT_GT(step, 10);
    EXPECT_EQ(Ids(Path("a")), (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(Ids(Path("b")), (std::vector<std::string>{"b1"}));
    EXPECT_EQ(Bytes(Path("a.log")), "new log");
    EXPECT_EQ(CheckArchive(Path("a")), kOk);
    // The sources were moved, not copied.
    for (const char* moved : {"new_a.ISD", "new_a.ISM", "new_b.ISD", "new_b.ISM", "new.log"}) {
        // The list has no .ISF names: the test asks nothing about what becomes of those files of
        // the sources.
        EXPECT_FALSE(std::filesystem::exists(Path(moved))) << moved;
    }
}

TEST_F(ReplaceTest, ADeadWritersJournalGoesAsideWithTheOldDatabase) {
    // A journal belongs to the database it was written beside. Left under this name, it would
    // stand next to the new a.ISD, whose changes it does not describe.
    std::ofstream(Path("a.ISD-journal")) << std::string(4096, 'j');
    ASSERT_EQ(ReplaceAll(), kOk);
    EXPECT_FALSE(std::filesystem::exists(Path("a.ISD-journal")));
    EXPECT_EQ(Ids(Path("a")), (std::vector<std::string>{"a1", "a2", "a3"}));
}

TEST_F(ReplaceTest, AnIncompleteSourceOrAPlainFileOfANameNotCarriedIsRefused) {
    const auto before = Folder();
    EXPECT_EQ(ReplaceArchives({{Path("none"), Path("a")}}), kMissing);
    ASSERT_EQ(unlink(Path("new_b.ISM").c_str()), 0);
    // Taken again because the test itself has just removed a file. The three refusals below must
    // leave exactly this folder.
    const auto withoutLayout = Folder();
    // The database of new_b is still there without its .ISM, so the answer differs from the
    // kMissing given when the source does not exist at all.
    EXPECT_EQ(ReplaceArchives({{Path("new_b"), Path("a")}}), kBadArchive);
    EXPECT_EQ(ReplaceArchives({}, {{Path("none.log"), Path("a.log")}}), kMissing);
    // The source file exists, so it is the target's name that is refused.
    EXPECT_EQ(ReplaceArchives({}, {{Path("new.log"), Path("rr")}}), kFailed);
    EXPECT_EQ(Folder(), withoutLayout);
}

// A link at a source's database, to a database outside the sources, is named as the other
// files of a replacement are (kFileInTheWay), with or without a file at its end, and nothing
// changes.
TEST_F(ReplaceTest, ALinkAtASourcesDatabaseIsNamed) {
    std::filesystem::create_directory(Path("outside"));
    Make(Path("outside/other"), {"o1"});
    ASSERT_EQ(rename(Path("new_a.ISD").c_str(), Path("new_a.ISD.aside").c_str()), 0);
    // The second end does not exist. A check that followed the link would find nothing there and
    // could take the source for missing instead of naming the link.
    for (const char* end : {"outside/other.ISD", "outside/none.ISD"}) {
        SCOPED_TRACE(end);
        ASSERT_EQ(symlink(Path(end).c_str(), Path("new_a.ISD").c_str()), 0);
        const auto before = Folder();
        for (const Sources sources : {Sources::Copy, Sources::Move}) {
            EXPECT_EQ(ReplaceArchives({{Path("new_a"), Path("a")}}, {}, sources), kFileInTheWay);
            EXPECT_EQ(LastFileInTheWay().path, Path("new_a.ISD"));
            EXPECT_EQ(LastFileInTheWay().what, FileInTheWay::What::Link);
            EXPECT_EQ(Folder(), before);
        }
        // Removes the link and not what it points to, freeing the name for the next round's link.
        ASSERT_EQ(unlink(Path("new_a.ISD").c_str()), 0);
    }
    EXPECT_EQ(Ids(Path("a")), std::vector<std::string>{"old"});
    // The archive at the link's end keeps its record, even after the calls that were asked to move
    // their sources.
    EXPECT_EQ(Ids(Path("outside/other")), std::vector<std::string>{"o1"});
}

}  // namespace
}  // namespace isam::test
