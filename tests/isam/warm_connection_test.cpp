// A closed archive's connection kept for its next open: served only while its file is the one
// it read, and never in the way of a kill, rebuild or write of this or another process.
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <functional>

#include "isam/archive_fixture.h"
#include "isam/archive_replace.h"
#include "isam/held_folder.h"
#include "isam/warm_connections.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

using detail::WarmCount;

class WarmConnection : public ArchiveTest {
protected:
    void SetUp() override {
        // Without file notifications the library keeps no connection: every open is cold.
        const int notify = inotify_init1(IN_CLOEXEC);
        if (notify < 0) GTEST_SKIP() << "no inotify here";
        close(notify);
        ArchiveTest::SetUp();
        ASSERT_EQ(Add("1", "anna"), kOk);
        ASSERT_EQ(Add("2", "bruno"), kOk);
        ASSERT_EQ(Scan(1, 2), (std::vector<std::string>{"1", "2"}));  // pages in its cache
    }
    // Closes the handle: its connection is kept.
    void CloseKept() {
        ASSERT_EQ(VmxClose(handle_), kOk);
        handle_ = 0;
        ASSERT_EQ(WarmCount(), 1);
    }
    // Writes bytes over the data file's second page in place: the same size and change
    // counter, so that only the file's own notice tells the change.
    void WriteOverSecondPage() {
        const int fd = open((name_ + ".ISD").c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::string garbage(4096, '\x5a');
        ASSERT_EQ(pwrite(fd, garbage.data(), garbage.size(), 4096), 4096);
        close(fd);
    }
    // Opens the archive again and reads its ids in name order.
    std::vector<std::string> Reopen() {
        EXPECT_EQ(VmxOpen(name_, 0, 3, handle_, ""), kOk);
        return Scan(1, 2);
    }
};

// An archive reached through its folder's descriptor (held_folder.h) is not kept: that name
// is the folder's only while its holder keeps the descriptor.
TEST_F(WarmConnection, AnArchiveOfAHeldFolderIsNotKept) {
    CloseKept();
    const int fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::int32_t held = 0;
    ASSERT_EQ(VmxOpen(HeldFolderPath(fd) + "ar", 0, 3, held, ""), kOk);
    ASSERT_EQ(VmxClose(held), kOk);
    close(fd);
    EXPECT_EQ(WarmCount(), 1) << "the archive's own, by its name";
}

TEST_F(WarmConnection, AReopenTakesTheKeptConnectionAndReadsFromTheStart) {
    ASSERT_EQ(VmxBOF(handle_, 1), kOk);
    ASSERT_EQ(Get(1, 2).id, "1");  // a read position left behind
    CloseKept();
    EXPECT_EQ(Reopen(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(WarmCount(), 0);
    EXPECT_EQ(Add("3", "carla"), kOk);  // and writes as a fresh open does
    ASSERT_EQ(VmxBOF(handle_, 1), kOk);
    EXPECT_EQ(Scan(1, 2), (std::vector<std::string>{"1", "2", "3"}));
}

// Each change to the archive made while its connection is kept; the ids an open then reads.
struct Change {
    const char* what;
    std::function<void(const std::string& name, const std::string& other)> make;
    std::vector<std::string> ids;
};

TEST_F(WarmConnection, AnyChangeOfTheFileWhileKeptIsReadByTheNextOpen) {
    const std::vector<Change> changes = {
        {"another handle writes",
         [](const std::string& name, const std::string&) {
             std::int32_t h = 0;
             ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), kOk);
             ASSERT_EQ(VmxPut(h, "0", Rec("alba"), 1), kOk);
             VmxClose(h);
         },
         {"0", "1", "2"}},
        {"rebuilt",
         [](const std::string& name, const std::string&) { ASSERT_EQ(RebuildArchive(name), kOk); },
         {"1", "2"}},
        {"killed and created anew",
         [](const std::string& name, const std::string&) {
             ASSERT_EQ(VmxKill(name), kOk);  // never busy for a kept connection
             ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, kLayout), kOk);
         },
         {}},
        {"replaced by another archive's files",
         [](const std::string& name, const std::string& other) {
             ASSERT_EQ(ReplaceArchives({{other, name}}), kOk);  // never busy for a kept connection
         },
         {"9"}},
        {"another process writes",
         [](const std::string& name, const std::string&) {
             ChildProcess child([&](ChildProcess& self) {
                 std::int32_t h = 0;
                 int status = VmxOpen(name, 0, 3, h, "");
                 if (status == kOk) status = VmxDelete(h, "1");
                 VmxClose(h);
                 self.Send(status);
             });
             ASSERT_TRUE(child.started());
             ASSERT_EQ(child.Receive(), kOk);
         },
         {"2"}},
        {"another process rebuilds",
         [](const std::string& name, const std::string&) {
             ChildProcess child([&](ChildProcess& self) { self.Send(RebuildArchive(name)); });
             ASSERT_TRUE(child.started());
             ASSERT_EQ(child.Receive(), kOk);
         },
         {"1", "2"}},
    };
    const std::string other = Path("other");
    const std::int32_t h = CreateOpen(other, 8, kLayout);
    ASSERT_EQ(VmxPut(h, "9", Rec("zeno"), 1), kOk);
    ASSERT_EQ(VmxClose(h), kOk);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        detail::DropWarm(other + ".ISD");
        CloseKept();
        change.make(name_, other);
        EXPECT_EQ(Reopen(), change.ids);
        // Back to the two records for the next change.
        for (const char* id : {"0", "1", "2", "9"}) VmxDelete(handle_, id);
        ASSERT_EQ(Add("1", "anna"), kOk);
        ASSERT_EQ(Add("2", "bruno"), kOk);
        ASSERT_EQ(VmxBOF(handle_, 1), kOk);
        ASSERT_EQ(Scan(1, 2), (std::vector<std::string>{"1", "2"}));
    }
}

TEST_F(WarmConnection, AConnectionKeptAgainAfterOnlyReadingSeesTheNextChange) {
    CloseKept();
    EXPECT_EQ(Reopen(), (std::vector<std::string>{"1", "2"}));  // read only
    CloseKept();                                                // kept again
    std::int32_t h = 0;
    ASSERT_EQ(VmxOpen(Path("ar"), 0, 3, h, ""), kOk);  // takes the kept connection
    EXPECT_EQ(WarmCount(), 0);
    ASSERT_EQ(VmxPut(h, "0", Rec("alba"), 1), kOk);
    ASSERT_EQ(VmxClose(h), kOk);  // its connection kept, written while lent: watched anew
    ASSERT_EQ(WarmCount(), 1);
    ASSERT_EQ(VmxOpen(name_, 0, 3, handle_, ""), kOk);
    ASSERT_EQ(VmxClose(handle_), kOk);  // kept again after only reading
    handle_ = 0;
    WriteOverSecondPage();
    EXPECT_EQ(WarmCount(), 0);
    ASSERT_EQ(VmxOpen(name_, 0, 3, handle_, ""), kOk);
    EXPECT_NE(Get(1, 2).status, kOk);
}

TEST_F(WarmConnection, BytesWrittenOverTheFileWhileKeptAreReadByTheNextOpen) {
    CloseKept();
    // The same size and change counter: only the file's own notice tells the change.
    WriteOverSecondPage();
    EXPECT_EQ(WarmCount(), 0);
    ASSERT_EQ(VmxOpen(name_, 0, 3, handle_, ""), kOk);
    EXPECT_NE(Get(1, 2).status, kOk);
}

// A handle that only read closes without reading the file's notices: a change made meanwhile
// by someone else is still told at the next open, which reads the file as it is now.
TEST_F(WarmConnection, BytesWrittenOverTheFileWhileAHandleOnlyReadIsReadByTheNextOpen) {
    CloseKept();
    EXPECT_EQ(Reopen(), (std::vector<std::string>{"1", "2"}));  // the kept connection, read only
    WriteOverSecondPage();
    ASSERT_EQ(VmxClose(handle_), kOk);
    handle_ = 0;
    EXPECT_EQ(WarmCount(), 0);
    ASSERT_EQ(VmxOpen(name_, 0, 3, handle_, ""), kOk);
    EXPECT_NE(Get(1, 2).status, kOk);
}

TEST_F(WarmConnection, TheKeptCachesStayWithinTheirLimitAndServeTheirReopens) {
    CloseKept();
    constexpr std::int64_t kLimit = 160 << 10;
    struct Restore {
        std::int64_t limit;
        ~Restore() { detail::SetKeptCacheLimit(limit); }
    } restore{detail::SetKeptCacheLimit(kLimit)};
    // Three archives of some 80 KB each, every page in their caches as they close.
    const std::string note(8000, 'n');
    for (const char* name : {"b1", "b2", "b3"}) {
        const std::int32_t h = CreateOpen(Path(name), 8, kLayout);
        for (int i = 0; i < 10; ++i) ASSERT_EQ(VmxPut(h, std::to_string(i), Rec("x", i, note), 1), kOk);
        ASSERT_EQ(VmxClose(h), kOk);
    }
    EXPECT_EQ(WarmCount(), 4) << "the connections stay";
    EXPECT_LE(detail::KeptCacheBytes(), kLimit);
    EXPECT_GE(detail::KeptCacheBytes(), 80 << 10) << "the newest is kept whole";
    EXPECT_EQ(Ids(Path("b1")), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7",
                                                          "8", "9"}));
}

// The kept connections give their pages back on the call and keep serving their reopens;
// a connection lent to an open handle keeps its own.
TEST_F(WarmConnection, KeptPagesAreGivenBackAndReadAgainWhenNeeded) {
    CloseKept();
    const std::string note(8000, 'n');
    for (const char* name : {"c1", "c2"}) {
        const std::int32_t h = CreateOpen(Path(name), 8, kLayout);
        for (int i = 0; i < 40; ++i) ASSERT_EQ(VmxPut(h, std::to_string(i), Rec("x", i, note), 1), kOk);
        ASSERT_EQ(VmxClose(h), kOk);
    }
    ASSERT_GE(detail::KeptCacheBytes(), 300 << 10) << "their pages kept with them";
    std::int32_t open = 0;
    ASSERT_EQ(VmxOpen(Path("c2"), 0, 3, open, ""), kOk);  // lent, its pages with it
    ReleaseKeptPages();
    EXPECT_LE(detail::KeptCacheBytes(), 64 << 10);
    EXPECT_EQ(WarmCount(), 2) << "the connections stay";
    ASSERT_EQ(VmxClose(open), kOk);
    EXPECT_GE(detail::KeptCacheBytes(), 300 << 10) << "the lent one kept its own";
    EXPECT_EQ(Ids(Path("c1")).size(), 40u);
}

TEST_F(WarmConnection, OnlyAFewAreKeptAndAForkedChildNeverTakesItsParents) {
    for (int i = 0; i < 12; ++i) {
        const std::string name = Path("a" + std::to_string(i));
        ASSERT_EQ(VmxClose(CreateOpen(name, 8, kLayout)), kOk);
    }
    EXPECT_EQ(WarmCount(), 8);
    ASSERT_EQ(VmxClose(handle_), kOk);
    handle_ = 0;
    ChildProcess child([&](ChildProcess& self) {
        std::int32_t h = 0;
        const int kept = WarmCount();
        int status = VmxOpen(name_, 0, 3, h, "");
        std::string key, second, id;
        Record record;
        if (status == kOk) status = VmxGet(h, 1, 2, key, second, id, record);
        VmxClose(h);
        self.Send(kept);
        self.Send(status);
    });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.Receive(), 0);
    EXPECT_EQ(child.Receive(), kOk);
    EXPECT_EQ(Reopen(), (std::vector<std::string>{"1", "2"}));  // the parent's still serves it
}

}  // namespace
}  // namespace isam::test
