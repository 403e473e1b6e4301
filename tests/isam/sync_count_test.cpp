// The sync count: what a write and a batch ask of the disk; the transaction count: what reads
// cost in round trips.
#include <optional>

#include "isam/archive_fixture.h"
#include "isam/sync_count.h"

namespace isam::test {
namespace {

TEST_F(TempDirTest, TheSyncsOfABatchDoNotGrowWithItsRows) {
    std::vector<std::int32_t> handles;
    for (const char* name : {"pr", "ia", "tt", "sf"}) handles.push_back(CreateOpen(Path(name), 8, "x10$,#"));
    // Counting starts before the batch is opened and stops after its commit, so the syncs of both
    // ends are in the sum. The calls below start at 0, 100 and 1000, so no key is put twice.
    auto syncsOf = [&](int rows, int first) {
        testing::StartSyncCount();
        Batch batch(handles);
        for (int r = first; r < first + rows; ++r) {
            for (std::int32_t h : handles) EXPECT_EQ(VmxPut(h, std::to_string(r), {std::string("x"), 1.0}, 1), kOk);
        }
        EXPECT_EQ(batch.Commit(), kOk);
        testing::StopSyncCount();
        return testing::SyncCount();
    };
    // One row in each of the four archives sets the price; 40 and then 400 puts must cost exactly
    // the same. The check above zero keeps a counter that counts nothing from passing.
    const std::uint64_t one = syncsOf(1, 0);
    EXPECT_GT(one, 0u);
    EXPECT_EQ(syncsOf(10, 100), one);
    EXPECT_EQ(syncsOf(100, 1000), one);

    testing::StartSyncCount();
    std::string key, second, id;
    Record record;
    // The call in the condition does all the reading, up to the first status that is not kOk.
    while (VmxGet(handles[0], 1, 2, key, second, id, record) == kOk) {
    }
    {
        Batch nothingWritten(handles);
        EXPECT_EQ(nothingWritten.Commit(), kOk);
    }
    EXPECT_EQ(testing::SyncCount(), 0u);  // reads, and a batch that wrote nothing, cost none
    // A put outside a batch, with the count still running, proves that the zero above was
    // measured.
    EXPECT_EQ(VmxPut(handles[0], "x", {std::string("x"), 1.0}, 0), kOk);
    EXPECT_GT(testing::SyncCount(), 0u);
    testing::StopSyncCount();
    for (std::int32_t h : handles) VmxClose(h);
}

TEST_F(TempDirTest, EveryFindOutsideABatchIsATransactionAndInsideOneTheyShareIt) {
    const std::int32_t h = CreateOpen(Path("pc"), 8, "x10$,#");
    for (int r = 0; r < 10; ++r) ASSERT_EQ(VmxPut(h, std::to_string(r), {std::string("x"), 1.0}, 1), kOk);
    std::string second, id;
    Record record;
    auto find = [&](int r) {
        std::string key = std::to_string(r);
        EXPECT_EQ(VmxGet(h, 0, 0, key, second, id, record), kOk);
    };
    find(0);  // the statements prepared before counting
    auto transactionsOf = [&](int finds, bool inBatch) {
        testing::StartReadTransactionCount();
        {
            // Optional, so that one loop serves both cases; the inner scope ends the batch before
            // counting stops.
            std::optional<Batch> batch;
            if (inBatch) batch.emplace(h);
            for (int r = 0; r < finds; ++r) find(r);
        }
        testing::StopReadTransactionCount();
        return testing::ReadTransactionCount();
    };
    EXPECT_EQ(transactionsOf(1, false), 1u);
    EXPECT_EQ(transactionsOf(10, false), 10u);
    EXPECT_EQ(transactionsOf(10, true), transactionsOf(1, true));
    // Zero is accepted too: the finds of a batch may add no transaction of their own.
    EXPECT_LE(transactionsOf(10, true), 1u);
    // Starting resets the count, as the results 1 and then 10 above require.
    testing::StartReadTransactionCount();
    testing::StopReadTransactionCount();
    find(1);
    EXPECT_EQ(testing::ReadTransactionCount(), 0u);  // nothing counted once switched off
    VmxClose(h);
}

}  // namespace
}  // namespace isam::test
