// A replacement of archives killed at any of its disk calls, or with any one of them failing
// before or after it is done: once an archive of the folder is opened again, by a process
// that completes nothing first, the folder holds every old file or every new one, and nothing
// the replacement staged; links planted in the folder are refused and never followed, and a
// marker planted there that names anything else than the folder's archives changes nothing.
// Workstations that meet another's replacement wait for it, an open that takes its archive's
// marker after the replacement's claims were let go too.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "isam/archive_fixture.h"
#include "isam/archive_replace.h"
#include "isam/fault_hook.h"
#include "isam/file_in_the_way.h"
#include "isam/marker_list.h"
#include "support/bytes_read.h"
#include "support/child_process.h"
#include "support/pause_watch.h"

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
    // Kills that left the marker for the next open to conclude (those in the renames).
    int pending = 0;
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
            pending += ReplacementPending(dir_.string()) ? 1 : 0;
            // This process opens the archives as it finds them (State): the first open
            // finishes what the killed one left.
            ExpectWhole(what);
            EXPECT_FALSE(ReplacementPending(dir_.string())) << what;
            // The next replacement goes as if nothing had happened.
            Stage();
            EXPECT_EQ(ReplaceAll(), kOk) << what;
            EXPECT_EQ(State(), newState_) << what;
            EXPECT_EQ(Left(), std::vector<std::string>{}) << what;
            ASSERT_LT(n, 200);
        }
        EXPECT_GT(n, 20);  // the copies, the marker, the renames of three archives and a file
    }
    EXPECT_GT(pending, 0);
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
            // The answer is what the disk holds, and one failure leaves nothing to conclude.
            EXPECT_EQ(State(), status == kOk ? newState_ : oldState_) << what << ": " << status;
            EXPECT_FALSE(ReplacementPending(dir_.string())) << what;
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
    // A link at a lock file, which the replacement opens and never renames, is refused as its
    // open refuses it (planted_files_test.cpp).
    for (const char* planted : {"a.ISD", "a.ISD.replace~", "b.ISM.old~", "a.log.replace~"}) {
        SCOPED_TRACE(planted);
        Stage();
        std::ofstream(outside) << "fuori";
        // The database a link takes the place of is kept aside.
        const std::string aside = Path(planted) + ".aside";
        const bool stood = std::filesystem::exists(Path(planted));
        if (stood) std::filesystem::rename(Path(planted), aside);
        ASSERT_EQ(symlink(outside.c_str(), Path(planted).c_str()), 0);
        if (std::string(planted) == "a.ISD") {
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
        if (stood) std::filesystem::rename(aside, Path(planted));
        EXPECT_EQ(State(), oldState_);
    }
}

// A name planted beside a target in the moment between the removal of what stood there and
// the making of the copy (a hard link to a file outside, which an open without O_EXCL would
// empty and write), or at a create's layout file, makes the call answer kLink: the outside
// file keeps its content, the folder its archives, and the next call goes on.
TEST_F(ReplaceKillTest, NamesPlantedWhileTheNewFilesAreMadeAreRefusedAndNeverWritten) {
    const std::string outside = Path("stage/outside.txt");
    const struct {
        const char* planted;  // the name planted at
        std::function<int()> call;
    } cases[] = {
        {"a.ISD.replace~", [&] { return ReplaceArchives({{Path("stage/a"), Path("a")}}); }},
        {"a.ISM.replace~", [&] { return ReplaceArchives({{Path("stage/a"), Path("a")}}); }},
        {"a.log.replace~",
         [&] { return ReplaceArchives({}, {{Path("stage/new.log"), Path("a.log")}}); }},
        {"d.ISM-new", [&] { return VmxCreate(Path("d"), 5, 0, 0, 0, kLayout); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted);
        MakeOld();
        Stage();
        std::ofstream(outside) << "fuori";
        testing::AtCreateAnew([&](const std::string& path) {
            if (path == Path(c.planted)) {
                ASSERT_EQ(link(outside.c_str(), path.c_str()), 0);
            }
        });
        EXPECT_EQ(c.call(), kLink);
        testing::AtCreateAnew({});
        EXPECT_EQ(Bytes(outside), "fuori");
        EXPECT_EQ(State(), oldState_);
        std::filesystem::remove(Path(c.planted));
        EXPECT_EQ(c.call(), kOk);
        EXPECT_EQ(Bytes(outside), "fuori");
        EXPECT_EQ(Left(), std::vector<std::string>{});
    }
}

// A source that another user of the folder swaps, while the replacement runs, for what an open
// of a file beside an archive refuses (a pipe, a second name of a file outside, a link) is
// refused when its copy is made: the call answers kFileInTheWay naming it, neither waits on
// the pipe nor reads or writes through the names, and the folder keeps its old files.
TEST_F(ReplaceKillTest, ACopysSourceSwappedForAnythingButAPlainFileIsRefusedAndNamed) {
    using What = FileInTheWay::What;
    const struct {
        const char* source;  // under stage/
        const char* at;      // swapped as this copy is made, before the source's own
        What what;
    } cases[] = {
        {"a.ISM", "a.ISD.replace~", What::Pipe},
        {"new.log", "c.ISM.replace~", What::SecondName},
        {"new.log", "c.ISM.replace~", What::Link},
    };
    for (const auto& c : cases) {
        const std::string source = Path("stage/") + c.source;
        SCOPED_TRACE(source);
        MakeOld();
        Stage();
        const std::string outside = Path("stage/outside.txt");
        std::ofstream(outside) << "fuori";
        testing::AtCreateAnew([&](const std::string& path) {
            if (path != Path(c.at)) return;
            std::filesystem::remove(source);
            int made = -1;
            switch (c.what) {
                case What::Pipe:
                    made = mkfifo(source.c_str(), 0666);
                    break;
                case What::SecondName:
                    made = link(outside.c_str(), source.c_str());
                    break;
                default:
                    made = symlink(outside.c_str(), source.c_str());
                    break;
            }
            ASSERT_EQ(made, 0);
        });
        EXPECT_EQ(ReplaceArchives({{Path("stage/a"), Path("a")},
                                   {Path("stage/b"), Path("b")},
                                   {Path("stage/c"), Path("c")}},
                                  {{Path("stage/new.log"), Path("a.log")}}),
                  kFileInTheWay);
        testing::AtCreateAnew({});
        EXPECT_EQ(LastFileInTheWay().path, source);
        EXPECT_EQ(LastFileInTheWay().what, c.what);
        EXPECT_EQ(Bytes(outside), "fuori");
        EXPECT_EQ(State(), oldState_);
        EXPECT_EQ(Left(), std::vector<std::string>{});
    }
}

TEST_F(ReplaceKillTest, AReplacementHeldByAnotherProcessIsWaitedFor) {
    MakeOld();
    Stage();
    ChildProcess child(HoldingFirstByte(Path(".archives-replacing~")));
    ASSERT_EQ(child.Receive(), 0);
    EXPECT_EQ(ReplaceAll(), kBusy);
    {
        // The completion and the open wait for the holder up to the library's wait.
        const std::chrono::milliseconds wait = BusyWait();
        SetBusyWait(std::chrono::milliseconds(50));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(CompleteReplacement(dir_.string()), kBusy);
        std::int32_t h = 0;
        EXPECT_EQ(VmxOpen(Path("a"), 0, 3, h, ""), kBusy);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
        SetBusyWait(wait);
    }
    child.Kill();
    EXPECT_EQ(State(), oldState_);
    EXPECT_EQ(CompleteReplacement(dir_.string()), kOk);
    EXPECT_EQ(Left(), std::vector<std::string>{});
    Stage();
    EXPECT_EQ(ReplaceAll(), kOk);
    EXPECT_EQ(State(), newState_);
}

// The replacement lets each target's claim go at once: an open on another workstation that
// looked at the folder before the replacement began, and takes the archive's open marker once
// the claims are let go, finds the replacement running, waits for it and is answered kBusy;
// the replacement ends whole.
TEST_F(ReplaceKillTest, AnOpenThatTakesItsMarkerAfterTheClaimsWaitsAndTheReplacementEndsWhole) {
    MakeOld();
    Stage();
    ChildProcess opener([&](ChildProcess& self) {
        SetBusyWait(std::chrono::milliseconds(50));
        bool first = true;
        testing::AtOpenMarker([&](const std::string&) {
            if (!first) return;
            first = false;
            self.Send(0);
            self.Receive();
        });
        std::int32_t h = 0;
        self.Send(VmxOpen(Path("a"), 0, 3, h, ""));
    });
    ASSERT_EQ(opener.Receive(), 0);
    // While the replacement copies its first file, its claims let go, the open goes on.
    int opened = -1;
    testing::AtCreateAnew([&](const std::string&) {
        if (opened != -1) return;
        opener.Send(1);
        opened = opener.Receive();
    });
    EXPECT_EQ(ReplaceArchives({{Path("stage/a"), Path("a")}, {Path("stage/b"), Path("b")},
                               {Path("stage/c"), Path("c")}},
                              {{Path("stage/new.log"), Path("a.log")}}, Sources::Copy),
              kOk);
    testing::AtCreateAnew({});
    opener.Wait();
    EXPECT_EQ(opened, kBusy);
    EXPECT_EQ(State(), newState_);
    EXPECT_EQ(Left(), std::vector<std::string>{});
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

// The marker, and the new files it puts in place, are taken only as regular files, and the
// marker only as large as a replacement writes it: anything else is refused unread, nothing is
// renamed or removed, and LastBadMarker names what to remove; removed, the folder opens again.
TEST_F(ReplaceKillTest, AMarkerOrANewFileThatIsNoReplacementsIsRefusedNamingIt) {
    MakeOld();
    const std::string marker = Path(".archives-replacing~");
    const std::string recorded = "vemla replacement 1\n1 1 a.ISD\n0 1 b.ISD\nvemla replacement 1\n";
    const std::string outside = Path("stage/outside.ISD");
    const struct {
        const char* what;
        std::function<void()> plant;
        BadMarker::Fault fault;
        std::string odd;  // the file to remove
    } cases[] = {
        {"a sparse marker of 1 GB",
         [&] {
             const int fd = open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
             ASSERT_EQ(ftruncate(fd, 1LL << 30), 0);
             close(fd);
         },
         BadMarker::Fault::TooLarge, marker},
        {"a marker that is a folder", [&] { std::filesystem::create_directory(marker); },
         BadMarker::Fault::NotRegular, marker},
        {"a marker that is a pipe", [&] { ASSERT_EQ(mkfifo(marker.c_str(), 0666), 0); },
         BadMarker::Fault::NotRegular, marker},
        {"a marker that is a link",
         [&] {
             std::ofstream(outside) << recorded;
             ASSERT_EQ(symlink(outside.c_str(), marker.c_str()), 0);
         },
         BadMarker::Fault::NotRegular, marker},
        {"a new file that is a link",
         [&] {
             std::ofstream(marker) << recorded;
             std::ofstream(Path("b.ISD.replace~")) << "planted";
             std::ofstream(outside) << "fuori";
             ASSERT_EQ(symlink(outside.c_str(), Path("a.ISD.replace~").c_str()), 0);
         },
         BadMarker::Fault::NewNotRegular, Path("a.ISD.replace~")},
        {"a new file that is a folder",
         [&] {
             std::ofstream(marker) << recorded;
             std::filesystem::create_directory(Path("a.ISD.replace~"));
         },
         BadMarker::Fault::NewNotRegular, Path("a.ISD.replace~")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage();
        c.plant();
        const std::vector<std::string> before = Files();
        const std::string outsideBefore = Bytes(outside);
        rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        const long peakBefore = usage.ru_maxrss;
        const std::uint64_t readBefore = BytesRead();
        std::int32_t h = 0;
        {
            const PauseWatch watch;
            EXPECT_EQ(VmxOpen(Path("c"), 0, 3, h, ""), kBadMarker);
            EXPECT_EQ(CompleteReplacement(dir_.string()), kBadMarker);
            const int replaced = ReplaceAll();  // a linked new file is refused as a link first
            EXPECT_TRUE(replaced == kBadMarker || replaced == kLink) << replaced;
            EXPECT_EQ(watch.pauses(), 0) << "waited for as if held";
        }
        EXPECT_LT(BytesRead() - readBefore, 1u << 20) << "bytes read";
        getrusage(RUSAGE_SELF, &usage);
        EXPECT_LT(usage.ru_maxrss - peakBefore, 64 * 1024) << "KB more at the peak";
        const BadMarker bad = LastBadMarker();
        EXPECT_EQ(bad.fault, c.fault);
        EXPECT_EQ(bad.marker, marker);
        if (c.fault == BadMarker::Fault::NewNotRegular) {
            EXPECT_EQ(Path(bad.entry), c.odd);
        }
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(Bytes(outside), outsideBefore);
        // As the message says: the odd file removed, the folder opens again, its archives whole.
        std::filesystem::remove(c.odd);
        std::filesystem::remove(Path("b.ISD.replace~"));
        EXPECT_EQ(CompleteReplacement(dir_.string()), kOk);
        EXPECT_EQ(State(), oldState_);
        EXPECT_EQ(Left(), std::vector<std::string>{});
        EXPECT_EQ(Bytes(outside), outsideBefore);
    }
}

// Workstations that start (or open an archive) at one instant after a killed restore, or
// during another's restore, wait for the one that finishes it: every one comes up.
class ReplaceWaitTest : public ReplaceKillTest {
protected:
    // The folder as a restore killed halfway through its renames leaves it.
    void KillHalfway() {
        for (int n = halfway_; n < 200; ++n) {
            MakeOld();
            Stage();
            ChildProcess child([&](ChildProcess& self) {
                testing::PlanReplacementCall(n, ReplacementFault::KillAfterDoing);
                self.Send(ReplaceAll());
            });
            ASSERT_EQ(child.Receive(), ChildProcess::kGone) << "never renamed";
            child.Wait();
            // "a" new in place, its old one aside, the rest to come.
            if (std::filesystem::exists(Path("a.ISD.old~")) &&
                !std::filesystem::exists(Path("a.ISD.replace~"))) {
                halfway_ = n;
                return;
            }
        }
        FAIL() << "no kill between the renames";
    }

    int halfway_ = 1;  // the disk call to kill at, once found
};

TEST_F(ReplaceWaitTest, WorkstationsStartingAtOneInstantAfterAKilledRestoreAllComeUp) {
    for (const int count : {2, 4}) {
        for (const bool start : {true, false}) {  // the start's completion, or an archive's open
            SCOPED_TRACE(std::to_string(count) + (start ? " starts" : " opens"));
            KillHalfway();
            std::vector<std::unique_ptr<ChildProcess>> stations;
            for (int i = 0; i < count; ++i) {
                stations.push_back(std::make_unique<ChildProcess>([&](ChildProcess& self) {
                    self.Send(0);
                    self.Receive();  // all at once
                    if (start) {
                        self.Send(CompleteReplacement(dir_.string()));
                        return;
                    }
                    std::int32_t a = 0, c = 0;
                    const int opened = VmxOpen(Path("a"), 0, 3, a, "");
                    self.Send(opened != kOk ? opened : VmxOpen(Path("c"), 0, 3, c, ""));
                }));
            }
            for (auto& station : stations) ASSERT_EQ(station->Receive(), 0);
            for (auto& station : stations) station->Send(1);
            for (auto& station : stations) EXPECT_EQ(station->Receive(), kOk);
            for (auto& station : stations) station->Wait();
            ExpectWhole("after the starts");
        }
    }
}

TEST_F(ReplaceWaitTest, AStartDuringAnotherWorkstationsRestoreComesUp) {
    MakeOld();
    ChildProcess restorer([&](ChildProcess& self) {
        // Restores again and again until told, telling each one done.
        while (!self.Ready()) {
            Stage();
            if (ReplaceAll() == kOk) self.Send(1);
        }
    });
    // Starts one after the other until ten restores have run among them.
    int restores = 0, starts = 0;
    for (; restores < 10; ++starts) {
        ASSERT_LT(starts, 100000) << "the restores never ran";
        ASSERT_EQ(CompleteReplacement(dir_.string()), kOk) << "start " << starts;
        std::int32_t h = 0;
        ASSERT_EQ(VmxOpen(Path("a"), 0, 3, h, ""), kOk) << "start " << starts;
        VmxClose(h);
        if (restorer.Ready()) {
            ASSERT_EQ(restorer.Receive(), 1) << "the restorer ended";
            ++restores;
        }
    }
    restorer.Send(0);
    restorer.Wait();
    ExpectWhole("after the restores");
}

}  // namespace
}  // namespace isam::test
