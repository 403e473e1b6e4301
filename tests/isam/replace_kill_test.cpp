// A replacement of archives killed at any of its disk calls, or with any one of them failing
// before or after it is done: once an archive of the folder is opened again, by a process
// that completes nothing first, the folder holds every old file or every new one, and nothing
// the replacement staged; links planted in the folder are refused and never followed, and a
// marker planted there that names anything else than the folder's archives changes nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "isam/archive_fixture.h"
#include "isam/archive_replace.h"
#include "isam/fault_hook.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

using testing::ReplacementFault;

constexpr const char* kLayout = "x10$,#";

class ReplaceKillTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        std::filesystem::create_directory(Path("stage"));
        MakeOld();
        oldState_ = State();
        Stage();
        EXPECT_EQ(ReplaceAll(), kOk);
        newState_ = State();
        EXPECT_NE(oldState_, newState_);
    }
    void TearDown() override {
        testing::PlanReplacementCall(0, ReplacementFault::Refuse);
        TempDirTest::TearDown();
    }

    static void Make(const std::string& name, const std::vector<std::string>& ids) {
        const std::int32_t h = CreateOpen(name, 5, kLayout);
        for (const std::string& id : ids) EXPECT_EQ(VmxPut(h, id, {id, 1.5}, 1), kOk);
        VmxClose(h);
    }
    // The folder before: "a" and "c" with old records, "b" missing, an old log.
    void MakeOld() {
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            if (entry.is_regular_file() || entry.is_symlink()) std::filesystem::remove(entry.path());
        }
        Make(Path("a"), {"old"});
        Make(Path("c"), {"cold1", "cold2"});
        std::ofstream(Path("a.log")) << "old log";
    }
    // The new files, staged apart as a restore stages them.
    void Stage() {
        std::filesystem::remove_all(Path("stage"));
        std::filesystem::create_directory(Path("stage"));
        Make(Path("stage/a"), {"a1", "a2"});
        Make(Path("stage/b"), {"b1"});
        Make(Path("stage/c"), {"c1"});
        std::ofstream(Path("stage/new.log")) << "new log";
    }
    int ReplaceAll() {
        return ReplaceArchives({{Path("stage/a"), Path("a")}, {Path("stage/b"), Path("b")},
                                {Path("stage/c"), Path("c")}},
                               {{Path("stage/new.log"), Path("a.log")}}, Sources::Move);
    }

    // What the folder holds, as the program reads it.
    std::map<std::string, std::vector<std::string>> State() const {
        std::map<std::string, std::vector<std::string>> state;
        for (const char* archive : {"a", "b", "c"}) state[archive] = Ids(Path(archive));
        state["a.log"] = {Bytes(Path("a.log"))};
        return state;
    }
    // What a replacement staged or set aside, left in the folder.
    std::vector<std::string> Left() const {
        std::vector<std::string> left;
        for (const std::string& name : Files()) {
            if (name.ends_with(".replace~") || name.ends_with(".old~") || name.ends_with("replacing~")) {
                left.push_back(name);
            }
        }
        return left;
    }
    // Whole: the old state or the new one, nothing left, every archive readable.
    void ExpectWhole(const std::string& what) {
        const auto state = State();
        EXPECT_TRUE(state == oldState_ || state == newState_) << what;
        EXPECT_EQ(Left(), std::vector<std::string>{}) << what;
        for (const char* archive : {"a", "c"}) EXPECT_EQ(CheckArchive(Path(archive)), kOk) << what;
    }

    std::map<std::string, std::vector<std::string>> oldState_, newState_;
};

TEST_F(ReplaceKillTest, KilledAtAnyDiskCallTheNextOpenOfAnArchiveFindsTheFolderWhole) {
    for (const ReplacementFault kill : {ReplacementFault::KillBefore, ReplacementFault::KillAfterDoing}) {
        int n = 1;
        for (;; ++n) {
            const std::string what = (kill == ReplacementFault::KillBefore ? "killed before call "
                                                                           : "killed after call ") +
                                     std::to_string(n);
            MakeOld();
            Stage();
            ChildProcess child([&](ChildProcess& self) {
                testing::PlanReplacementCall(n, kill);
                self.Send(ReplaceAll());
            });
            const std::int32_t answer = child.Receive();
            child.Wait();
            if (answer != ChildProcess::kGone) {
                EXPECT_EQ(answer, kOk) << what;
                break;
            }
            // This process opens the archives as it finds them (State): the first open
            // finishes what the killed one left.
            ExpectWhole(what);
            // The next replacement goes as if nothing had happened.
            Stage();
            EXPECT_EQ(ReplaceAll(), kOk) << what;
            EXPECT_EQ(State(), newState_) << what;
            EXPECT_EQ(Left(), std::vector<std::string>{}) << what;
            ASSERT_LT(n, 200);
        }
        EXPECT_GT(n, 20);  // the copies, the marker, the renames of three archives and a file
    }
}

TEST_F(ReplaceKillTest, AnyOneDiskCallFailingBeforeOrAfterItIsDoneLeavesTheFolderWhole) {
    for (const ReplacementFault fault : {ReplacementFault::Refuse, ReplacementFault::FailAfterDoing}) {
        for (int n = 1;; ++n) {
            const std::string what = (fault == ReplacementFault::Refuse ? "refused call "
                                                                        : "failed after call ") +
                                     std::to_string(n);
            MakeOld();
            Stage();
            testing::PlanReplacementCall(n, fault);
            const int status = ReplaceAll();
            const bool hit = testing::ReplacementCallHit();
            testing::PlanReplacementCall(0, fault);
            // The answer is what the disk holds.
            EXPECT_EQ(State(), status == kOk ? newState_ : oldState_) << what << ": " << status;
            EXPECT_EQ(CompleteReplacement(dir_.string()), kOk) << what;
            EXPECT_EQ(State(), status == kOk ? newState_ : oldState_) << what;
            ExpectWhole(what);
            if (!hit) break;
            ASSERT_LT(n, 200);
        }
    }
}

TEST_F(ReplaceKillTest, LinksPlantedInTheFolderAreRefusedAndNeverFollowed) {
    MakeOld();
    const std::string outside = Path("stage/outside.txt");
    for (const char* planted : {"a.ISF", "a.ISD.replace~", "b.ISM.old~", "a.log.replace~"}) {
        SCOPED_TRACE(planted);
        Stage();
        std::ofstream(outside) << "fuori";
        std::filesystem::remove(Path(planted));  // the lock file a link takes the place of
        ASSERT_EQ(symlink(outside.c_str(), Path(planted).c_str()), 0);
        if (std::string(planted) == "a.ISF") {
            // Opening the archive does not follow the link either.
            std::int32_t h = 0;
            EXPECT_NE(VmxOpen(Path("a"), 0, 3, h, ""), kOk);
        }
        EXPECT_EQ(LinkedTarget({{Path("stage/a"), Path("a")}, {Path("stage/b"), Path("b")}},
                               {{Path("stage/new.log"), Path("a.log")}}),
                  Path(planted));
        EXPECT_EQ(ReplaceAll(), kLink);
        EXPECT_EQ(CompleteReplacement(dir_.string()), kOk);
        EXPECT_EQ(Bytes(outside), "fuori");
        struct stat info;
        EXPECT_EQ(lstat(Path(planted).c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link is left alone";
        std::filesystem::remove(Path(planted));
        EXPECT_EQ(State(), oldState_);
    }
}

TEST_F(ReplaceKillTest, AReplacementHeldByAnotherProcessIsWaitedFor) {
    MakeOld();
    Stage();
    ChildProcess child([&](ChildProcess& self) {
        // Holds the folder's marker, as a replacement running there does.
        const int fd = open(Path(".archives-replacing~").c_str(), O_RDWR | O_CREAT, 0666);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_len = 1;
        self.Send(fcntl(fd, F_OFD_SETLK, &lock));
        self.Receive();
    });
    ASSERT_EQ(child.Receive(), 0);
    EXPECT_EQ(ReplaceAll(), kBusy);
    EXPECT_EQ(CompleteReplacement(dir_.string()), kBusy);
    std::int32_t h = 0;
    EXPECT_EQ(VmxOpen(Path("a"), 0, 3, h, ""), kBusy);
    child.Kill();
    EXPECT_EQ(State(), oldState_);
    EXPECT_EQ(CompleteReplacement(dir_.string()), kOk);
    EXPECT_EQ(Left(), std::vector<std::string>{});
    Stage();
    EXPECT_EQ(ReplaceAll(), kOk);
    EXPECT_EQ(State(), newState_);
}

TEST_F(ReplaceKillTest, AMarkerNamingAnythingButTheFolderArchivesFilesChangesNothing) {
    MakeOld();
    Stage();
    // Beside every name a planted marker could give, the files a replacement would rename or
    // remove there: in the folder, and in a folder under it that the names reach.
    const auto plant = [&](const std::string& name) {
        std::ofstream(Path(name)) << name;
        std::ofstream(Path(name + ".replace~")) << "planted";
        std::ofstream(Path(name + ".old~")) << "planted";
    };
    for (const char* name : {"stage/victim.ISD", "stage/keep.txt", "rr", "a.ISD-journal"})
        plant(name);
    std::ofstream(Path("a.ISD.replace~")) << "planted";
    const std::string up = "../" + dir_.filename().string() + "/stage/";
    const std::string entries[] = {
        "1 1 stage/victim.ISD",
        "1 1 " + up + "victim.ISD",
        "1 1 " + up + "keep.txt",
        "1 1 " + Path("stage/victim.ISD"),
        "1 1 rr",
        "1 1 ",
        "1 1 .",
        "1 1 ..",
        "1 1 .ISD",
        "1 0 c.ISD",
        "1 1 a.ISD-journal",
        "2 1 a.ISD",
        "11 a.ISD",
    };
    // Every file under the folder, with its content.
    const auto tree = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
            if (entry.is_regular_file())
                files[entry.path().string()] = Bytes(entry.path().string());
        }
        return files;
    };
    for (const std::string& entry : entries) {
        SCOPED_TRACE(entry);
        // A valid entry first: the whole marker is refused, not only its bad line.
        std::ofstream(Path(".archives-replacing~")) << "vemla replacement 1\n1 1 a.ISD\n"
                                                    << entry << "\nvemla replacement 1\n";
        const auto before = tree();
        std::int32_t h = 0;
        EXPECT_EQ(VmxOpen(Path("c"), 0, 3, h, ""), kBadMarker);
        EXPECT_EQ(CheckArchive(Path("a")), kBadMarker);
        EXPECT_EQ(CompleteReplacement(dir_.string()), kBadMarker);
        EXPECT_EQ(ReplaceAll(), kBadMarker);
        EXPECT_EQ(tree(), before);
    }
    std::filesystem::remove(Path(".archives-replacing~"));
    EXPECT_EQ(Ids(Path("c")), oldState_["c"]);
}

}  // namespace
}  // namespace isam::test
