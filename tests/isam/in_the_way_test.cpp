// Something another user of the folder put at a name that an open, a kill, a create, a copy, a
// rebuild or a replacement (copying or moving) of the library opens, removes, renames or makes
// there, and that no removal of a file removes nor any rename replaces (a folder), or that the
// library opens no file through (a pipe, a link at the lock file): the call answers
// kFileInTheWay, LastFileInTheWay naming the file and what stands there - never a bare disk
// error - and, for a kill, removes nothing of the archive. Once the thing is removed, the same
// call goes through.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "archive_fixture.h"
#include "isam/file_in_the_way.h"

namespace isam::test {
namespace {

namespace fs = std::filesystem;
using What = FileInTheWay::What;

enum class Call { Open, Kill, Create, Copy, Rebuild, Replace, ReplaceMoving };

struct Row {
    const char* what;
    Call call;
    const char* planted;  // the planted entry: the archive's name (or, for a copy, the
                          // target's) and this
    What thing;
    int after = kOk;  // the call's answer once the thing is removed
};

class InTheWayTest : public TempDirTest {
protected:
    static constexpr const char* kLayout = "x10$,#";

    void SetUp() override {
        TempDirTest::SetUp();
        name_ = Path("2026AEia");
        other_ = Path("2026AEiv");
        const std::int32_t h = CreateOpen(other_, 8, kLayout);
        ASSERT_EQ(VmxPut(h, "s", Record{std::string("source"), 1.0}, 1), kOk);
        VmxClose(h);
        fs::create_directory(Path("outside"));
        std::ofstream(Path("outside/victim")) << "kept outside\n";
    }

    void Plant(const std::string& path, What thing) {
        fs::remove(path);
        switch (thing) {
            case What::Folder:
                ASSERT_TRUE(fs::create_directory(path));
                break;
            case What::Pipe:
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
            case What::Link:
                fs::create_symlink(Path("outside/victim"), path);
                break;
            default:
                FAIL();
        }
    }

    // The archive before the call: whole for a kill, a rebuild or a replacement; for a create,
    // what a create that did not finish leaves (its lock file); for a copy, nothing at the
    // target.
    void Prepare(Call call) {
        if (call == Call::Create) {
            std::ofstream(name_ + ".ISF");
        } else if (call != Call::Copy) {
            const std::int32_t h = CreateOpen(name_, 8, kLayout);
            ASSERT_EQ(VmxPut(h, "a", Record{std::string("kept"), 2.0}, 1), kOk);
            VmxClose(h);
        }
    }

    int Run(Call call) {
        switch (call) {
            case Call::Kill:
                return VmxKill(name_);
            case Call::Create:
                return VmxCreate(name_, 8, 0, 0, 0, kLayout);
            case Call::Copy:
                return CopyArchive(other_, name_);
            case Call::Rebuild:
                return RebuildArchive(name_);
            case Call::Replace:
                return ReplaceArchives({{other_, name_}});
            case Call::ReplaceMoving: {
                // A staged copy of the other archive, moved into place as a restore moves it.
                fs::remove_all(Path("stage"));
                fs::create_directory(Path("stage"));
                const std::string staged = Path("stage/2026AEia");
                if (CopyArchive(other_, staged) != kOk) return kFailed;
                return ReplaceArchives({{staged, name_}}, {}, Sources::Move);
            }
            case Call::Open: {
                std::int32_t h = 0;
                const int status = VmxOpen(name_, 0, 3, h, "");
                VmxClose(h);
                return status;
            }
        }
        return kFailed;
    }

    // Every entry of the folder, without what the row planted, and each file's bytes.
    std::string Entries(const std::string& planted) const {
        std::string all;
        for (const std::string& name : Files()) {
            const std::string path = Path(name);
            if (path == planted || fs::is_directory(fs::symlink_status(path))) continue;
            all += name + "=" +
                   (fs::is_regular_file(fs::symlink_status(path)) ? Bytes(path) : "?") + "\n";
        }
        return all;
    }

    std::string name_, other_;
};

TEST_F(InTheWayTest, IsNamedAndTheCallGoesThroughOnceItIsRemoved) {
    const Row rows[] = {
        {"a folder at the database at an open", Call::Open, ".ISD", What::Folder, kMissing},
        {"a folder at the database at a kill", Call::Kill, ".ISD", What::Folder},
        {"a folder at the layout file at a kill", Call::Kill, ".ISM", What::Folder},
        {"a folder at the journal at a kill", Call::Kill, ".ISD-journal", What::Folder},
        {"a folder at a create's layout file at a kill", Call::Kill, ".ISM-new", What::Folder},
        {"a folder at the lock file at a kill", Call::Kill, ".ISF", What::Folder},
        {"a pipe at the lock file at a kill", Call::Kill, ".ISF", What::Pipe},
        {"a link at the lock file at a kill", Call::Kill, ".ISF", What::Link},
        {"a folder at the journal an unfinished create left", Call::Create, ".ISD-journal",
         What::Folder},
        {"a folder at the layout file an unfinished create left", Call::Create, ".ISM-new",
         What::Folder},
        {"a folder at a copy's layout file", Call::Copy, ".ISM-new", What::Folder},
        {"a folder at the rebuild's fresh database", Call::Rebuild, "~rebuild.ISD", What::Folder},
        {"a folder at a replacement's new database", Call::Replace, ".ISD.replace~", What::Folder},
        {"a folder at a replacement's new layout file", Call::Replace, ".ISM.replace~",
         What::Folder},
        {"a folder at a moving replacement's new database", Call::ReplaceMoving, ".ISD.replace~",
         What::Folder},
        {"a folder at a moving replacement's new layout file", Call::ReplaceMoving,
         ".ISM.replace~", What::Folder},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Prepare(row.call);
        const std::string planted = name_ + row.planted;
        Plant(planted, row.thing);
        const std::string before = Entries(planted);
        EXPECT_EQ(Run(row.call), kFileInTheWay);
        const FileInTheWay told = LastFileInTheWay();
        EXPECT_EQ(told.what, row.thing);
        EXPECT_EQ(fs::path(told.path), fs::path(planted));
        if (row.call == Call::Kill) {
            EXPECT_EQ(Entries(planted), before);
        }
        EXPECT_EQ(Bytes(Path("outside/victim")), "kept outside\n");

        fs::remove(planted);
        EXPECT_EQ(Run(row.call), row.after);
        for (const std::string& name : Files()) {
            if (name.rfind("2026AEia", 0) == 0) fs::remove_all(Path(name));
        }
    }
}

}  // namespace
}  // namespace isam::test
