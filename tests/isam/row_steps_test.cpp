// The reads of a scan made through RowSteps: whatever comes between two of its next reads (a
// write, a batch that moves the archive's statements to its connection and back, other reads
// of the handle, a close), each read answers what VmxReadRow answers at that moment.
#include "isam/row_steps.h"

#include <cmath>
#include <functional>

#include "isam/archive_fixture.h"

namespace isam::test {
namespace {

class RowStepsTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        other_ = CreateOpen(Path("other"), 8, "x10$");
        handle_ = CreateOpen(Path("rs"), 8, "x10$,#");
        for (int n = 1; n <= 5; ++n) ASSERT_EQ(VmxPut(handle_, Id(n), Stored(n), 1), kOk);
    }
    void TearDown() override {
        VmxClose(handle_);
        VmxClose(other_);
        TempDirTest::TearDown();
    }

    static std::string Id(int n) { return "r" + std::to_string(n); }
    static Record Stored(int n, double amount = 0) {
        return {"name" + std::to_string(n), amount != 0 ? amount : n * 1.5};
    }

    // The id and amount of the record a read found.
    struct Found final : RowReader {
        int Take(const Row& row) override {
            id = row.Id();
            amount = row.Double(2);
            return kOk;
        }
        std::string id;
        double amount = 0;
    };

    std::int32_t other_ = 0;
    std::int32_t handle_ = 0;
    const std::vector<int> fields_{2};
};

TEST_F(RowStepsTest, EachNextReadAnswersWhatTheArchiveHoldsAfterWhatCameBetween) {
    struct Case {
        const char* what;
        std::function<void()> between;  // before the next read, after the one of r2
        std::string id;                  // what the next read finds
        double amount;
    };
    Batch* open = nullptr;
    const std::vector<Case> cases = {
        {"nothing", [] {}, "r3", 4.5},
        {"this process's write ahead of the scan",
         [&] { ASSERT_EQ(VmxPut(handle_, "r3", Stored(3, 7), 2), kOk); }, "r3", 7},
        {"a delete ahead of the scan", [&] { ASSERT_EQ(VmxDelete(handle_, "r3"), kOk); }, "r4", 6},
        {"a find of the scan's record in another order, with other fields",
         [&] {
             std::string key = "NAME2", second, id;
             Record record;
             ASSERT_EQ(VmxGetFields(handle_, 1, 1, key, second, id, record, {1}), kOk);
         },
         "r3", 4.5},
        {"a batch's write, read on the batch's connection",
         [&] {
             open = new Batch({other_, handle_});
             ASSERT_EQ(open->status(), kOk);
             ASSERT_EQ(VmxPut(handle_, "r3", Stored(3, 8), 2), kOk);
         },
         "r3", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowSteps steps(handle_, 0, &fields_, nullptr);
        Found found;
        ASSERT_EQ(steps.Read(1, "r1", found), kOk);
        ASSERT_EQ(steps.Read(2, {}, found), kOk);
        ASSERT_EQ(found.id, "r2");
        c.between();
        ASSERT_EQ(steps.Read(2, {}, found), kOk);
        EXPECT_EQ(found.id, c.id);
        EXPECT_EQ(found.amount, c.amount);
        if (open != nullptr) {
            // Once the batch is committed the statements are back on the archive's own
            // connection, and the scan goes on there.
            ASSERT_EQ(open->Commit(), kOk);
            delete open;
            open = nullptr;
            ASSERT_EQ(steps.Read(2, {}, found), kOk);
            EXPECT_EQ(found.id, "r4");
        }
        // The archive as it was, for the next case.
        ASSERT_EQ(VmxPut(handle_, "r3", Stored(3), 0), kOk);
    }
}

TEST_F(RowStepsTest, AScanThatLeavesTheIdsOutReadsTheSameRecordsAndFindsItsPlaceAgain) {
    struct Case {
        int field;
        bool ids;
        const char* firstId;  // what the rows answer as the first record's id
    };
    const Case cases[] = {{1, true, "r1"}, {1, false, ""}, {0, false, "r1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << (c.ids ? ", ids" : ", no ids"));
        ASSERT_EQ(VmxBOF(handle_, c.field), kOk);  // from the first record
        RowSteps steps(handle_, c.field, &fields_, nullptr, c.ids);
        Found found;
        std::vector<double> amounts;
        int status = steps.Read(2, {}, found);
        ASSERT_EQ(status, kOk);
        EXPECT_EQ(found.id, c.firstId);
        while (status == kOk) {
            amounts.push_back(found.amount);
            // A write of the archive settles the scan after its second record: the next read
            // seeks its place again.
            if (amounts.size() == 2) {
                ASSERT_EQ(VmxPut(handle_, Id(1), Stored(1), 2), kOk);
            }
            status = steps.Read(2, {}, found);
        }
        EXPECT_EQ(status, kNotFound);
        EXPECT_EQ(amounts, (std::vector<double>{1.5, 3, 4.5, 6, 7.5}));
    }
}

// Two scans of one handle with filters of their own, taking turns: the handle has one read
// position, and each next read keeps to its own scan's filter from there.
TEST_F(RowStepsTest, ScansWithFiltersOfTheirOwnTakingTurnsEachKeepToItsOwn) {
    const KeyFilter wide{1, "name1", "name3"};
    const KeyFilter narrow{1, "NAME2", "name2"};
    RowSteps a(handle_, 0, &fields_, &wide);
    RowSteps b(handle_, 0, &fields_, &narrow);
    ASSERT_EQ(VmxBOF(handle_, 0), kOk);
    struct Turn {
        RowSteps* steps;
        int status;
        const char* id;  // of the record found
    };
    const Turn turns[] = {{&a, kOk, "r1"}, {&b, kOk, "r2"}, {&a, kOk, "r3"}, {&b, kNotFound, ""}};
    int turn = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE(turn++);
        Found found;
        EXPECT_EQ(t.steps->Read(2, {}, found), t.status);
        EXPECT_EQ(found.id, t.id);
    }
}

// A row answers each stored number as VmxGet answers it: none stored (NaN) among them.
TEST_F(RowStepsTest, ARowAnswersEachNumberAsAGetDoes) {
    const double amounts[] = {0.0, -0.0, std::nan(""), 1.5, -2.25, 1e300};
    for (const double amount : amounts) {
        SCOPED_TRACE(amount);
        ASSERT_EQ(VmxPut(handle_, "r1", Record{std::string("name1"), amount}, 2), kOk);
        std::string key = "r1", second, id;
        Record got;
        ASSERT_EQ(VmxGet(handle_, 0, 0, key, second, id, got), kOk);
        const double expected = std::get<double>(got[1]);
        RowSteps steps(handle_, 0, &fields_, nullptr);
        Found found;
        ASSERT_EQ(steps.Read(0, "r1", found), kOk);
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(found.amount));
        } else {
            EXPECT_EQ(found.amount, expected);
            EXPECT_EQ(std::signbit(found.amount), std::signbit(expected));
        }
    }
}

TEST_F(RowStepsTest, ReadsOfAClosedHandleOrOfAFieldNotReadAreRefused) {
    Found found;
    const std::vector<int> noSuchField{3};
    RowSteps badFields(handle_, 0, &noSuchField, nullptr);
    EXPECT_EQ(badFields.Read(2, {}, found), kBadField);
    RowSteps steps(handle_, 0, &fields_, nullptr);
    ASSERT_EQ(steps.Read(2, {}, found), kOk);
    EXPECT_EQ(found.id, "r1");
    ASSERT_EQ(VmxClose(handle_), kOk);
    EXPECT_EQ(steps.Read(2, {}, found), kBadHandle);
    handle_ = 0;
}

}  // namespace
}  // namespace isam::test
