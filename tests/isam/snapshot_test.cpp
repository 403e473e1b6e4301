// A consistent read of several archives' data files while other processes write.
#include <sqlite3.h>

#include <fstream>

#include "isam/archive_fixture.h"
#include "isam/read_snapshot.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

class SnapshotTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        for (const char* name : {"ia", "tt"}) {
            const std::int32_t h = CreateOpen(Path(name), 5, "x200$,#");
            for (int i = 0; i < 300; ++i) {
                EXPECT_EQ(VmxPut(h, std::to_string(10000 + i), {std::string(200, 'r'), 1.0}, 1), kOk);
            }
            VmxClose(h);
        }
    }

    // The snapshot's bytes of archive i written as the archive `copy` (with the layout file).
    void WriteCopy(ReadSnapshot& snapshot, std::size_t i, const std::string& from,
                   const std::string& copy) {
        std::ofstream out(copy + ".ISD", std::ios::binary);
        std::vector<char> buffer(7000);  // not a page multiple: reads cross pages
        std::uint64_t offset = 0;
        std::size_t got = 0;
        do {
            ASSERT_EQ(snapshot.ReadData(i, offset, buffer.data(), buffer.size(), got), kOk);
            out.write(buffer.data(), static_cast<std::streamsize>(got));
            offset += got;
        } while (got > 0);
        EXPECT_EQ(offset, snapshot.DataSize(i));
        std::filesystem::copy_file(from + ".ISM", copy + ".ISM");
    }

    static int Count(const std::string& name) {
        std::int32_t h = 0;
        if (VmxOpen(name, 0, 3, h, "") != kOk) return -1;
        int n = 0;
        std::string key, second, id;
        Record r;
        while (VmxGet(h, 0, 2, key, second, id, r) == kOk) ++n;
        VmxClose(h);
        return n;
    }
};

TEST_F(SnapshotTest, BytesReadAreWholeArchivesAndWritersWaitForTheSnapshot) {
    ChildProcess writer([&](ChildProcess& self) {
        std::int32_t ia = 0, tt = 0;
        VmxOpen(Path("ia"), 0, 3, ia, "");
        VmxOpen(Path("tt"), 0, 3, tt, "");
        self.Receive();
        int status = VmxPut(ia, "new", {"x", 2.0}, 1);  // waits for the snapshot to end
        if (status == kOk) status = VmxPut(tt, "new", {"x", 2.0}, 1);
        self.Send(status);
        self.Receive();
    });
    ReadSnapshot snapshot;
    ASSERT_EQ(snapshot.Open({Path("ia"), Path("tt")}), kOk);
    writer.Send(1);
    WriteCopy(snapshot, 0, Path("ia"), Path("ia_copy"));
    WriteCopy(snapshot, 1, Path("tt"), Path("tt_copy"));
    snapshot.Close();
    EXPECT_EQ(writer.Receive(), kOk);
    for (const char* copy : {"ia_copy", "tt_copy"}) {
        EXPECT_EQ(CheckArchive(Path(copy)), kOk) << copy;
        EXPECT_EQ(Count(Path(copy)), 300) << copy;
    }
    EXPECT_EQ(Count(Path("ia")), 301);
}

TEST_F(SnapshotTest, AWriterCommittingPastTheWaitGivesBusyAndNothingStaysLocked) {
    ChildProcess writer([&](ChildProcess& self) {
        sqlite3* db = nullptr;
        sqlite3_open((Path("tt") + ".ISD").c_str(), &db);
        self.Send(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
        self.Receive();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        self.Send(0);
        self.Receive();
    });
    ASSERT_EQ(writer.Receive(), SQLITE_OK);
    ReadSnapshot snapshot;
    EXPECT_EQ(snapshot.Open({Path("ia"), Path("tt")}, 50), kBusy);
    EXPECT_EQ(snapshot.busyName(), Path("tt")) << "the archive the writer holds is named";
    // "ia" was let go: a write there does not wait.
    std::int32_t h = 0;
    ASSERT_EQ(VmxOpen(Path("ia"), 0, 3, h, ""), kOk);
    EXPECT_EQ(VmxPut(h, "free", {"x", 1.0}, 1), kOk);
    VmxClose(h);
    writer.Send(1);
    ASSERT_EQ(writer.Receive(), 0);
    EXPECT_EQ(snapshot.Open({Path("ia"), Path("tt")}, 50), kOk);
    EXPECT_EQ(snapshot.busyName(), "");
}

// A database is read at the size SQLite takes it to be, which is all SQLite reads of it: a file
// longer than its database - extended sparse, as a played-back journal can leave one - at the
// size its header states; a file whose header states no size, or one that SQLite does not
// trust, at the file's size. A file whose header states more than the file holds is no whole
// archive, and the snapshot tells which.
TEST_F(SnapshotTest, ADatabaseIsReadAtTheSizeSQLiteTakesItToBe) {
    const std::string data = Path("ia") + ".ISD";
    const auto stated = std::filesystem::file_size(data);
    ASSERT_EQ(truncate(data.c_str(), 16ll << 30), 0);  // sparse: it costs the disk nothing
    {
        ReadSnapshot snapshot;
        ASSERT_EQ(snapshot.Open({Path("ia")}), kOk);
        EXPECT_EQ(snapshot.DataSize(0), stated);
        WriteCopy(snapshot, 0, Path("ia"), Path("ia_copy"));
    }
    EXPECT_EQ(std::filesystem::file_size(Path("ia_copy") + ".ISD"), stated);
    EXPECT_EQ(CheckArchive(Path("ia_copy")), kOk);
    EXPECT_EQ(Count(Path("ia_copy")), 300);

    ASSERT_EQ(truncate(data.c_str(), static_cast<off_t>(stated)), 0);
    const std::string kept = Path("kept.ISD");
    std::filesystem::copy_file(data, kept);
    const struct {
        const char* what;
        long zeroed;     // the offset of a 32-bit number of the header made 0, -1 for none
        long long size;  // the file cut to this size, -1 for none
        int status;
    } cases[] = {
        {"a size the change counter does not validate", 92, -1, kOk},
        {"no size stated", 28, -1, kOk},
        {"more than the file holds", -1, static_cast<long long>(stated) - 4096, kBadArchive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::copy_file(kept, data, std::filesystem::copy_options::overwrite_existing);
        if (c.zeroed >= 0) {
            std::fstream file(data, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(c.zeroed);
            file.write("\0\0\0\0", 4);
        }
        if (c.size >= 0) {
            ASSERT_EQ(truncate(data.c_str(), static_cast<off_t>(c.size)), 0);
        }
        ReadSnapshot snapshot;
        EXPECT_EQ(snapshot.Open({Path("tt"), Path("ia")}), c.status);
        if (c.status != kOk) {
            EXPECT_EQ(snapshot.DataSize(0), 0u) << "nothing held";
            EXPECT_EQ(snapshot.failedName(), Path("ia"));
            continue;
        }
        EXPECT_EQ(snapshot.DataSize(1), std::filesystem::file_size(data));
        for (const char* part : {".ISD", ".ISM", ".ISF"})
            std::filesystem::remove(Path("ia_copy") + part);
        WriteCopy(snapshot, 1, Path("ia"), Path("ia_copy"));
        snapshot.Close();
        EXPECT_EQ(CheckArchive(Path("ia_copy")), kOk);
        EXPECT_EQ(Count(Path("ia_copy")), 300);
    }
}

TEST_F(SnapshotTest, AnIncompleteArchiveIsRefused) {
    ReadSnapshot snapshot;
    EXPECT_EQ(snapshot.Open({Path("ia"), Path("none")}), kMissing);
    ASSERT_EQ(unlink((Path("tt") + ".ISM").c_str()), 0);
    EXPECT_EQ(snapshot.Open({Path("tt")}), kBadArchive);
}

}  // namespace
}  // namespace isam::test
