// Scans kept to another index's range (a KeyFilter) that are given their own range's last key
// (RowSteps' `last`): they stop at the range's end instead of passing over every record after
// it that the filter tests, and read the same records in the same order, leaving the read
// position where the same scan without the last key leaves it.
#include <functional>

#include "isam/archive_fixture.h"
#include "isam/row_steps.h"
#include "isam/statement_steps.h"

namespace isam::test {
namespace {

constexpr int kAccount = 1;  // the fields: account, date (both indexed), amount
constexpr int kDate = 2;

class ScanEndTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        other_ = CreateOpen(Path("other"), 8, "x10$");
        handle_ = CreateOpen(Path("lines"), 8, "x10$,x8$,#");
        int n = 0;
        const auto add = [&](const std::string& account, const std::string& date) {
            ASSERT_EQ(VmxPut(handle_, "r" + std::to_string(++n), {account, date, 1.0}, 1), kOk);
        };
        Batch batch(handle_);
        // January: two accounts, a day holding several lines of both.
        add("acc1", "20240105");
        add("acc2", "20240110");
        add("acc1", "20240131");
        add("acc2", "20240131");
        add("acc1", "20240131");
        add("acc2", "20240131");
        // The rest of the year: many lines of other accounts, one of acc1 in November.
        for (int i = 0; i < kLater; ++i)
            add(i % 2 == 0 ? "acc2" : "acc3",
                "2024" + std::string(i < kLater / 2 ? "03" : "12") + "15");
        add("acc1", "20241120");
        add("acc10", "20240120");
        ASSERT_EQ(batch.Commit(), kOk);
    }
    void TearDown() override {
        VmxClose(handle_);
        VmxClose(other_);
        TempDirTest::TearDown();
    }

    static constexpr int kLater = 2000;

    // The id and found key of each record read.
    struct Seen final : RowReader {
        int Take(const Row& row) override {
            id = std::string(row.Id());
            key = std::string(row.FoundKey());
            return kOk;
        }
        std::string id, key;
    };

    std::int64_t VmSteps() const {
        return static_cast<std::int64_t>(testing::StatementSteps(handle_));
    }

    struct Scan {
        int field = 0;
        std::string from, last;  // the range: `from` empty starts at the index's first record
        const KeyFilter* filter = nullptr;
    };
    struct Walk {
        std::vector<std::string> ids;  // the records of the range, in order
        int status = -1;               // the scan's end: kOk past the range, else the read's
        std::int64_t vmSteps = 0;      // what SQLite stepped through for them
    };

    // The range read as a range scan reads it: a find of `from` (or the first record), then
    // next reads up to the first record past the last key. `withEnd`: the steps are given it.
    Walk Read(
        const Scan& scan, bool withEnd, const std::function<void()>& afterFirst = [] {}) const {
        Walk walk;
        const std::int64_t before = VmSteps();
        RowSteps steps(handle_, scan.field, &fields_, scan.filter, true,
                       withEnd ? &scan.last : nullptr);
        Seen seen;
        int status = kOk;
        if (scan.from.empty()) {
            status = VmxBOF(handle_, scan.field);
            if (status == kOk) status = steps.Read(2, {}, seen);
        } else {
            status = steps.Read(1, scan.from, seen);
            if (status == kNotFound) status = steps.Read(2, {}, seen);
        }
        while (status == kOk) {
            if (seen.key.compare(0, scan.last.size(), scan.last) > 0) break;
            walk.ids.push_back(seen.id);
            if (walk.ids.size() == 1) afterFirst();
            status = steps.Read(2, {}, seen);
        }
        walk.status = status == kNotFound ? kOk : status;
        walk.vmSteps = VmSteps() - before;
        return walk;
    }

    // What a read with `op` right after the scan finds, with the scan's filter.
    std::string ReadAfter(const Scan& scan, int op) const {
        Seen seen;
        const int status = VmxReadRow(handle_, scan.field, op, {}, &fields_, scan.filter, seen);
        return status == kOk ? seen.id : "status " + std::to_string(status);
    }

    std::int32_t other_ = 0;
    std::int32_t handle_ = 0;
    const std::vector<int> fields_{3};
};

TEST_F(ScanEndTest, AFilteredScanStopsAtItsRangesEndBeforeTheRecordsAfterIt) {
    const KeyFilter acc1{kAccount, "acc1", "acc1"};
    const KeyFilter november{kDate, "202411", "202411"};
    struct Case {
        const char* what;
        Scan scan;
    };
    const std::vector<Case> cases = {
        {"a month by date, from its first key", {kDate, "202401", "202401", &acc1}},
        {"a month by date, from the index's first record", {kDate, "", "202401", &acc1}},
        {"an account's lines of a month", {kAccount, "acc1", "acc1", &november}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Walk bounded = Read(c.scan, true);
        ASSERT_EQ(bounded.status, kOk);
        ASSERT_FALSE(bounded.ids.empty());
        // Every record after the range is outside the filter: a pass over them costs more
        // steps than there are of them, as the scan without its end shows.
        EXPECT_GT(Read(c.scan, false).vmSteps, kLater);
        EXPECT_LT(bounded.vmSteps, kLater / 4);
        // A scan settled after its first record (a lock settles every scan) seeks its place
        // again, with its end.
        const Walk resumed = Read(c.scan, true, [&] {
            ASSERT_EQ(VmxLock(handle_, "r2"), kOk);
            ASSERT_EQ(VmxUnlock(handle_, "r2"), kOk);
        });
        EXPECT_EQ(resumed.ids, bounded.ids);
        EXPECT_LT(resumed.vmSteps, kLater / 4);
    }
}

TEST_F(ScanEndTest, WithItsEndAScanReadsTheSameRecordsAndLeavesTheSamePosition) {
    const KeyFilter acc1{kAccount, "acc1", "acc1"};
    const KeyFilter acc4{kAccount, "acc4", "acc4"};
    const KeyFilter january{kDate, "202401", "202401"};
    const KeyFilter december{kDate, "202412", "202412"};
    struct Case {
        const char* what;
        Scan scan;
    };
    const std::vector<Case> cases = {
        {"a month by date", {kDate, "202401", "202401", &acc1}},
        {"from the index's first record", {kDate, "", "202401", &acc1}},
        {"ending on a day with more lines of that day", {kDate, "20240105", "20240131", &acc1}},
        {"with no record of the filter after the range", {kDate, "202412", "202412", &acc1}},
        {"an account's lines of a month", {kAccount, "acc1", "acc1", &january}},
        {"a last key in capitals", {kAccount, "ACC1", "ACC1", &january}},
        {"an account with nothing in the month", {kAccount, "acc2", "acc2", &december}},
        {"a range ending before its first key", {kDate, "202403", "202402", &acc1}},
        {"a filter nothing passes", {kDate, "202401", "202401", &acc4}},
        {"a last key without an end", {kDate, "202401", "\xFF\xFF", &acc1}},
        {"without a filter", {kDate, "202401", "202401", nullptr}},
    };
    const std::vector<std::pair<const char*, std::function<void()>>> afterScan = {
        {"nothing", [] {}},
        {"a batch that moves the statements and back",
         [&] {
             Batch batch({other_, handle_});
             ASSERT_EQ(batch.status(), kOk);
             ASSERT_EQ(batch.Commit(), kOk);
         }},
    };
    for (const Case& c : cases) {
        for (const auto& [between, step] : afterScan) {
            for (const int op : {2, 4}) {
                SCOPED_TRACE(std::string(c.what) + ", then " + between + ", then op " +
                             std::to_string(op));
                const Walk open = Read(c.scan, false);
                step();
                const std::string afterOpen = ReadAfter(c.scan, op);
                const std::string twiceOpen = ReadAfter(c.scan, op);
                const Walk bounded = Read(c.scan, true);
                step();
                EXPECT_EQ(bounded.ids, open.ids);
                EXPECT_EQ(bounded.status, open.status);
                EXPECT_EQ(ReadAfter(c.scan, op), afterOpen);
                EXPECT_EQ(ReadAfter(c.scan, op), twiceOpen);
            }
        }
    }
}

TEST_F(ScanEndTest, AReadAfterTheScanGoesOnFromItsPlaceWhenItsLastRecordIsDeleted) {
    const KeyFilter acc1{kAccount, "acc1", "acc1"};
    const Scan scan{kDate, "202401", "202401", &acc1};
    for (const bool withEnd : {false, true}) {
        SCOPED_TRACE(withEnd ? "with its end" : "without it");
        const Walk walk = Read(scan, withEnd);
        ASSERT_EQ(walk.ids.size(), 4u);
        const std::string last = walk.ids.back();
        ASSERT_EQ(VmxDelete(handle_, last), kOk);
        // Before the first record of acc1 after January: January's last but the one deleted.
        EXPECT_EQ(ReadAfter(scan, 4), "r3");
        ASSERT_EQ(VmxPut(handle_, last, {"acc1", "20240131", 1.0}, 1), kOk);
    }
}

}  // namespace
}  // namespace isam::test
