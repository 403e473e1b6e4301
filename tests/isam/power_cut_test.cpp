// The power cut of the tests (power_cut.h): after the cut a file holds the bytes its last sync
// kept and a folder the entries its last sync kept, and the cut comes at the planned sync.
#include "power_cut.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "isam/archive_fixture.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

class PowerCutTest : public TempDirTest {
protected:
    // Runs `work` in a child with the power cut at its sync `n`: true when the cut came; the
    // syncs `work` made otherwise in `syncs`.
    static bool CutAt(int n, const std::function<void()>& work, int* syncs = nullptr) {
        ChildProcess child([&](ChildProcess& self) {
            PlanPowerCut(n);
            work();
            self.Send(SyncsCounted());
            StopPowerCut();
        });
        const std::int32_t counted = child.Receive();
        child.Wait();
        if (syncs != nullptr) *syncs = counted;
        return counted == ChildProcess::kGone;
    }

    static void Put(int fd, const std::string& bytes, off_t at) {
        ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
    }
    void Make(const std::string& name, const std::string& bytes) const {
        const int fd = open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        Put(fd, bytes, 0);
        close(fd);
    }
    void SyncFolder() const {
        const int fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        fsync(fd);
        close(fd);
    }
};

TEST_F(PowerCutTest, AFileKeepsTheBytesAndTheSizeOfItsLastSync) {
    const std::string path = Path("file");
    // After "KEPT" is synced, each change, then a sync: cut there, the file holds "KEPT"; past
    // it, the change.
    const struct {
        const char* what;
        std::function<void(int)> change;
        std::string changed;
    } cases[] = {
        {"written over", [](int fd) { Put(fd, "LOST", 0); }, "LOST"},
        {"grown", [](int fd) { Put(fd, "more", 4); }, "KEPTmore"},
        {"grown past a hole", [](int fd) { Put(fd, "far", 6); }, std::string("KEPT\0\0far", 9)},
        {"cut short", [](int fd) { ASSERT_EQ(ftruncate(fd, 1), 0); }, "K"},
        {"written at its place", [](int fd) {
             lseek(fd, 2, SEEK_SET);
             ASSERT_EQ(write(fd, "xx", 2), 2);
         }, "KExx"},
        {"truncated by an open", [&](int) { close(open(path.c_str(), O_WRONLY | O_TRUNC)); }, ""},
        {"appended to", [&](int) {
             const int appending = open(path.c_str(), O_WRONLY | O_APPEND);
             ASSERT_EQ(write(appending, "++", 2), 2);
             close(appending);
         }, "KEPT++"},
    };
    for (const auto& c : cases) {
        for (const int n : {2, 3}) {
            Make("file", "old");
            EXPECT_EQ(CutAt(n, [&] {
                const int fd = open(path.c_str(), O_RDWR);
                Put(fd, "KEPT", 0);
                fdatasync(fd);
                c.change(fd);
                fsync(fd);
                close(fd);
            }), n == 2) << c.what;
            EXPECT_EQ(Bytes(path), n == 2 ? "KEPT" : c.changed) << c.what << ", cut at sync " << n;
        }
    }
}

TEST_F(PowerCutTest, AFolderKeepsTheEntriesOfItsLastSync) {
    // A file made, one removed (its last bytes unsynced), one renamed over another.
    const auto changes = [this] {
        Make("made", "new");
        const int fd = open(Path("removed").c_str(), O_WRONLY);
        Put(fd, "unsynced", 0);
        close(fd);
        unlink(Path("removed").c_str());
        rename(Path("renamed").c_str(), Path("replaced").c_str());
    };
    for (const bool folderSynced : {false, true}) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directory(dir_);
        Make("removed", "synced");
        Make("renamed", "moved");
        Make("replaced", "over");
        SyncFolder();
        EXPECT_TRUE(CutAt(folderSynced ? 2 : 1, [&] {
            changes();
            if (folderSynced) SyncFolder();
            sync();  // the cut
        }));
        const std::vector<std::string> names =
            folderSynced ? std::vector<std::string>{"made", "replaced"}
                         : std::vector<std::string>{"removed", "renamed", "replaced"};
        EXPECT_EQ(Files(), names) << folderSynced;
        if (folderSynced) {
            EXPECT_EQ(Bytes(Path("replaced")), "moved");
        } else {
            EXPECT_EQ(Bytes(Path("removed")), "synced");
            EXPECT_EQ(Bytes(Path("renamed")), "moved");
            EXPECT_EQ(Bytes(Path("replaced")), "over");
        }
    }
}

// A file made and written, its bytes synced and its folder not: both go. syncfs keeps all.
TEST_F(PowerCutTest, AFileWhoseFolderWasNotSyncedGoesWithItsBytesAndSyncfsKeepsEverything) {
    for (const bool syncfsFirst : {false, true}) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directory(dir_);
        EXPECT_TRUE(CutAt(2, [&] {
            const int fd = open(Path("new").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            Put(fd, "bytes", 0);
            if (syncfsFirst) {
                syncfs(fd);
            } else {
                fsync(fd);
            }
            Put(fd, "BYTES", 0);
            fsync(fd);  // the cut
        }));
        EXPECT_EQ(Files(), syncfsFirst ? std::vector<std::string>{"new"} : std::vector<std::string>{});
        if (syncfsFirst) {
            EXPECT_EQ(Bytes(Path("new")), "bytes");
        }
    }
}

// The count: syncs of files and folders, not of other descriptors; a plan past them changes
// nothing.
TEST_F(PowerCutTest, EverySyncOfAFileOrAFolderIsCountedAndAPlanPastThemUndoesNothing) {
    int syncs = 0;
    EXPECT_FALSE(CutAt(10, [&] {
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        fsync(pipes[0]);  // not a file
        const int fd = open(Path("file").c_str(), O_WRONLY | O_CREAT, 0644);
        Put(fd, "written", 0);
        fsync(fd);
        fdatasync(fd);
        SyncFolder();
        close(fd);
        Make("other", "unsynced");
    }, &syncs));
    EXPECT_EQ(syncs, 3);
    EXPECT_EQ(Files(), (std::vector<std::string>{"file", "other"}));
    EXPECT_EQ(Bytes(Path("other")), "unsynced");
}

}  // namespace
}  // namespace isam::test
