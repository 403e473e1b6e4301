// A fresh temporary folder per test, with helpers to build and read small archives.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "isam/archive_replace.h"
#include "isam/carried_files.h"
#include "isam/isam.h"

namespace isam::test {

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In memory when the machine can (support/memory_temp_folder.h).
        std::string pattern =
            (std::filesystem::temp_directory_path() / "isam_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The plain files that the replacements of the tests carry beside their archives.
        SetCarriedFiles([](const std::string& name) { return name.ends_with(".log"); });
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Creates an archive and opens it; the handle (0 when either call failed).
    static std::int32_t CreateOpen(const std::string& name, int idLength, const std::string& layout) {
        std::int32_t h = 0;
        EXPECT_EQ(VmxCreate(name, idLength, 0, 0, 0, layout), kOk) << name;
        EXPECT_EQ(VmxOpen(name, 0, 3, h, ""), kOk) << name;
        return h;
    }

    // The ids of an archive's records in id order; {"<missing>"} when it does not open.
    static std::vector<std::string> Ids(const std::string& name) {
        std::int32_t h = 0;
        if (VmxOpen(name, 0, 3, h, "") != kOk) return {"<missing>"};
        std::vector<std::string> ids;
        std::string key, second, id;
        Record r;
        while (VmxGet(h, 0, 2, key, second, id, r) == kOk) ids.push_back(id);
        VmxClose(h);
        return ids;
    }
    // A file's bytes; "<missing>" when it cannot be read.
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return in ? s.str() : "<missing>";
    }

    // Names of the files in the folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir_;
};

// An open archive with a text id, one indexed text field and one plain double.
class ArchiveTest : public TempDirTest {
protected:
    static constexpr const char* kLayout = "x10$,#,$";

    void SetUp() override {
        TempDirTest::SetUp();
        name_ = Path("ar");
        ASSERT_EQ(VmxCreate(name_, 8, 0, 0, 0, kLayout), kOk);
        ASSERT_EQ(VmxOpen(name_, 0, 3, handle_, "pw"), kOk);
    }
    void TearDown() override {
        VmxClose(handle_);
        TempDirTest::TearDown();
    }

    static Record Rec(const std::string& name, double amount = 0, const std::string& note = "") {
        return {name, amount, note};
    }
    int Add(const std::string& id, const std::string& name, int mode = 1) {
        return VmxPut(handle_, id, Rec(name), mode);
    }

    struct Read {
        int status = -1;
        std::string id, second;
        Record record;
    };
    Read Get(int field, int op, std::string key = "") {
        Read r;
        r.status = VmxGet(handle_, field, op, key, r.second, r.id, r.record);
        return r;
    }
    // Ids read by repeating `op` (2 next, 4 previous) on `field` until a non-zero status.
    std::vector<std::string> Scan(int field, int op) {
        std::vector<std::string> ids;
        for (Read r = Get(field, op); r.status == kOk; r = Get(field, op)) ids.push_back(r.id);
        return ids;
    }

    std::string name_;
    std::int32_t handle_ = 0;
};

}  // namespace isam::test
