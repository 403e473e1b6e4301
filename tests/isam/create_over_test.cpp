// A create where something already stands at one of the archive's three names - another
// office's file, a link (one leading nowhere too), a pipe, a folder, a file with a second name:
// refused, and what stood there left exactly as it was; only what a create that did not finish
// left is taken back.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "archive_fixture.h"

namespace isam::test {
namespace {

namespace fs = std::filesystem;

class CreateOverTest : public TempDirTest {
protected:
    static constexpr const char* kLayout = "x30$,#";

    // What stands at a path, seen without following a link: its kind, its bytes (a link's
    // target path and the bytes there) and its number of names.
    std::string Look(const std::string& path) const {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) return "<nothing>";
        if (S_ISLNK(info.st_mode)) {
            const std::string target = fs::read_symlink(path).string();
            return "link to " + target + ": " + Bytes(target);
        }
        if (S_ISFIFO(info.st_mode)) return "pipe";
        if (S_ISDIR(info.st_mode)) return "folder";
        return "file, " + std::to_string(info.st_nlink) + " names: " + Bytes(path);
    }

    // Every entry of the test folder and of the folder "outside", as Look sees it.
    std::string Everything() const {
        std::string all;
        for (const fs::path& folder : {dir_, dir_ / "outside"}) {
            if (!fs::exists(folder)) continue;
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().string());
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) all += name + " = " + Look(name) + "\n";
        }
        return all;
    }

    void WriteFile(const std::string& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Outside(const std::string& name) const {
        fs::create_directories(dir_ / "outside");
        return (dir_ / "outside" / name).string();
    }
};

TEST_F(CreateOverTest, AnythingStandingAtOneOfTheThreeNamesIsLeftAsItWasAndTheCreateRefused) {
    const std::string name = Path("2026AEia");
    const struct {
        const char* what;
        std::function<void()> put;
    } cases[] = {
        {"another office's layout file", [&] { WriteFile(name + ".ISM", "8\nx30$,#\n"); }},
        {"another office's database without its lock file",
         [&] { WriteFile(name + ".ISD", "not ours"); }},
        {"an empty database without its lock file", [&] { WriteFile(name + ".ISD", ""); }},
        {"another office's lock file with bytes in it",
         [&] { WriteFile(name + ".ISF", "not a lock file"); }},
        {"a layout file that is a link leading nowhere",
         [&] { fs::create_symlink(Outside("none"), name + ".ISM"); }},
        {"a database that is a link leading nowhere",
         [&] { fs::create_symlink(Outside("none"), name + ".ISD"); }},
        {"a lock file that is a link leading nowhere",
         [&] { fs::create_symlink(Outside("none"), name + ".ISF"); }},
        {"a database that is a link to a file",
         [&] {
             WriteFile(Outside("victim"), "kept outside");
             fs::create_symlink(Outside("victim"), name + ".ISD");
         }},
        {"a lock file that is a link to a file",
         [&] {
             WriteFile(Outside("victim"), "kept outside");
             fs::create_symlink(Outside("victim"), name + ".ISF");
         }},
        {"a layout file that is a pipe",
         [&] { ASSERT_EQ(mkfifo((name + ".ISM").c_str(), 0600), 0); }},
        {"a database that is a pipe", [&] { ASSERT_EQ(mkfifo((name + ".ISD").c_str(), 0600), 0); }},
        {"a lock file that is a pipe",
         [&] { ASSERT_EQ(mkfifo((name + ".ISF").c_str(), 0600), 0); }},
        {"a database that is a folder", [&] { fs::create_directory(name + ".ISD"); }},
        {"a lock file that is a folder", [&] { fs::create_directory(name + ".ISF"); }},
        {"a lock file with a second name",
         [&] {
             WriteFile(Outside("other name"), "");
             fs::create_hard_link(Outside("other name"), name + ".ISF");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.put();
        const std::string before = Everything();
        EXPECT_EQ(Creatable(name), kDuplicate);
        EXPECT_EQ(VmxCreate(name, 8, 0, 0, 0, kLayout), kDuplicate);
        EXPECT_EQ(Everything(), before);
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    }
}

TEST_F(CreateOverTest, WhatACreateThatDidNotFinishLeftIsTakenBackAndTheArchiveMade) {
    const std::string name = Path("2026AEia");
    const struct {
        const char* what;
        bool emptyDatabase;  // beside the lock file
    } cases[] = {{"the lock file alone", false}, {"the lock file and an empty database", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(name + ".ISF", "");
        if (c.emptyDatabase) WriteFile(name + ".ISD", "");
        EXPECT_EQ(Creatable(name), kOk);
        ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, kLayout), kOk);
        EXPECT_EQ(Ids(name), std::vector<std::string>{});
        EXPECT_EQ(Creatable(name), kDuplicate);
        ASSERT_EQ(VmxKill(name), kOk);
        EXPECT_TRUE(Files().empty());
    }
}

}  // namespace
}  // namespace isam::test
