// An archive's files put as links by another user of the folder: the library opens none of
// them at its target and writes nothing there; a folder reached through a link of the user's
// own still opens.
#include <unistd.h>

#include <filesystem>

#include "archive_fixture.h"
#include "isam/file_in_the_way.h"

namespace isam::test {
namespace {

class LinkTest : public ArchiveTest {};

TEST_F(LinkTest, AFileOfTheArchiveThatIsALinkIsRefusedAndItsTargetIsLeftAsItWas) {
    ASSERT_EQ(Add("a", "kept"), kOk);
    VmxClose(handle_);
    handle_ = 0;
    const std::string outsideDir = Path("outside");
    std::filesystem::create_directory(outsideDir);
    // The file put as a link; each is refused and named (file_in_the_way.h).
    for (const char* suffix : {".ISD", ".ISD-journal", ".ISF", ".ISM"}) {
        SCOPED_TRACE(suffix);
        const std::string file = name_ + suffix;
        const std::string target = outsideDir + "/victim" + suffix;
        // The target: a copy of the file itself (a whole archive's database or layout), or
        // bytes that a journal or lock file would overwrite.
        if (std::filesystem::exists(file)) {
            std::filesystem::copy_file(file, target);
            std::filesystem::rename(file, file + ".away");
        } else {
            std::ofstream(target) << "kept outside\n";
        }
        const std::string before = Bytes(target);
        ASSERT_EQ(symlink(target.c_str(), file.c_str()), 0);

        int status = VmxOpen(name_, 0, 3, handle_, "");
        if (status == kOk) status = VmxPut(handle_, "b", Rec("written"), 1);
        EXPECT_EQ(status, kFileInTheWay);
        EXPECT_EQ(LastFileInTheWay().path, file);
        EXPECT_EQ(LastFileInTheWay().what, FileInTheWay::What::Link);
        VmxClose(handle_);
        handle_ = 0;
        EXPECT_EQ(Bytes(target), before);

        std::filesystem::remove(file);
        if (std::filesystem::exists(file + ".away")) std::filesystem::rename(file + ".away", file);
        EXPECT_EQ(Ids(name_), std::vector<std::string>{"a"});
    }
}

TEST_F(LinkTest, AnArchiveInAFolderReachedThroughALinkOpensAndWrites) {
    ASSERT_EQ(symlink(dir_.c_str(), Path("through").c_str()), 0);
    const std::string linked = Path("through") + "/ar";
    std::int32_t h = 0;
    ASSERT_EQ(VmxOpen(linked, 0, 3, h, ""), kOk);
    EXPECT_EQ(VmxPut(h, "b", Rec("via link"), 1), kOk);
    VmxClose(h);
    EXPECT_EQ(VmxCreate(Path("through") + "/new", 8, 0, 0, 0, kLayout), kOk);
    EXPECT_EQ(Ids(name_), std::vector<std::string>{"b"});
    EXPECT_EQ(Ids(Path("new")), std::vector<std::string>{});
}

}  // namespace
}  // namespace isam::test
