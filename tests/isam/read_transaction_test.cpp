// Held read transactions: one shared lock per archive for a whole report, whatever its size;
// the scan keeper leaves them alone; this process's own writes end them instead of waiting;
// another process's commit waits for their end, and is not seen inside them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "isam/archive_fixture.h"
#include "isam/read_transaction.h"
#include "isam/sync_count.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

// An archive of `records` ids and a small one of names, both open.
class HeldReads : public TempDirTest {
protected:
    void Fill(int records) {
        big = CreateOpen(Path("big" + std::to_string(records)), 8, "x8$");
        small = CreateOpen(Path("small" + std::to_string(records)), 5, "x10$");
        Batch batch({big, small});
        for (int n = 0; n < records; ++n) VmxPut(big, std::to_string(10000000 + n), {std::to_string(n % 50)}, 1);
        for (int n = 0; n < 50; ++n) VmxPut(small, std::to_string(10000 + n), {"name " + std::to_string(n)}, 1);
        ASSERT_EQ(batch.Commit(), kOk);
    }
    // A report: every record of the big archive in its index order, with a find of its name
    // in the small one for each. Answers the records read.
    int Report() {
        std::string key, second, id;
        Record r, name;
        int read = 0;
        EXPECT_EQ(VmxBOF(big, 1), kOk);
        while (VmxGet(big, 1, 2, key, second, id, r) == kOk) {
            ++read;
            std::string nameKey = std::to_string(10000 + std::stoi(std::get<std::string>(r[0])));
            EXPECT_EQ(VmxGet(small, 0, 1, nameKey, second, id, name), kOk);
        }
        return read;
    }
    // Another process's body: it opens the big archive of 100 records, says so, then writes
    // each of `ids` when told, answering the write's status.
    ChildProcess::Body WriterOfBig(std::vector<std::string> ids) {
        return [name = Path("big100"), ids = std::move(ids)](ChildProcess& self) {
            std::int32_t w = 0;
            if (VmxOpen(name, 0, 3, w, "") != kOk) return;
            self.Send(kOk);
            for (const std::string& id : ids) {
                self.Receive();
                self.Send(VmxPut(w, id, {std::string(id.substr(0, 1))}, 1));
            }
        };
    }
    std::int32_t big = 0, small = 0;
};

TEST_F(HeldReads, AReportTakesOneSharedLockPerArchiveWhateverItsSize) {
    for (int records : {300, 30000}) {
        SCOPED_TRACE(records);
        Fill(records);
        testing::StartReadTransactionCount();
        EXPECT_EQ(Report(), records);
        testing::StopReadTransactionCount();
        EXPECT_GT(testing::ReadTransactionCount(), static_cast<std::uint64_t>(records))
            << "without the scope, a find is a transaction of its own";
        {
            ReadTransaction held({big, small});
            testing::StartReadTransactionCount();
            EXPECT_EQ(Report(), records);
            testing::StopReadTransactionCount();
        }
        EXPECT_EQ(testing::ReadTransactionCount(), 2u);
        VmxClose(big);
        VmxClose(small);
    }
}

TEST_F(HeldReads, ThisProcesssWritesEndTheHeldReadInsteadOfWaiting) {
    Fill(100);
    ReadTransaction held({big, small});
    EXPECT_EQ(Report(), 100);
    // A write on another handle of the same archive, a write through the held handle, a batch.
    std::int32_t other = 0;
    ASSERT_EQ(VmxOpen(Path("big100"), 0, 3, other, ""), kOk);
    EXPECT_EQ(VmxPut(other, "20000000", {std::string("1")}, 1), kOk);
    EXPECT_EQ(VmxPut(big, "20000001", {std::string("2")}, 1), kOk);
    {
        Batch batch({big, small});
        EXPECT_EQ(VmxPut(small, "99999", {std::string("new")}, 1), kOk);
        EXPECT_EQ(batch.Commit(), kOk);
    }
    EXPECT_EQ(Report(), 102) << "the reads after the writes see them";
    VmxClose(other);
}

TEST_F(HeldReads, AnotherProcesssCommitWaitsForTheEndAndIsNotSeenBefore) {
    Fill(100);
    ChildProcess child(WriterOfBig({"30000000"}));
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.Receive(), kOk);
    {
        ReadTransaction held({big, small});
        EXPECT_EQ(Report(), 100);
        child.Send(0);  // the child's write starts, and waits for the held read
        std::string key = "30000000", second, id;
        Record r;
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(VmxGet(big, 0, 1, key, second, id, r), kNotFound);
            EXPECT_EQ(Report(), 100);
        }
        EXPECT_FALSE(child.Ready()) << "no commit while the read is held";
    }
    EXPECT_EQ(child.Receive(), kOk);
    EXPECT_EQ(Report(), 101);
}

// A scan left part-way holds the database's lock: inside a held read until the hold ends, and
// outside one until the scan keeper lets it go. Another process's write then goes through.
TEST_F(HeldReads, AScanLeftPartWayLetsAnotherProcessWriteOnceItsHoldEnds) {
    Fill(100);
    ChildProcess child(WriterOfBig({"40000000", "40000001"}));
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.Receive(), kOk);
    const auto readThree = [&] {
        std::string key, second, id;
        Record r;
        ASSERT_EQ(VmxBOF(big, 1), kOk);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(VmxGet(big, 1, 2, key, second, id, r), kOk);
    };
    {
        ReadTransaction held({big});
        readThree();
    }
    child.Send(0);
    EXPECT_EQ(child.Receive(), kOk) << "the hold's end let the scan go";
    readThree();  // held by no scope: the keeper lets it go
    child.Send(0);
    EXPECT_EQ(child.Receive(), kOk);
}

TEST_F(HeldReads, ScopesNestAndAClosedHandleEndsItsOwn) {
    Fill(100);
    {
        ReadTransaction outer({big});
        {
            ReadTransaction inner({big, small});
            EXPECT_EQ(Report(), 100);
        }
        testing::StartReadTransactionCount();
        EXPECT_EQ(Report(), 100);
        testing::StopReadTransactionCount();
        // The outer scope still holds "big"; "small" is read find by find again.
        EXPECT_GE(testing::ReadTransactionCount(), 100u);
        VmxClose(small);
        small = CreateOpen(Path("other"), 5, "x10$");
    }
    EXPECT_EQ(VmxClose(big), kOk);
}

}  // namespace
}  // namespace isam::test
