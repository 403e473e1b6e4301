// Archives of a folder the program holds (held_folder.h: a restore's staging folder) checked,
// read and moved into their place while another user of the data folder renames the folder
// away and puts a link to another folder at its name - at each call of the VFS in turn. The
// other folder holds archives of the same names and the files of a batch killed at its commit
// over them (hot journals and their super-journal): none of them is opened, played back or
// removed, they stay byte for byte, and the work answers as it does without the swap.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "disk_calls.h"
#include "isam/archive_fixture.h"
#include "isam/held_folder.h"
#include "isam/sync_count.h"
#include "support/dead_plain_batch.h"

namespace isam::test {
namespace {

constexpr const char* kLayout = "x8$,#";
const std::vector<std::string> kArchives = {"a0", "a1"};

class HeldFolderTest : public TempDirTest {
protected:
    // The archives, each with the record "base", in the folder `folder`.
    void MakeArchives(const std::string& folder) {
        std::filesystem::create_directories(Path(folder));
        for (const std::string& name : kArchives) {
            const std::int32_t h = CreateOpen(Path(folder + "/" + name), 8, kLayout);
            EXPECT_EQ(VmxPut(h, "base", {std::string("b"), 1.0}, 1), kOk);
            VmxClose(h);
        }
    }
    // Archives of the same names in `folder`, left by a batch that wrote "new" into each and
    // was killed at its commit point.
    void LeaveKilledBatch(const std::string& folder) {
        MakeArchives(folder);
        ChildProcess batch([&](ChildProcess&) {
            std::vector<std::int32_t> handles(kArchives.size());
            for (std::size_t i = 0; i < kArchives.size(); ++i)
                VmxOpen(Path(folder + "/" + kArchives[i]), 0, 3, handles[i], "");
            Batch scope(handles);
            for (std::int32_t h : handles) VmxPut(h, "new", {std::string("n"), 2.0}, 1);
            sqlite3_vfs* vfs = sqlite3_vfs_find(detail::CountingVfs());
            // The writer dies at the batch's commit point, the super-journal's removal.
            testsupport::dead_plain_batch::gRemove = vfs->xDelete;
            vfs->xDelete = testsupport::dead_plain_batch::RemoveOrDie;
            scope.Commit();
        });
        batch.Wait();
    }
    // Every file of `folder`, by name.
    std::map<std::string, std::string> FilesOf(const std::string& folder) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Path(folder)))
            files[entry.path().filename().string()] = Bytes(entry.path().string());
        return files;
    }
    // The names of the files of `folder` that are not as in `before` (changed, made, removed).
    std::vector<std::string> ChangedIn(const std::string& folder,
                                       const std::map<std::string, std::string>& before) const {
        std::map<std::string, std::string> now = FilesOf(folder);
        std::vector<std::string> changed;
        for (const auto& [name, bytes] : before) {
            if (now.count(name) == 0 || now[name] != bytes) changed.push_back(name);
            now.erase(name);
        }
        for (const auto& [name, bytes] : now) changed.push_back(name);
        return changed;
    }
};

// Only a file named below the descriptor's folder by plain names is taken as one of a held
// folder; anything else is resolved as every other name is.
TEST(HeldFolderNames, AreTheDescriptorsFolderAndPlainNames) {
    EXPECT_EQ(HeldFolderPath(7), "/proc/self/fd/7/");
    const struct {
        const char* path;
        bool held;
    } cases[] = {
        {"/proc/self/fd/7/2024ABpc.ISD", true},  {"/proc/self/fd/12/a/b.ISD-journal", true},
        {"/proc/self/fd/7/", false},             {"/proc/self/fd/7", false},
        {"/proc/self/fd//a.ISD", false},         {"/proc/self/fd/7x/a.ISD", false},
        {"/proc/self/fd/7/../a.ISD", false},     {"/proc/self/fd/7/./a.ISD", false},
        {"/proc/self/fd/7//a.ISD", false},       {"/proc/self/fd/7/a/", false},
        {"/proc/1/fd/7/a.ISD", false},           {"/dati/Temp/a.ISD", false},
    };
    for (const auto& c : cases) EXPECT_EQ(InHeldFolder(c.path), c.held) << c.path;
}

TEST_F(HeldFolderTest, ItsNameSwappedForALinkAtAnyCallLeadsNothingElsewhere) {
    DiskCallShim shim;
    MakeArchives("made");
    LeaveKilledBatch("planted");
    const auto planted = FilesOf("planted");
    ASSERT_EQ(planted.count("a0.ISD-journal"), 1u);
    ASSERT_EQ(planted.count("a1.ISD-journal"), 1u);
    ASSERT_EQ(planted.size(), 9u) << "three files of each archive, two journals, a super-journal";
    std::filesystem::create_directory(Path("Temp"));

    int swaps = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("swapped at call " + std::to_string(n));
        const std::string stage = Path("Temp/ripristino-" + std::to_string(n));
        const std::string destination = "dest" + std::to_string(n);
        std::filesystem::copy(Path("made"), stage);
        std::filesystem::create_directory(Path(destination));
        const int fd = open(stage.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const std::string held = HeldFolderPath(fd);
        bool swapped = false;
        PlanAnyCall(n, [&] {
            swapped = rename(stage.c_str(), (stage + "-spostata").c_str()) == 0 &&
                      symlink(Path("planted").c_str(), stage.c_str()) == 0;
        });
        // A restore's check of each staged archive, a read through the store, the move into
        // place.
        std::vector<Replacement> moves;
        for (const std::string& name : kArchives) {
            EXPECT_EQ(CheckArchiveLayout(held + name, 8, kLayout, nullptr), kOk) << name;
            EXPECT_EQ(Ids(held + name), std::vector<std::string>{"base"}) << name;
            moves.push_back({held + name, Path(destination + "/" + name)});
        }
        EXPECT_EQ(ReplaceArchives(moves, {}, Sources::Move), kOk);
        const bool hit = AnyCallHit();
        PlanAnyCall(0, {});
        close(fd);
        swaps += swapped ? 1 : 0;

        EXPECT_EQ(ChangedIn("planted", planted), std::vector<std::string>{});
        for (const std::string& name : kArchives)
            EXPECT_EQ(Ids(Path(destination + "/" + name)), std::vector<std::string>{"base"})
                << name;
        std::filesystem::remove_all(stage + "-spostata");
        std::filesystem::remove_all(stage);
        std::filesystem::remove_all(Path(destination));
        if (HasFailure() || !hit) break;
    }
    EXPECT_GT(swaps, 20);
}

}  // namespace
}  // namespace isam::test
