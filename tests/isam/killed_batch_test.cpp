// Workstations opening the archives of a batch that was killed during its commit: every open
// answers 0, the batch is rolled back everywhere, and nothing of it (journal or
// super-journal) stays in the folder - also when two of them clean it up at the same instant,
// and when the clean-up itself is killed at any of its steps.
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "disk_calls.h"
#include "isam/archive_fixture.h"
#include "isam/file_in_the_way.h"
#include "isam/read_snapshot.h"
#include "isam/super_journal_name.h"
#include "isam/sync_count.h"
#include "support/another_path.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

// Where the killed batch stops: just after it created its super-journal (its journals do not
// name it yet), at its commit point, the removal of the super-journal (every journal names it
// and every database holds the batch's pages), or just past it (the batch committed, its
// journals left over).
enum class KillAt { SuperJournalCreated, CommitPoint, PastCommitPoint };

// Moments of SQLite's clean-up after a rollback, at which another workstation is made to finish
// the same clean-up first: before this one reads the super-journal, before it looks into a
// journal the super-journal lists, before it removes the super-journal.
enum class OtherFirst { None, SuperJournalRead, ListedJournalRead, SuperJournalRemoval };

// Hooks on the library's VFS, set in a child process only (the process the test kills, or the
// workstation that meets the other one).
struct Hooks {
    int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*) = nullptr;
    int (*remove)(sqlite3_vfs*, const char*, int) = nullptr;
    KillAt killAt = KillAt::CommitPoint;
    bool kill = false;
    OtherFirst otherFirst = OtherFirst::None;
    std::vector<std::string> others;  // the databases the other workstation opens
} gHooks;

bool EndsWith(const char* text, const char* end) {
    const std::size_t n = std::strlen(text), m = std::strlen(end);
    return n >= m && std::strcmp(text + n - m, end) == 0;
}

// The other workstation: plain SQLite opening the other databases, which rolls them back and
// cleans up after them.
void OtherWorkstationRollsBack() {
    for (const std::string& path : gHooks.others) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, "unix");
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

int HookedOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
    constexpr int kSettling = SQLITE_OPEN_READONLY | SQLITE_OPEN_SUPER_JOURNAL;
    if (name != nullptr && (flags & kSettling) == kSettling &&
        ((gHooks.otherFirst == OtherFirst::SuperJournalRead && std::strstr(name, "-mj")) ||
         (gHooks.otherFirst == OtherFirst::ListedJournalRead && EndsWith(name, "-journal")))) {
        gHooks.otherFirst = OtherFirst::None;
        OtherWorkstationRollsBack();  // the last of its journals: it removes the super-journal
    }
    const int rc = gHooks.open(vfs, name, file, flags, out);
    if (gHooks.kill && gHooks.killAt == KillAt::SuperJournalCreated &&
        (flags & SQLITE_OPEN_SUPER_JOURNAL) && (flags & SQLITE_OPEN_CREATE)) {
        raise(SIGKILL);
    }
    return rc;
}

int HookedDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (std::strstr(name, "-mj") != nullptr) {
        if (gHooks.kill && gHooks.killAt == KillAt::CommitPoint) raise(SIGKILL);
        if (gHooks.kill && gHooks.killAt == KillAt::PastCommitPoint) {
            gHooks.remove(vfs, name, syncDir);
            raise(SIGKILL);
        }
        if (gHooks.otherFirst == OtherFirst::SuperJournalRemoval && !syncDir) {
            gHooks.otherFirst = OtherFirst::None;
            unlink(name);  // the other workstation, done with its journals too, removes it first
        }
    }
    return gHooks.remove(vfs, name, syncDir);
}

void SetHooks() {
    sqlite3_vfs* vfs = sqlite3_vfs_find(detail::CountingVfs());
    gHooks.open = vfs->xOpen;
    gHooks.remove = vfs->xDelete;
    vfs->xOpen = HookedOpen;
    vfs->xDelete = HookedDelete;
}

// What a workstation reads from an archive: kBase and kNew for the records of those ids.
constexpr std::int32_t kBase = 1, kNew = 2, kOther = 4;

// Opens the archive and sends the open's status, then what it reads: the ids found, plus 100
// times the status that ended the read when it did not end at the last record.
void OpenAndRead(ChildProcess& self, const std::string& name) {
    std::int32_t h = 0;
    const int status = VmxOpen(name, 0, 3, h, "");
    self.Send(status);
    if (status != kOk) return;
    std::string key, second, id;
    Record record;
    std::int32_t ids = 0;
    int read;
    while ((read = VmxGet(h, 0, 2, key, second, id, record)) == kOk) {
        ids |= id == "base" ? kBase : id == "new" ? kNew : kOther;
    }
    self.Send(read == kNotFound ? ids : ids + 100 * read);
    VmxClose(h);
}

class KilledBatchTest : public TempDirTest {
protected:
    // A new folder of `count` archives, each holding the record "base": a copy of the folder
    // the test made so first, which its trials share.
    std::vector<std::string> ArchivesWithBase(const std::string& folder, int count) {
        const std::string made = "with_base" + std::to_string(count);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back("/a" + std::to_string(i));
        if (!std::filesystem::exists(Path(made))) {
            std::filesystem::create_directory(Path(made));
            for (const std::string& name : names) {
                const std::int32_t h = CreateOpen(Path(made + name), 8, "x8$,#");
                EXPECT_EQ(VmxPut(h, "base", {std::string("b"), 1.0}, 1), kOk);
                VmxClose(h);
            }
        }
        std::filesystem::copy(Path(made), Path(folder));
        for (std::string& name : names) name = Path(folder + name);
        return names;
    }

    // A folder of `count` archives, each holding the record "base", left by a batch that
    // wrote "new" into each of them and was killed during its commit.
    std::vector<std::string> LeaveKilledBatch(const std::string& folder, int count, KillAt at) {
        const std::vector<std::string> names = ArchivesWithBase(folder, count);
        ChildProcess batch([&](ChildProcess&) {
            std::vector<std::int32_t> handles(names.size());
            for (std::size_t i = 0; i < names.size(); ++i) VmxOpen(names[i], 0, 3, handles[i], "");
            Batch scope(handles);
            for (std::int32_t h : handles) VmxPut(h, "new", {std::string("n"), 2.0}, 1);
            gHooks.killAt = at;
            gHooks.kill = true;
            SetHooks();
            scope.Commit();
        });
        batch.Wait();
        EXPECT_EQ(FilesWith(folder, "-mj").empty(), at == KillAt::PastCommitPoint) << folder;
        return names;
    }

    // The files a batch killed in `folder` left there (journals and super-journal), copied
    // aside as a copy of the folder taken at that moment holds them.
    std::map<std::string, std::string> BatchFilesOf(const std::string& folder) const {
        std::map<std::string, std::string> files;
        for (const char* part : {"-journal", "-mj"}) {
            for (const std::string& name : FilesWith(folder, part))
                files[name] = Bytes(Path(folder + "/" + name));
        }
        return files;
    }
    // Those files brought back into `folder` where no file of that name stands (as `cp -n`).
    void BringBack(const std::string& folder, const std::map<std::string, std::string>& files) {
        for (const auto& [name, bytes] : files) {
            const std::string path = Path(folder + "/" + name);
            if (!std::filesystem::exists(path)) std::ofstream(path, std::ios::binary) << bytes;
        }
    }

    // Every file of `folder`, as a copy of it holds them; and those put back in place of
    // whatever stands there then.
    std::map<std::string, std::string> AllFilesOf(const std::string& folder) const {
        std::map<std::string, std::string> files;
        for (const std::string& name : FilesWith(folder, ""))
            files[name] = Bytes(Path(folder + "/" + name));
        return files;
    }
    void PutBack(const std::string& folder, const std::map<std::string, std::string>& files) {
        for (const auto& entry : std::filesystem::directory_iterator(Path(folder)))
            std::filesystem::remove_all(entry.path());
        for (const auto& [name, bytes] : files)
            std::ofstream(Path(folder + "/" + name), std::ios::binary) << bytes;
    }

    // The files of a folder whose name holds `part`.
    std::vector<std::string> FilesWith(const std::string& folder, const char* part) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(Path(folder))) {
            const std::string name = entry.path().filename().string();
            if (name.find(part) != std::string::npos) found.push_back(name);
        }
        return found;
    }
};

TEST_F(KilledBatchTest, WorkstationsOpeningItsArchivesAtOnceAllOpenThemRolledBack) {
    struct Case {
        KillAt at;
        int workstations;
    };
    const Case cases[] = {{KillAt::CommitPoint, 2},
                          {KillAt::CommitPoint, 4},
                          {KillAt::SuperJournalCreated, 2},
                          {KillAt::SuperJournalCreated, 4}};
    constexpr int kTrials = 40;
    int trial = 0;
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.workstations) + " workstations, killed " +
            (c.at == KillAt::CommitPoint ? "at its commit point" : "after its super-journal");
        // Workstation i opens archive i of the folder of each trial it is told.
        std::vector<std::unique_ptr<ChildProcess>> workstations;
        for (int i = 0; i < c.workstations; ++i) {
            workstations.push_back(std::make_unique<ChildProcess>([this, i](ChildProcess& self) {
                for (std::int32_t told = self.Receive(); told >= 0; told = self.Receive()) {
                    OpenAndRead(self, Path("t" + std::to_string(told) + "/a" + std::to_string(i)));
                }
            }));
        }
        std::string failures;  // "trial: status" of each open that failed
        int superJournalsLeft = 0;
        for (int n = 0; n < kTrials; ++n, ++trial) {
            const std::string folder = "t" + std::to_string(trial);
            LeaveKilledBatch(folder, c.workstations, c.at);
            for (auto& w : workstations) w->Send(trial);  // all at once
            for (auto& w : workstations) {
                const std::int32_t status = w->Receive();
                if (status != kOk) {
                    failures += " " + std::to_string(trial) + ":" + std::to_string(status);
                    continue;
                }
                EXPECT_EQ(w->Receive(), kBase) << what << ", trial " << trial;
            }
            superJournalsLeft += static_cast<int>(FilesWith(folder, "-mj").size());
            EXPECT_TRUE(FilesWith(folder, "-journal").empty()) << what << ", trial " << trial;
        }
        for (auto& w : workstations) w->Send(-1);
        for (auto& w : workstations) w->Wait();
        EXPECT_EQ(failures, "") << what << " (trial:status)";
        EXPECT_EQ(superJournalsLeft, 0) << what;
    }
}

// A batch killed before or after any of its disk calls on one workstation, then opened by
// another that reaches the folder under another path and has a folder of its own where the
// first one had it, holding files at the names the batch left: every archive opens, the batch
// is in all of them or in none, nothing of it stays, and nothing at the first path is opened
// or removed.
TEST_F(KilledBatchTest, AWorkstationReachingTheFolderUnderAnotherPathSettlesTheBatchWhole) {
    constexpr int kArchives = 3;
    int killed = 0;
    bool finished = false;
    for (int n = 1; !finished; ++n) {
        for (const AtCall at : {AtCall::KillBeforeDoing, AtCall::KillAfterDoing}) {
            const std::string trial =
                std::to_string(n) + (at == AtCall::KillBeforeDoing ? "b" : "a");
            const std::string first = "first" + trial, second = "second" + trial,
                              decoy = "decoy" + trial;
            const std::vector<std::string> names = ArchivesWithBase(first, kArchives);
            ChildProcess batch([&](ChildProcess& self) {
                const DiskCallShim shim;
                std::vector<std::int32_t> handles(names.size());
                for (std::size_t i = 0; i < names.size(); ++i)
                    VmxOpen(names[i], 0, 3, handles[i], "");
                Batch scope(handles);
                PlanDiskCall(n, at);
                for (std::int32_t h : handles) VmxPut(h, "new", {std::string("n"), 2.0}, 1);
                scope.Commit();
                self.Send(1);  // not killed: the batch has fewer disk calls than n
            });
            finished = finished || batch.Receive() == 1;
            batch.Wait();
            killed += finished ? 0 : 1;

            // The second workstation's own folder holds files at the names the batch left.
            std::filesystem::create_directory(Path(second));
            std::filesystem::create_directory(Path(decoy));
            std::vector<std::string> left = FilesWith(first, "-mj");
            for (const std::string& journal : FilesWith(first, "-journal")) left.push_back(journal);
            for (const std::string& name : left) std::ofstream(Path(decoy + "/" + name)) << "decoy";

            ChildProcess workstation([&](ChildProcess& self) {
                const AnotherPath how =
                    ReachUnderAnotherPath(Path(first), Path(second), Path(decoy));
                self.Send(static_cast<std::int32_t>(how));
                if (how == AnotherPath::Failed) return;
                for (int i = 0; i < kArchives; ++i)
                    OpenAndRead(self, Path(second + "/a" + std::to_string(i)));
            });
            const auto how = static_cast<AnotherPath>(workstation.Receive());
            ASSERT_NE(how, AnotherPath::Failed) << trial;
            std::set<std::int32_t> seen;
            for (int i = 0; i < kArchives; ++i) {
                ASSERT_EQ(workstation.Receive(), kOk) << trial << ", archive " << i;
                seen.insert(workstation.Receive());
            }
            workstation.Wait();
            EXPECT_EQ(seen.size(), 1u) << trial << ": the batch is in some archives only";
            EXPECT_TRUE(seen.count(kBase) == 1 || seen.count(kBase | kNew) == 1) << trial;
            const std::string shared = how == AnotherPath::Renamed ? second : first;
            const std::string own = how == AnotherPath::Renamed ? first : decoy;
            EXPECT_TRUE(FilesWith(shared, "-mj").empty()) << trial;
            EXPECT_TRUE(FilesWith(shared, "-journal").empty()) << trial;
            for (const std::string& name : left) {
                std::ifstream file(Path(own + "/" + name));
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "decoy")
                    << trial << ": " << name;
            }
        }
    }
    EXPECT_GT(killed, 10);
}

TEST_F(KilledBatchTest, AnOpenThatFindsTheCleanUpDoneMeanwhileTakesItAsDone) {
    const struct {
        OtherFirst other;
        const char* folder;
    } cases[] = {{OtherFirst::SuperJournalRead, "before_super_journal_read"},
                 {OtherFirst::ListedJournalRead, "before_listed_journal_read"},
                 {OtherFirst::SuperJournalRemoval, "before_super_journal_removal"}};
    for (const auto& [other, folder] : cases) {
        const std::vector<std::string> names = LeaveKilledBatch(folder, 3, KillAt::CommitPoint);
        ChildProcess workstation([&](ChildProcess& self) {
            gHooks.otherFirst = other;
            for (std::size_t i = 1; i < names.size(); ++i) {
                gHooks.others.push_back(names[i] + ".ISD");
            }
            // Before its removal, the other workstation has rolled back its databases while
            // this one's journal still named the super-journal.
            if (other == OtherFirst::SuperJournalRemoval) OtherWorkstationRollsBack();
            SetHooks();
            OpenAndRead(self, names[0]);
            self.Send(gHooks.otherFirst == OtherFirst::None);  // the other one came
        });
        const std::int32_t status = workstation.Receive();
        EXPECT_EQ(status, kOk) << folder;
        if (status == kOk) {
            EXPECT_EQ(workstation.Receive(), kBase) << folder;
        }
        EXPECT_EQ(workstation.Receive(), 1) << folder;
        workstation.Wait();
        EXPECT_TRUE(FilesWith(folder, "-mj").empty()) << folder;
        EXPECT_TRUE(FilesWith(folder, "-journal").empty()) << folder;
        for (const std::string& name : names) {
            ChildProcess reader([&](ChildProcess& self) { OpenAndRead(self, name); });
            ASSERT_EQ(reader.Receive(), kOk) << name;
            EXPECT_EQ(reader.Receive(), kBase) << name;
        }
    }
}

// The workstation that cleans up after the killed batch is killed in turn, after each of the
// clean-up's disk calls (the last journal naming the super-journal removed, the super-journal
// not yet...). The next open of an archive of the folder - one the batch did not write, which
// has no journal of its own - leaves no super-journal, and every archive as before the batch.
TEST_F(KilledBatchTest, ACleanUpKilledAtAnyStepIsFinishedByTheNextOpenOfTheFolder) {
    int killed = 0;
    for (int n = 1;; ++n) {
        const std::string folder = "cleanup" + std::to_string(n);
        std::filesystem::create_directory(Path(folder));
        const std::string other = Path(folder + "/other");
        VmxClose(CreateOpen(other, 8, "x8$,#"));
        const std::vector<std::string> names = LeaveKilledBatch(folder, 3, KillAt::CommitPoint);
        ChildProcess cleaner([&](ChildProcess& self) {
            const DiskCallShim shim;
            PlanDiskCall(n, AtCall::KillAfterDoing);
            std::int32_t h = 0;
            VmxOpen(names[0], 0, 3, h, "");
            self.Send(1);  // not killed: the clean-up has fewer steps than n
        });
        const bool finished = cleaner.Receive() == 1;
        cleaner.Wait();
        killed += finished ? 0 : 1;
        ChildProcess next([&](ChildProcess& self) { OpenAndRead(self, other); });
        EXPECT_EQ(next.Receive(), kOk) << folder;
        next.Receive();
        next.Wait();
        EXPECT_TRUE(FilesWith(folder, "-mj").empty()) << folder;
        for (const std::string& name : names) {
            ChildProcess reader([&](ChildProcess& self) { OpenAndRead(self, name); });
            ASSERT_EQ(reader.Receive(), kOk) << name;
            EXPECT_EQ(reader.Receive(), kBase) << name;
        }
        if (finished) break;
    }
    EXPECT_GT(killed, 3);
}

// A batch killed just past its commit point leaves its journals, each naming the super-journal
// it removed. Whatever another user then puts at that name is judged before any journal is
// played back: a pipe, a folder, a link, a second name or a file larger than a super-journal
// stops every open with nothing rolled back or removed, naming it, and once it is gone the
// batch is settled whole, as committed; a file that lists no journal is no super-journal of
// the batch: the batch is settled as committed at once, and the file stays as it was.
TEST_F(KilledBatchTest, AFileAtACommittedBatchsSuperJournalIsJudgedBeforeAnyJournalIsPlayedBack) {
    enum class Put { Pipe, Folder, Link, SecondName, Large, UserFile };
    const struct {
        Put put;
        FileInTheWay::What told;  // None: not refused
    } cases[] = {{Put::Pipe, FileInTheWay::What::Pipe},
                 {Put::Folder, FileInTheWay::What::Folder},
                 {Put::Link, FileInTheWay::What::Link},
                 {Put::SecondName, FileInTheWay::What::SecondName},
                 {Put::Large, FileInTheWay::What::TooLarge},
                 {Put::UserFile, FileInTheWay::What::None}};
    const std::string outside = Path("outside.txt");
    std::ofstream(outside) << "kept outside\n";
    int trial = 0;
    for (const auto& [put, told] : cases) {
        const std::string folder = "past" + std::to_string(trial++);
        const std::vector<std::string> names =
            LeaveKilledBatch(folder, 3, KillAt::PastCommitPoint);
        const std::vector<std::string> journals = FilesWith(folder, "-journal");
        ASSERT_EQ(journals.size(), names.size()) << folder;
        std::ifstream journal(names[0] + ".ISD-journal", std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(journal), {});
        const std::string super = Path(folder) + "/" +
                                  std::filesystem::path(detail::SuperJournalNamed(
                                      static_cast<long long>(bytes.size()),
                                      [&](char* buffer, std::size_t size, long long offset) {
                                          bytes.copy(buffer, size, static_cast<std::size_t>(offset));
                                          return true;
                                      }))
                                      .filename()
                                      .string();
        ASSERT_TRUE(detail::IsSuperJournal(super.c_str())) << super;
        switch (put) {
            case Put::Pipe: ASSERT_EQ(mkfifo(super.c_str(), 0666), 0); break;
            case Put::Folder: ASSERT_TRUE(std::filesystem::create_directory(super)); break;
            case Put::Link: ASSERT_EQ(symlink(outside.c_str(), super.c_str()), 0); break;
            case Put::SecondName: ASSERT_EQ(link(outside.c_str(), super.c_str()), 0); break;
            case Put::Large: std::ofstream(super) << std::string(17 * 1024, 'x'); break;
            case Put::UserFile: std::ofstream(super) << "appunti\n"; break;
        }
        for (const std::string& name : names) {
            ChildProcess workstation([&](ChildProcess& self) {
                OpenAndRead(self, name);
                self.Send(static_cast<std::int32_t>(LastFileInTheWay().what));
                self.Send(LastFileInTheWay().path == super);
            });
            const std::int32_t status = workstation.Receive();
            if (told == FileInTheWay::What::None) {
                EXPECT_EQ(status, kOk) << folder << " " << name;
                if (status == kOk) {
                    EXPECT_EQ(workstation.Receive(), kBase | kNew) << name;
                }
            } else {
                EXPECT_EQ(status, kFileInTheWay) << folder << " " << name;
                EXPECT_EQ(workstation.Receive(), static_cast<std::int32_t>(told)) << folder;
                EXPECT_EQ(workstation.Receive(), 1) << folder << ": the file named";
                // Nothing rolled back or removed.
                EXPECT_EQ(FilesWith(folder, "-journal"), journals) << folder;
            }
            workstation.Wait();
        }
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(super))) << folder;
        if (put == Put::UserFile) {
            std::ifstream kept(super);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "appunti\n");
        }
        std::filesystem::remove(super);
        for (const std::string& name : names) {
            ChildProcess reader([&](ChildProcess& self) { OpenAndRead(self, name); });
            ASSERT_EQ(reader.Receive(), kOk) << folder << " " << name;
            EXPECT_EQ(reader.Receive(), kBase | kNew) << folder << " " << name;
        }
        EXPECT_TRUE(FilesWith(folder, "-journal").empty()) << folder;
        std::ifstream kept(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept outside\n");
    }
}

// A save that writes all of `names` again ("later" into each), as the year goes on.
// Runs in a child a batch writing "new" to each of `names`, killed before its disk call `n`:
// whether it finished instead (it has fewer disk calls than `n`).
bool RunBatchKilledBefore(int n, const std::vector<std::string>& names) {
    ChildProcess batch([&](ChildProcess& self) {
        const DiskCallShim shim;
        std::vector<std::int32_t> handles(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) VmxOpen(names[i], 0, 3, handles[i], "");
        Batch scope(handles);
        PlanDiskCall(n, AtCall::KillBeforeDoing);
        for (std::int32_t h : handles) VmxPut(h, "new", {std::string("n"), 2.0}, 1);
        scope.Commit();
        self.Send(1);
    });
    const bool finished = batch.Receive() == 1;
    batch.Wait();
    return finished;
}

void SaveLater(const std::vector<std::string>& names) {
    ChildProcess save([&](ChildProcess& self) {
        std::vector<std::int32_t> handles(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) VmxOpen(names[i], 0, 3, handles[i], "");
        Batch scope(handles);
        for (std::int32_t h : handles) VmxPut(h, "later", {std::string("l"), 3.0}, 1);
        self.Send(scope.Commit());
    });
    EXPECT_EQ(save.Receive(), kOk);
    save.Wait();
}

// A workstation's opens of `names`, one after the other: for each, its status, what it read
// (OpenAndRead), and, when refused, what the refusal told: the file named and the files named
// with it.
struct Opened {
    std::int32_t status = kOk;
    std::int32_t ids = 0;
    FileInTheWay told;
};
void SendText(ChildProcess& self, const std::string& text) {
    self.Send(static_cast<std::int32_t>(text.size()));
    for (char c : text) self.Send(c);
}
std::string ReceiveText(ChildProcess& from) {
    std::string text(static_cast<std::size_t>(std::max(0, from.Receive())), '\0');
    for (char& c : text) c = static_cast<char>(from.Receive());
    return text;
}
std::vector<Opened> OpenElsewhere(const std::vector<std::string>& names) {
    ChildProcess workstation([&](ChildProcess& self) {
        for (const std::string& name : names) {
            OpenAndRead(self, name);
            const FileInTheWay told = LastFileInTheWay();
            self.Send(static_cast<std::int32_t>(told.what));
            SendText(self, told.path);
            self.Send(static_cast<std::int32_t>(told.alongside.size()));
            for (const std::string& path : told.alongside) SendText(self, path);
        }
    });
    std::vector<Opened> answers(names.size());
    for (Opened& opened : answers) {
        opened.status = workstation.Receive();
        if (opened.status == kOk) opened.ids = workstation.Receive();
        opened.told.what = static_cast<FileInTheWay::What>(workstation.Receive());
        opened.told.path = ReceiveText(workstation);
        for (std::int32_t n = workstation.Receive(); n > 0; --n)
            opened.told.alongside.push_back(ReceiveText(workstation));
    }
    workstation.Wait();
    return answers;
}
// The ids each of `names` holds, read by another workstation.
std::vector<std::int32_t> IdsElsewhere(const std::vector<std::string>& names) {
    std::vector<std::int32_t> ids;
    for (const Opened& opened : OpenElsewhere(names)) ids.push_back(opened.ids);
    return ids;
}

// A batch killed before its commit point, settled, then its files brought back from a copy of
// the folder taken at that moment - after a later save, or at once: each journal comes from
// an older state of its archive. Every open of an archive of the batch is refused, naming the
// journal, its super-journal and the batch's other journals; nothing is played back, written
// or removed; once the files are taken away, every archive holds what it held.
TEST_F(KilledBatchTest, ABatchsFilesBroughtBackFromAnOlderCopyAreNeverPlayedBack) {
    const struct {
        KillAt at;
        bool laterSave;
    } cases[] = {{KillAt::CommitPoint, true}, {KillAt::CommitPoint, false}};
    int trial = 0;
    for (const auto& [at, laterSave] : cases) {
        const std::string folder = "older" + std::to_string(trial++);
        const std::vector<std::string> names = LeaveKilledBatch(folder, 3, at);
        const std::map<std::string, std::string> copied = BatchFilesOf(folder);
        // The open of one archive settles the whole batch.
        EXPECT_EQ(IdsElsewhere({names[0]}), std::vector<std::int32_t>{kBase}) << folder;
        EXPECT_EQ(FilesWith(folder, "-journal"), std::vector<std::string>{}) << folder;
        if (laterSave) SaveLater(names);
        const std::int32_t held = laterSave ? kBase | kOther : kBase;
        BringBack(folder, copied);
        const std::string super = Path(folder + "/" + FilesWith(folder, "-mj").at(0));
        const std::vector<Opened> refused = OpenElsewhere(names);
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(refused[i].status, kFileInTheWay) << folder << " " << names[i];
            EXPECT_EQ(refused[i].told.what, FileInTheWay::What::OlderState) << folder;
            EXPECT_EQ(refused[i].told.path, names[i] + ".ISD-journal") << folder;
            std::vector<std::string> alongside = refused[i].told.alongside, others;
            ASSERT_FALSE(alongside.empty()) << folder;
            EXPECT_EQ(alongside.front(), super) << folder;
            alongside.erase(alongside.begin());
            for (const std::string& name : names)
                if (name != names[i]) others.push_back(name + ".ISD-journal");
            std::sort(alongside.begin(), alongside.end());
            EXPECT_EQ(alongside, others) << folder;
        }
        EXPECT_EQ(BatchFilesOf(folder), copied) << folder << ": a file written or removed";
        for (const auto& [file, bytes] : copied) std::filesystem::remove(Path(folder + "/" + file));
        EXPECT_EQ(IdsElsewhere(names), std::vector<std::int32_t>(names.size(), held)) << folder;
    }
}

// The same after a batch killed before or after any of its disk calls before its commit
// point, with a save between: whatever the copy brings back, every archive holds what it held,
// and an open that the files stop is refused for what they are.
TEST_F(KilledBatchTest, ABatchKilledAtAnyStepLeavesNoFileThatAnOlderCopyCanPlayBack) {
    constexpr int kArchives = 2;
    int brought = 0;
    for (int n = 1;; ++n) {
        const std::string folder = "step" + std::to_string(n);
        const std::vector<std::string> names = ArchivesWithBase(folder, kArchives);
        if (RunBatchKilledBefore(n, names)) break;
        const std::map<std::string, std::string> copied = BatchFilesOf(folder);
        // Past its commit point the batch is whole: not what this test is about.
        if (FilesWith(folder, "-mj").empty()) continue;
        ++brought;
        EXPECT_EQ(IdsElsewhere(names), std::vector<std::int32_t>(names.size(), kBase)) << folder;
        SaveLater(names);
        BringBack(folder, copied);
        const std::vector<Opened> opened = OpenElsewhere(names);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (opened[i].status == kOk) {
                EXPECT_EQ(opened[i].ids, kBase | kOther) << folder << " " << names[i];
                continue;
            }
            EXPECT_EQ(opened[i].status, kFileInTheWay) << folder << " " << names[i];
            EXPECT_EQ(opened[i].told.what, FileInTheWay::What::OlderState) << folder;
            EXPECT_EQ(opened[i].told.path, names[i] + ".ISD-journal") << folder;
        }
        for (const auto& [file, bytes] : copied) std::filesystem::remove(Path(folder + "/" + file));
        EXPECT_EQ(IdsElsewhere(names), std::vector<std::int32_t>(names.size(), kBase | kOther))
            << folder;
    }
    EXPECT_GT(brought, 3);
}

// Databases that SQLite takes at another size than their headers state: a file longer than its
// header states (extended sparse, or left longer by a playback), and a header whose size SQLite
// does not trust (the change counter not the one the size holds for: the file's size is taken).
enum class Sized { LongerFile, UntrustedHeader };

void MakeSized(const std::string& name, Sized sized) {
    const std::string data = name + ".ISD";
    if (sized == Sized::LongerFile) {
        std::filesystem::resize_file(data, std::filesystem::file_size(data) + 3 * 4096);
        return;
    }
    std::fstream file(data, std::ios::in | std::ios::out | std::ios::binary);
    char counter[4] = {};
    file.seekg(24);
    file.read(counter, sizeof counter);
    counter[3] = static_cast<char>(counter[3] + 1);
    file.seekp(92);
    file.write(counter, sizeof counter);
}

// A batch killed before any of its disk calls, over databases that SQLite takes at another
// size than their headers state (two files longer than their headers, one header not trusted):
// the next open of every archive takes the batch as SQLite writes it - rolled back, or
// committed - and never refuses it; nothing of it stays.
TEST_F(KilledBatchTest, ABatchKilledOverADatabaseOfAnySizeIsSettledNeverRefused) {
    const struct {
        Sized sized;
        int archives;
    } cases[] = {{Sized::LongerFile, 2}, {Sized::UntrustedHeader, 1}};
    int trial = 0;
    for (const auto& [sized, archives] : cases) {
        int rolledBack = 0;
        for (int n = 1;; ++n) {
            const std::string folder = "sized" + std::to_string(trial++);
            const std::vector<std::string> names = ArchivesWithBase(folder, archives);
            for (const std::string& name : names) MakeSized(name, sized);
            const bool finished = RunBatchKilledBefore(n, names);
            const std::vector<Opened> opened = OpenElsewhere(names);
            ASSERT_EQ(opened.size(), names.size());
            for (std::size_t i = 0; i < names.size(); ++i) {
                EXPECT_EQ(opened[i].status, kOk)
                    << folder << " " << names[i] << ": " << opened[i].told.path;
                EXPECT_EQ(opened[i].ids, opened[0].ids) << folder << " " << names[i];
            }
            EXPECT_TRUE(opened[0].ids == kBase || opened[0].ids == (kBase | kNew)) << folder;
            rolledBack += opened[0].ids == kBase ? 1 : 0;
            EXPECT_EQ(FilesWith(folder, "-journal"), std::vector<std::string>{}) << folder;
            EXPECT_EQ(FilesWith(folder, "-mj"), std::vector<std::string>{}) << folder;
            if (finished) break;
        }
        EXPECT_GT(rolledBack, 2) << static_cast<int>(sized) << ", " << archives;
    }
}

// What another workstation does first to one archive of a batch killed at any of its disk
// calls, before any open of the batch's archives: the index rebuild of the archive, a copy of
// it, its check, a backup's snapshot of it, or a restore that replaces it.
enum class FirstTouch { Rebuild, Copy, Check, Backup, Restore };

const char* NameOf(FirstTouch touch) {
    switch (touch) {
        case FirstTouch::Rebuild:
            return "rebuild";
        case FirstTouch::Copy:
            return "copy";
        case FirstTouch::Check:
            return "check";
        case FirstTouch::Backup:
            return "backup";
        case FirstTouch::Restore:
            return "restore";
    }
    return "";
}

// Does `touch` to the archive `name` in a process of its own (a copy made as `copy`, a restore
// from the archive `source`): its status.
int TouchFirst(FirstTouch touch, const std::string& name, const std::string& copy,
               const std::string& source) {
    ChildProcess toucher([&](ChildProcess& self) {
        switch (touch) {
            case FirstTouch::Rebuild:
                self.Send(RebuildArchive(name));
                break;
            case FirstTouch::Copy:
                self.Send(CopyArchive(name, copy));
                break;
            case FirstTouch::Check:
                self.Send(CheckArchive(name));
                break;
            case FirstTouch::Backup: {
                ReadSnapshot snapshot;
                self.Send(snapshot.Open({name}));
                break;
            }
            case FirstTouch::Restore:
                self.Send(ReplaceArchives({{source, name}}));
                break;
        }
    });
    const int status = toucher.Receive();
    toucher.Wait();
    return status;
}

// A batch over three archives killed before any of its disk calls - one archive's journal
// synced and written while the next one's is not yet, among them -, then one of its archives
// rebuilt, copied, checked, backed up or replaced by a restore before any open. Whatever came
// first settled the whole batch, or left it for the next open as it found it: it answers 0, a
// copy holds what the archive holds, and every archive then opens holding the batch whole or
// not at all (the one restored, what the restore put there), never refused, nothing of the
// batch left.
TEST_F(KilledBatchTest, WhateverTouchesAnArchiveOfAKilledBatchFirstLeavesTheBatchWhole) {
    constexpr int kArchives = 3;
    const std::string source = ArchivesWithBase("source", 1).front();
    for (int n = 1;; ++n) {
        const std::string folder = "touched" + std::to_string(n);
        const std::vector<std::string> names = ArchivesWithBase(folder, kArchives);
        if (RunBatchKilledBefore(n, names)) break;
        const std::map<std::string, std::string> left = AllFilesOf(folder);
        // Each archive rebuilt first; one of them copied, checked, backed up and restored first.
        std::vector<std::pair<FirstTouch, std::size_t>> touches;
        for (std::size_t k = 0; k < names.size(); ++k) touches.push_back({FirstTouch::Rebuild, k});
        for (const FirstTouch touch :
             {FirstTouch::Copy, FirstTouch::Check, FirstTouch::Backup, FirstTouch::Restore})
            touches.push_back({touch, static_cast<std::size_t>(n) % names.size()});
        for (const auto& [touch, k] : touches) {
            const std::string what = folder + ", " + NameOf(touch) + " of " + names[k] + " first";
            PutBack(folder, left);
            const std::string copy = Path(folder + "/copy");
            EXPECT_EQ(TouchFirst(touch, names[k], copy, source), kOk) << what;
            const std::vector<Opened> opened = OpenElsewhere(names);
            // What the batch left: read in an archive the restore did not replace.
            const std::int32_t batch = opened[(k + 1) % names.size()].ids;
            for (std::size_t i = 0; i < names.size(); ++i) {
                EXPECT_EQ(opened[i].status, kOk)
                    << what << ": " << names[i] << " refused, " << opened[i].told.path;
                const bool restored = touch == FirstTouch::Restore && i == k;
                EXPECT_EQ(opened[i].ids, restored ? kBase : batch) << what << ": " << names[i];
            }
            EXPECT_TRUE(batch == kBase || batch == (kBase | kNew)) << what;
            if (touch == FirstTouch::Copy) {
                EXPECT_EQ(IdsElsewhere({copy}), std::vector<std::int32_t>{batch}) << what;
            }
            EXPECT_EQ(FilesWith(folder, "-journal"), std::vector<std::string>{}) << what;
            EXPECT_EQ(FilesWith(folder, "-mj"), std::vector<std::string>{}) << what;
        }
    }
}

}  // namespace
}  // namespace isam::test

namespace isam::test {
namespace {

// The syncs of a batch writing "new" into each of `names`, counted in this process.
std::uint64_t SyncsOfABatch(const std::vector<std::string>& names) {
    std::vector<std::int32_t> handles(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(VmxOpen(names[i], 0, 3, handles[i], ""), kOk);
    testing::StartSyncCount();
    {
        Batch batch(handles);
        for (std::int32_t h : handles) EXPECT_EQ(VmxPut(h, "new", {std::string("n"), 2.0}, 1), kOk);
        EXPECT_EQ(batch.Commit(), kOk);
    }
    testing::StopSyncCount();
    for (std::int32_t h : handles) VmxClose(h);
    return testing::SyncCount();
}

// The first open after a batch killed at its commit point settles the whole batch: each archive
// rolled back and moved on past the batch once. That costs no more syncs than the batch's own
// commit, and the opens after it, of the other archives or of the same ones again, none.
TEST_F(KilledBatchTest, SettlingAKilledBatchCostsNoMoreSyncsThanItsCommitAndOnce) {
    constexpr int kArchives = 4;
    const std::uint64_t commit = SyncsOfABatch(ArchivesWithBase("committed", kArchives));
    const std::vector<std::string> names =
        LeaveKilledBatch("killed", kArchives, KillAt::CommitPoint);
    ChildProcess workstation([&](ChildProcess& self) {
        for (int round = 0; round < 2; ++round) {
            for (const std::string& name : names) {
                testing::StartSyncCount();
                std::int32_t h = 0;
                self.Send(VmxOpen(name, 0, 3, h, ""));
                VmxClose(h);
                testing::StopSyncCount();
                self.Send(static_cast<std::int32_t>(testing::SyncCount()));
            }
        }
    });
    std::vector<std::int32_t> syncs;
    for (int open = 0; open < 2 * kArchives; ++open) {
        EXPECT_EQ(workstation.Receive(), kOk) << open;
        syncs.push_back(workstation.Receive());
    }
    workstation.Wait();
    EXPECT_GT(syncs[0], 0);
    EXPECT_LE(static_cast<std::uint64_t>(syncs[0]), commit) << "the batch's commit: " << commit;
    EXPECT_EQ(std::vector<std::int32_t>(syncs.begin() + 1, syncs.end()),
              std::vector<std::int32_t>(syncs.size() - 1, 0));
    EXPECT_EQ(IdsElsewhere(names), std::vector<std::int32_t>(names.size(), kBase));
}

// The names of `files`, for a message.
std::string NamesOf(const std::map<std::string, std::string>& files) {
    std::string names;
    for (const auto& [name, bytes] : files) names += " " + name;
    return names;
}

// A save whose commit is held at each of its disk calls while a copier takes the folder's
// batch files, then goes on - to its answer, or failing there. The copy's batch files put back
// (as `cp -n` does) change no archive, at once and again after a later save: an answered save
// is in every archive, a failed one in none, the later save in each; an open the files stop is
// refused for what they are, and they stay until they are taken away. Put back at once, the
// journals of an answered save lead to each archive as its commit left it, but for the write
// that moves it past them.
TEST_F(KilledBatchTest, ACopyOfTheFolderTakenDuringACommitChangesNoArchiveWhenPutBack) {
    constexpr int kArchives = 3;
    int refusals = 0, failed = 0;
    for (const AtCall then : {AtCall::Do, AtCall::Refuse}) {
        for (int n = 1;; ++n) {
            const std::string folder =
                std::string(then == AtCall::Do ? "held" : "failed") + std::to_string(n);
            const std::vector<std::string> names = ArchivesWithBase(folder, kArchives);
            std::map<std::string, std::string> copied;
            int status = kOk;
            bool hit = false;
            {
                const DiskCallShim shim;
                std::vector<std::int32_t> handles(names.size());
                for (std::size_t i = 0; i < names.size(); ++i)
                    ASSERT_EQ(VmxOpen(names[i], 0, 3, handles[i], ""), kOk);
                Batch batch(handles);
                for (std::int32_t h : handles)
                    ASSERT_EQ(VmxPut(h, "new", {std::string("n"), 2.0}, 1), kOk);
                PlanDiskCall(n, then, [&] { copied = BatchFilesOf(folder); });
                status = batch.Commit();
                hit = DiskCallHit();
                StopDiskCalls();
                for (std::int32_t h : handles) VmxClose(h);
            }
            if (then == AtCall::Do) {
                EXPECT_EQ(status, kOk) << folder;
            }
            failed += status == kOk ? 0 : 1;
            const std::int32_t saved = status == kOk ? kBase | kNew : kBase;
            EXPECT_EQ(IdsElsewhere(names), std::vector<std::int32_t>(names.size(), saved))
                << folder;
            // The copy put back, opened, then taken away: every archive holds `held`.
            const auto putBack = [&](std::int32_t held, const char* when) {
                BringBack(folder, copied);
                const std::map<std::string, std::string> broughtBack = BatchFilesOf(folder);
                bool refused = false;
                const std::vector<Opened> opened = OpenElsewhere(names);
                for (std::size_t i = 0; i < names.size(); ++i) {
                    if (opened[i].status == kOk) {
                        EXPECT_EQ(opened[i].ids, held) << folder << " " << names[i] << when;
                        continue;
                    }
                    refused = true;
                    EXPECT_EQ(opened[i].status, kFileInTheWay) << folder << " " << names[i] << when;
                    EXPECT_EQ(opened[i].told.what, FileInTheWay::What::OlderState) << folder << when;
                    EXPECT_EQ(opened[i].told.path, names[i] + ".ISD-journal") << folder << when;
                }
                // A refusal leaves every file put back as it was.
                if (refused) {
                    EXPECT_TRUE(BatchFilesOf(folder) == broughtBack)
                        << folder << when << ": a file written or removed of "
                        << NamesOf(broughtBack);
                }
                refusals += refused ? 1 : 0;
                for (const auto& [file, bytes] : BatchFilesOf(folder))
                    std::filesystem::remove(Path(folder + "/" + file));
                EXPECT_EQ(IdsElsewhere(names), std::vector<std::int32_t>(names.size(), held))
                    << folder << when;
            };
            putBack(saved, ", put back at once");
            SaveLater(names);
            putBack(saved | kOther, ", put back after a later save");
            if (!hit) break;
        }
    }
    // Copies that held a whole batch to put back, and commits that failed, both came.
    EXPECT_GT(refusals, 3);
    EXPECT_GT(failed, 3);
}

}  // namespace
}  // namespace isam::test
