// Things another user of the folder plants at the names of the files the library and SQLite
// open beside an archive (layout file, journal, write-ahead log, super-journal, lock file): a
// pipe, a link, a folder, a second name, a huge sparse file, a journal naming a file that is
// no super-journal of the folder. The open, the save or the replacement that meets one answers
// at once, within bounded memory, with kFileInTheWay naming the file and what stands there; it
// writes (and removes) nothing outside the folder and leaves the archive whole; once the
// planted thing is removed (and the file that stood there is back), the archive opens and
// takes a save again.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "archive_fixture.h"
#include "isam/file_in_the_way.h"
#include "journal_builder.h"

namespace isam::test {
namespace {

using What = FileInTheWay::What;

// HugeNamed, FolderNamed: a huge file or a folder at a super-journal's name, and a hot journal
// that names it, so that SQLite's own clean-up of the journal reads it (what stands at a
// super-journal's name that no journal SQLite plays back names stops nothing: see the test
// below the table). NamingOutside, NamingInside: a hot journal naming as its super-journal a
// small file outside the folder, or one in the folder whose name is no super-journal's (both
// would be read and removed as a finished batch's). ListingInsideNamed: a super-journal listing
// the journal of a file of the folder that is no archive, and a hot journal there naming it
// back (the file would be opened as a database and the journal played into it), named by the
// archive's own hot journal too.
enum class Planted {
    Pipe,
    Link,
    Folder,
    SecondName,
    Huge,
    HugeNamed,
    FolderNamed,
    NamingOutside,
    NamingInside,
    ListingInsideNamed,
};
// Replace: the archive replaced by a copy of another (as the index rebuild replaces the chart).
enum class When { Open, Save, BatchSave, Replace };

struct Row {
    const char* name;
    const char* suffix;  // the planted file: the archive's name and this
    Planted planted;
    When when;
    What told;
};

const Row kRows[] = {
    {"PipeAtTheJournalAtTheStart", ".ISD-journal", Planted::Pipe, When::Open, What::Pipe},
    {"PipeAtTheJournalAtASave", ".ISD-journal", Planted::Pipe, When::Save, What::Pipe},
    {"PipeAtTheJournalAtABatchSave", ".ISD-journal", Planted::Pipe, When::BatchSave, What::Pipe},
    {"LinkAtTheJournal", ".ISD-journal", Planted::Link, When::Open, What::Link},
    {"FolderAtTheJournal", ".ISD-journal", Planted::Folder, When::Open, What::Folder},
    {"SecondNameAtTheJournal", ".ISD-journal", Planted::SecondName, When::Save, What::SecondName},
    {"PipeAtTheWriteAheadLog", ".ISD-wal", Planted::Pipe, When::Save, What::Pipe},
    {"LinkAtTheLockFile", ".ISF", Planted::Link, When::Open, What::Link},
    {"FolderAtTheLockFile", ".ISF", Planted::Folder, When::Open, What::Folder},
    {"PipeAtTheLockFile", ".ISF", Planted::Pipe, When::Open, What::Pipe},
    {"SecondNameAtTheLockFile", ".ISF", Planted::SecondName, When::Open, What::SecondName},
    {"PipeAtTheLockFileAtAReplacement", ".ISF", Planted::Pipe, When::Replace, What::Pipe},
    {"SecondNameAtTheLockFileAtAReplacement", ".ISF", Planted::SecondName, When::Replace,
     What::SecondName},
    {"LinkAtTheLockFileAtAReplacement", ".ISF", Planted::Link, When::Replace, What::Link},
    {"FolderAtTheLockFileAtAReplacement", ".ISF", Planted::Folder, When::Replace, What::Folder},
    {"PipeAtTheLayoutFile", ".ISM", Planted::Pipe, When::Open, What::Pipe},
    {"SecondNameAtTheLayoutFile", ".ISM", Planted::SecondName, When::Open, What::SecondName},
    {"LinkAtTheLayoutFile", ".ISM", Planted::Link, When::Open, What::Link},
    {"FolderAtTheLayoutFile", ".ISM", Planted::Folder, When::Open, What::Folder},
    {"HugeLayoutFile", ".ISM", Planted::Huge, When::Open, What::TooLarge},
    {"HugeSuperJournalNamedByTheArchivesJournal", ".ISD-mj0123AB9CD", Planted::HugeNamed,
     When::Open, What::TooLarge},
    {"FolderAtASuperJournalNamedByTheArchivesJournal", ".ISD-mj0123AB9CD", Planted::FolderNamed,
     When::Open, What::Folder},
    {"HugeSuperJournalNamedByAJournal", ".ISD-mj0123AB9CD", Planted::HugeNamed, When::Save,
     What::TooLarge},
    {"JournalNamingAFileOutside", ".ISD-journal", Planted::NamingOutside, When::Open,
     What::ForeignSuperJournal},
    {"JournalNamingAFileOutsideAtASave", ".ISD-journal", Planted::NamingOutside, When::Save,
     What::ForeignSuperJournal},
    {"JournalNamingAFileInsideNamedOtherwise", ".ISD-journal", Planted::NamingInside, When::Open,
     What::ForeignSuperJournal},
    {"JournalNamingAFileInsideNamedOtherwiseAtABatchSave", ".ISD-journal", Planted::NamingInside,
     When::BatchSave, What::ForeignSuperJournal},
    {"SuperJournalListingAFileThatIsNoArchiveAtABatchSave", ".ISD-mj0123AB9CD",
     Planted::ListingInsideNamed, When::BatchSave, What::ForeignJournalList},
    {"SuperJournalListingAFileThatIsNoArchiveNamedByTheArchivesJournal", ".ISD-mj0123AB9CD",
     Planted::ListingInsideNamed, When::Open, What::ForeignJournalList},
};

constexpr off_t kHuge = 2LL * 1024 * 1024 * 1024;
constexpr long kMemoryBoundKiB = 64 * 1024;

// Ends the test program, naming the row, when the row has not answered by far: a hang on a
// pipe fails the test instead of stalling the run. Waits on the row's end, not on a duration.
class Watchdog {
public:
    explicit Watchdog(std::string row)
        : thread_([this, row = std::move(row)] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, std::chrono::minutes(1), [this] { return done_; })) {
                  std::fprintf(stderr, "%s: the library did not answer\n", row.c_str());
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// The most memory the process has held so far, in KiB.
long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A journal that SQLite takes as hot (its first byte is not zero) and that holds no page,
// ended by the name of its super-journal as SQLite writes it (journal_builder.h).
std::string HotJournalNaming(const std::string& super) {
    return std::string(1, '\x01') + std::string(511, '\0') + SuperJournalTail(super);
}

class PlantedFileTest : public ArchiveTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        ASSERT_EQ(Add("a", "kept"), kOk);
        other_ = Path("other");
        std::int32_t h = CreateOpen(other_, 8, kLayout);
        ASSERT_EQ(VmxPut(h, "a", Rec("kept too"), 1), kOk);
        VmxClose(h);
        std::filesystem::create_directory(Path("outside"));
        victim_ = Path("outside") + "/victim";
        std::ofstream(victim_) << "kept outside\n";
        // Named almost as a super-journal: the old mark, not SQLite's suffix.
        inside_ = name_ + ".ISD-mj-notes";
        std::ofstream(inside_) << "kept inside\n";
        staged_ = Path("staged");
        h = CreateOpen(staged_, 8, kLayout);
        ASSERT_EQ(VmxPut(h, "s", Rec("staged"), 1), kOk);
        VmxClose(h);
    }

    void Plant(const std::string& path, Planted planted) {
        std::filesystem::remove(path);
        switch (planted) {
            case Planted::Pipe: ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); break;
            case Planted::Link: ASSERT_EQ(symlink(victim_.c_str(), path.c_str()), 0); break;
            case Planted::Folder:
            case Planted::FolderNamed:
                ASSERT_TRUE(std::filesystem::create_directory(path));
                if (planted == Planted::FolderNamed)
                    std::ofstream(Journal()) << HotJournalNaming(path);
                break;
            case Planted::SecondName: ASSERT_EQ(link(victim_.c_str(), path.c_str()), 0); break;
            case Planted::Huge:
            case Planted::HugeNamed: {
                // Sparse: it costs the disk nothing.
                const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                ASSERT_GE(fd, 0);
                ASSERT_EQ(ftruncate(fd, kHuge), 0);
                close(fd);
                if (planted == Planted::HugeNamed) std::ofstream(Journal()) << HotJournalNaming(path);
                break;
            }
            case Planted::NamingOutside: std::ofstream(path) << HotJournalNaming(victim_); break;
            case Planted::NamingInside:
                std::ofstream(path) << HotJournalNaming(inside_);
                break;
            case Planted::ListingInsideNamed: {
                std::ofstream(path, std::ios::binary)
                    << Journal() << '\0' << inside_ + "-journal" << '\0';
                std::ofstream(inside_ + "-journal") << HotJournalNaming(path);
                std::ofstream(Journal()) << HotJournalNaming(path);
                break;
            }
        }
    }

    std::string Journal() const { return name_ + ".ISD-journal"; }
    // The status of the row's open, save or batch save.
    int Meet(When when) {
        std::int32_t h = 0;
        int status = kOk;
        switch (when) {
            case When::Open: status = VmxOpen(name_, 0, 3, h, ""); break;
            case When::Save: status = VmxPut(handle_, "b", Rec("new"), 1); break;
            case When::Replace:
                status = ReplaceArchives({{staged_, name_}});
                break;
            case When::BatchSave: {
                // The other archive's open finishes the folder's super-journals first.
                status = VmxOpen(other_, 0, 3, h, "");
                if (status != kOk) break;
                Batch batch({h, handle_});
                status = batch.status();
                if (status == kOk) status = VmxPut(h, "b", Rec("new"), 1);
                if (status == kOk) status = VmxPut(handle_, "b", Rec("new"), 1);
                if (status == kOk) status = batch.Commit();
                break;
            }
        }
        VmxClose(h);
        return status;
    }

    std::string other_;
    std::string victim_;
    std::string inside_;
    std::string staged_;
};

TEST_P(PlantedFileTest, IsNamedAtOnceAndTheArchiveGoesOnOnceItIsRemoved) {
    const Row& row = GetParam();
    const std::string planted = name_ + row.suffix;
    if (row.when == When::Open || row.when == When::Replace) {
        VmxClose(handle_);
        handle_ = 0;
    }
    // The archive's own file at the name (its layout file, its lock file) is kept aside.
    const std::string aside = planted + ".aside";
    const bool stood = std::filesystem::exists(planted);
    if (stood) std::filesystem::rename(planted, aside);
    Plant(planted, row.planted);
    const std::vector<std::string> files = Files();
    const long peak = PeakKiB();
    {
        const Watchdog watchdog(row.name);
        EXPECT_EQ(Meet(row.when), kFileInTheWay);
    }
    EXPECT_LT(PeakKiB() - peak, kMemoryBoundKiB);
    // A replacement refused leaves no copy and no marker.
    if (row.when == When::Replace) {
        EXPECT_EQ(Files(), files);
    }
    const FileInTheWay told = LastFileInTheWay();
    EXPECT_EQ(told.path, planted);
    EXPECT_EQ(told.what, row.told);

    // Nothing written outside or to the other file of the folder, nothing of the save in either
    // archive; the planted thing stays for the user to see.
    EXPECT_EQ(Bytes(victim_), "kept outside\n");
    EXPECT_EQ(Bytes(inside_), "kept inside\n");
    EXPECT_EQ(std::filesystem::directory_iterator(Path("outside"))->path(), victim_);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(planted)));

    std::filesystem::remove(planted);
    if (stood) std::filesystem::rename(aside, planted);
    if (row.planted == Planted::HugeNamed || row.planted == Planted::FolderNamed ||
        row.planted == Planted::ListingInsideNamed) {
        // Nothing of the planted batch was played back or removed.
        EXPECT_TRUE(std::filesystem::exists(Journal()));
        std::filesystem::remove(Journal());
    }
    if (row.planted == Planted::ListingInsideNamed) {
        EXPECT_TRUE(std::filesystem::exists(inside_ + "-journal"));
    }
    VmxClose(handle_);
    handle_ = 0;
    EXPECT_EQ(Ids(name_), std::vector<std::string>{"a"});
    EXPECT_EQ(Ids(other_), std::vector<std::string>{"a"});
    ASSERT_EQ(VmxOpen(name_, 0, 3, handle_, ""), kOk);
    EXPECT_EQ(Meet(When::BatchSave), kOk);
    EXPECT_EQ(Ids(name_), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Ids(other_), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Bytes(victim_), "kept outside\n");
    EXPECT_EQ(Bytes(inside_), "kept inside\n");
}

INSTANTIATE_TEST_SUITE_P(Planted, PlantedFileTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
}  // namespace isam::test

namespace isam::test {
namespace {

// A journal names its super-journal by the path its writer gave the folder, which another
// workstation may reach elsewhere, where something else may stand at that path. The
// super-journal is looked for by its file name in the journal's own folder: found there, the
// batch is settled and the super-journal goes once no journal names it; not found there, the
// batch committed and the journal is left over. Either way, what stands at the named path is
// neither opened nor removed.
TEST_F(ArchiveTest, AJournalsSuperJournalIsLookedForByItsFileNameInTheJournalsFolder) {
    const std::string elsewhere = Path("elsewhere");
    std::filesystem::create_directory(elsewhere);
    const std::string fileName = "ar.ISD-mj0123AB9CD";
    const std::string named = elsewhere + "/" + fileName;
    for (const bool hereToo : {false, true}) {
        VmxClose(handle_);
        handle_ = 0;
        std::ofstream(named) << "kept elsewhere";
        std::ofstream(name_ + ".ISD-journal") << HotJournalNaming(named);
        // As its writer made it: the batch's journals as that workstation reached the folder.
        if (hereToo) std::ofstream(Path(fileName)) << elsewhere + "/ar.ISD-journal" << '\0';
        EXPECT_EQ(VmxOpen(name_, 0, 3, handle_, ""), kOk) << hereToo;
        EXPECT_FALSE(std::filesystem::exists(name_ + ".ISD-journal")) << hereToo;
        EXPECT_FALSE(std::filesystem::exists(Path(fileName))) << hereToo;
        EXPECT_EQ(Bytes(named), "kept elsewhere") << hereToo;
        EXPECT_EQ(Add("x" + std::to_string(hereToo), "new"), kOk);
    }
}

}  // namespace
}  // namespace isam::test

namespace isam::test {
namespace {

// What stands at `path`, as a test compares it before and after: the kind of file, a link's
// target, a small file's bytes.
std::string WhatStands(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return "<missing>";
    if (S_ISLNK(info.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
    if (S_ISFIFO(info.st_mode)) return "pipe";
    if (S_ISDIR(info.st_mode)) return "folder";
    if (info.st_size > 64 * 1024) return "file of " + std::to_string(info.st_size) + " bytes";
    std::ifstream in(path, std::ios::binary);
    return "file: " + std::string(std::istreambuf_iterator<char>(in), {});
}

// Whatever stands at a super-journal's name that no journal SQLite plays back names - at the
// name of an archive the folder does not hold, of any kind, or no list of archives' journals at
// the name of one it holds - stops no open, no save and no batch, and is left as it stands: it
// is no batch's, or it is judged only when such a journal names it (the table above).
TEST_F(ArchiveTest, WhatStandsAtASuperJournalsNameThatNoJournalNamesStopsNothing) {
    const std::string other = Path("other");
    VmxClose(CreateOpen(other, 8, kLayout));
    const std::string outside = Path("outside.txt");
    std::ofstream(outside) << "kept outside\n";
    enum class Kind {
        DanglingLink,
        Link,
        Pipe,
        Folder,
        Huge,
        ListNamingOutside,
        ListOfAbsent,
        Text
    };
    const Kind kinds[] = {Kind::DanglingLink, Kind::Link, Kind::Pipe,
                          Kind::Folder,       Kind::Huge, Kind::ListNamingOutside,
                          Kind::ListOfAbsent, Kind::Text};
    std::vector<std::string> planted;
    int n = 0;
    for (const Kind kind : kinds) {
        // At the names of two archives the folder does not hold, and - but for a list of
        // archives' journals, a dead batch's to settle there - of the archive it holds.
        std::vector<std::string> at = {"2026ZZct", "ZZba"};
        if (kind != Kind::ListOfAbsent) at.push_back("ar");
        for (const std::string& archive : at) {
            char digits[32];
            ++n;
            std::snprintf(digits, sizeof digits, "%06X9%02X", n, n % 256);
            const std::string path = Path(archive + ".ISD-mj" + digits);
            switch (kind) {
                case Kind::DanglingLink:
                    ASSERT_EQ(symlink(Path("nowhere").c_str(), path.c_str()), 0);
                    break;
                case Kind::Link:
                    ASSERT_EQ(symlink(outside.c_str(), path.c_str()), 0);
                    break;
                case Kind::Pipe:
                    ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
                    break;
                case Kind::Folder:
                    ASSERT_TRUE(std::filesystem::create_directory(path));
                    break;
                case Kind::Huge: {
                    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                    ASSERT_GE(fd, 0);
                    ASSERT_EQ(ftruncate(fd, kHuge), 0);
                    close(fd);
                    break;
                }
                case Kind::ListNamingOutside:
                    std::ofstream(path) << "/etc/passwd" << '\0';
                    break;
                case Kind::ListOfAbsent:
                    std::ofstream(path) << Path(archive + ".ISD-journal") << '\0';
                    break;
                case Kind::Text:
                    std::ofstream(path) << "appunti\n";
                    break;
            }
            planted.push_back(path);
        }
    }
    std::vector<std::string> before;
    for (const std::string& path : planted) before.push_back(WhatStands(path));

    {
        const Watchdog watchdog("junk at super-journal names");
        VmxClose(handle_);
        handle_ = 0;
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(VmxOpen(name_, 0, 3, handle_, ""), kOk) << round;
            std::int32_t h = 0;
            ASSERT_EQ(VmxOpen(other, 0, 3, h, ""), kOk) << round;
            EXPECT_EQ(Add("a" + std::to_string(round), "saved"), kOk) << round;
            {
                Batch batch({h, handle_});
                EXPECT_EQ(VmxPut(h, "b" + std::to_string(round), Rec("new"), 1), kOk);
                EXPECT_EQ(VmxPut(handle_, "b" + std::to_string(round), Rec("new"), 1), kOk);
                EXPECT_EQ(batch.Commit(), kOk) << round;
            }
            VmxClose(h);
            VmxClose(handle_);
            handle_ = 0;
        }
    }
    EXPECT_EQ(Ids(name_), (std::vector<std::string>{"a0", "a1", "b0", "b1"}));
    EXPECT_EQ(Ids(other), (std::vector<std::string>{"b0", "b1"}));
    for (std::size_t i = 0; i < planted.size(); ++i)
        EXPECT_EQ(WhatStands(planted[i]), before[i]) << planted[i];
    EXPECT_EQ(Bytes(outside), "kept outside\n");
}

}  // namespace
}  // namespace isam::test
