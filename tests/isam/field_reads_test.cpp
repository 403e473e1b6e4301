// Reads that name the fields they need (VmxGetFields): the named fields, the id and the found
// key come back; every other field of the caller's record stays as it was.
#include <algorithm>

#include "isam/archive_fixture.h"
#include "isam/key_count.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

// Five fields: an indexed name, a double, a note, an indexed code, an integer array.
class FieldReads : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        name_ = Path("fr");
        handle_ = CreateOpen(name_, 8, "x10$,#,$,x4$,A2&");
        for (int n = 1; n <= 6; ++n) ASSERT_EQ(VmxPut(handle_, Id(n), Stored(n), 1), kOk);
    }
    void TearDown() override {
        VmxClose(handle_);
        TempDirTest::TearDown();
    }

    static std::string Id(int n) { return "r" + std::to_string(n); }
    static Record Stored(int n) {
        return {"name" + std::to_string(n), n * 1.5, "note" + std::to_string(n),
                "c" + std::to_string(7 - n), std::vector<std::int32_t>{n, -n}};
    }
    // A record the caller filled before the read: none of its values is stored anywhere.
    static Record Left() {
        return {std::string("left"), -9.0, std::string("left"), std::string("left"),
                std::vector<std::int32_t>{-9, -9}};
    }
    // What a read naming `fields` (and reading in `field`) leaves in Left() for record n.
    static Record Expected(int n, int field, const std::vector<int>& fields) {
        Record expected = Left();
        const Record stored = Stored(n);
        for (int f : fields) expected[static_cast<std::size_t>(f) - 1] = stored[static_cast<std::size_t>(f) - 1];
        if (field > 0) expected[static_cast<std::size_t>(field) - 1] = stored[static_cast<std::size_t>(field) - 1];
        return expected;
    }

    struct Read {
        int status = -1;
        std::string id, second;
        Record record = Left();
    };
    Read Get(int field, int op, const std::vector<int>& fields, std::string key = "") {
        Read r;
        r.status = VmxGetFields(handle_, field, op, key, r.second, r.id, r.record, fields);
        return r;
    }

    std::string name_;
    std::int32_t handle_ = 0;
};

TEST_F(FieldReads, FindsFillTheNamedFieldsTheIdAndTheKeyAndLeaveTheOthers) {
    struct Case {
        const char* what;
        int field;
        std::string key;
        std::vector<int> fields;
        int record;
    };
    const std::vector<Case> cases = {
        {"by id, one field", 0, "r2", {2}, 2},
        {"by id, fields in any order with a repeat", 0, "r3", {5, 2, 5, 3}, 3},
        {"by id, no field", 0, "r4", {}, 4},
        {"by name, its own field always read", 1, "NAME5", {3}, 5},
        {"by code, with the array", 4, "c5", {5, 1}, 2},
        {"by code, naming the field read in", 4, "c1", {4}, 6},
    };
    for (const Case& c : cases) {
        const Read r = Get(c.field, 1, c.fields, c.key);
        ASSERT_EQ(r.status, kOk) << c.what;
        EXPECT_EQ(r.id, Id(c.record)) << c.what;
        EXPECT_EQ(r.second, c.field == 0 ? Id(c.record) : std::get<std::string>(Stored(c.record)[c.field - 1]))
            << c.what;
        EXPECT_EQ(r.record, Expected(c.record, c.field, c.fields)) << c.what;
    }
    // A miss leaves every output as it was.
    Read miss = Get(1, 1, {2}, "nobody");
    EXPECT_EQ(miss.status, kNotFound);
    EXPECT_EQ(miss.record, Left());
    EXPECT_TRUE(miss.id.empty());
}

TEST_F(FieldReads, ARecordOfAnotherSizeIsMadeTheArchivesWithEmptyFields) {
    std::string key = "r1", second, id;
    Record record;  // as a caller's first read hands it
    ASSERT_EQ(VmxGetFields(handle_, 0, 1, key, second, id, record, {2}), kOk);
    EXPECT_EQ(record, (Record{std::string(), 1.5, std::string(), std::string(),
                              std::vector<std::int32_t>{0, 0}}));
}

// Next and previous, a range stopped at its key, and reads switching between named fields
// and every field in the middle of a scan: each read goes on from the record last read.
TEST_F(FieldReads, ScansGoOnFromTheRecordLastReadWhateverTheFieldsNamed) {
    // Code order: c1 (r6) .. c6 (r1).
    std::vector<std::string> forward;
    ASSERT_EQ(VmxBOF(handle_, 4), kOk);
    for (Read r = Get(4, 2, {2}); r.status == kOk; r = Get(4, 2, {2})) {
        forward.push_back(r.id);
        const int n = r.id[1] - '0';
        EXPECT_EQ(r.record, Expected(n, 4, {2})) << r.id;
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"r6", "r5", "r4", "r3", "r2", "r1"}));
    std::vector<std::string> backward;
    for (Read r = Get(4, 4, {3}); r.status == kOk; r = Get(4, 4, {3})) backward.push_back(r.id);
    EXPECT_EQ(backward, (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5", "r6"}));

    // The range of names from "name2" to "name4", found and then stepped to its end.
    std::vector<std::string> range;
    for (Read r = Get(1, 1, {2}, "name2"); r.status == kOk && r.second <= "name4"; r = Get(1, 2, {2}))
        range.push_back(r.id);
    EXPECT_EQ(range, (std::vector<std::string>{"r2", "r3", "r4"}));

    // Alternating lists and whole reads inside one scan.
    ASSERT_EQ(Get(0, 1, {2}, "r1").status, kOk);
    EXPECT_EQ(Get(0, 2, {3}).id, "r2");
    std::string key, second, id;
    Record whole;
    ASSERT_EQ(VmxGet(handle_, 0, 2, key, second, id, whole), kOk);
    EXPECT_EQ(id, "r3");
    EXPECT_EQ(whole, Stored(3));
    const Read next = Get(0, 2, {5});
    EXPECT_EQ(next.id, "r4");
    EXPECT_EQ(next.record, Expected(4, 0, {5}));
    EXPECT_EQ(Get(0, 4, {}).id, "r3");
    // Another field's order goes on from the record last read, too.
    EXPECT_EQ(Get(4, 2, {2}).id, "r2");  // after c4 (r3) in code order
}

TEST_F(FieldReads, ABadFieldNumberIsRefusedAndReadsNothing) {
    ASSERT_EQ(Get(0, 1, {2}, "r2").status, kOk);
    for (const std::vector<int>& fields : {std::vector<int>{0}, std::vector<int>{-1},
                                           std::vector<int>{6}, std::vector<int>{2, 99}}) {
        for (int op : {1, 2, 4}) {
            const Read r = Get(0, op, fields, "r5");
            EXPECT_EQ(r.status, kBadField) << fields.back() << " op " << op;
            EXPECT_EQ(r.record, Left());
            EXPECT_TRUE(r.id.empty());
        }
    }
    EXPECT_EQ(Get(2, 1, {1}, "x").status, kBadField);  // not an indexed field, as VmxGet
    EXPECT_EQ(Get(0, 3, {1}).status, kBadOperation);
    std::string key, second, id;
    Record record;
    EXPECT_EQ(VmxGetFields(12345, 0, 1, key, second, id, record, {1}), kBadHandle);
    // The position is where the last good read left it.
    EXPECT_EQ(Get(0, 2, {2}).id, "r3");
}

// Reads kept to a range of another index's keys (KeyFilter): in name order, the records
// whose code lies in the range; the others are passed over as if they were not there.
TEST_F(FieldReads, AFilterKeepsTheReadsToTheRecordsOfAnotherIndexsRange) {
    // Two more records named "NAME3": one outside the codes c2..c4, one inside.
    ASSERT_EQ(VmxPut(handle_, Id(7), Record{"name3", 7.0, "n7", "c9", std::vector<std::int32_t>{7, 7}}, 1), kOk);
    ASSERT_EQ(VmxPut(handle_, Id(8), Record{"name3", 8.0, "n8", "C3", std::vector<std::int32_t>{8, 8}}, 1), kOk);
    const auto scan = [&](int op, const KeyFilter& filter, const std::string& from = "") {
        std::vector<std::string> ids;
        std::string second, id;
        Record record = Left();
        int status = kOk;
        if (from.empty()) {
            EXPECT_EQ(VmxBOF(handle_, 1), kOk);
        } else {
            std::string key = from;
            status = VmxGetFields(handle_, 1, 1, key, second, id, record, {2}, filter);
            if (status == kOk) ids.push_back(id);
        }
        for (;;) {
            std::string key;
            status = VmxGetFields(handle_, 1, op, key, second, id, record, {2}, filter);
            if (status != kOk) break;
            ids.push_back(id);
        }
        EXPECT_EQ(status, kNotFound);
        return ids;
    };
    using Ids = std::vector<std::string>;
    struct Case {
        const char* what;
        int op;
        KeyFilter filter;
        std::string from;
        Ids expected;
    };
    // Name order: r1, r2, r3, r7, r8 (the three "name3" in the order written), r4, r5, r6.
    const std::vector<Case> cases = {
        {"forward, bounds folded", 2, {4, "C2", "c4"}, "", {"r3", "r8", "r4", "r5"}},
        {"backward from past the last name", 4, {4, "c2", "C4"}, "zzz", {"r5", "r4", "r8", "r3"}},
        {"a find inside, on with the same name", 2, {4, "c2", "c4"}, "name3", {"r3", "r8", "r4", "r5"}},
        {"a find whose records all lie outside misses and goes on after it", 2, {4, "c2", "c4"},
         "name1", {"r3", "r8", "r4", "r5"}},
        {"the upper bound on its own length", 2, {4, "c4", "c"}, "", {"r1", "r2", "r3", "r7"}},
        {"no lower bound", 2, {4, "", "c1"}, "", {"r6"}},
        {"no upper bound", 2, {4, "c6", ""}, "", {"r1", "r7"}},
        {"the id, compared as it is", 2, {0, "r2", "r3"}, "", {"r2", "r3"}},
        {"none inside", 2, {4, "d", "e"}, "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(scan(c.op, c.filter, c.from), c.expected) << c.what;

    // New bounds in the middle of a scan, and a scan settled by a lock, go on from the
    // record last read with the bounds of the read.
    std::string key, second, id;
    Record record = Left();
    ASSERT_EQ(VmxBOF(handle_, 1), kOk);
    ASSERT_EQ(VmxGetFields(handle_, 1, 2, key, second, id, record, {2}, KeyFilter{4, "c5", "c6"}), kOk);
    EXPECT_EQ(id, "r1");
    ASSERT_EQ(VmxGetFields(handle_, 1, 2, key, second, id, record, {2}, KeyFilter{4, "c3", "c3"}), kOk);
    EXPECT_EQ(id, "r8");
    EXPECT_EQ(record, (Record{"name3", 8.0, "left", "left", std::vector<std::int32_t>{-9, -9}}));
    ASSERT_EQ(VmxLock(handle_, "x"), kOk);
    ASSERT_EQ(VmxGetFields(handle_, 1, 2, key, second, id, record, {2}, KeyFilter{4, "c1", "c2"}), kOk);
    EXPECT_EQ(id, "r5");
    VmxUnlock(handle_, "x");
    // Without the filter the same list reads every record again.
    EXPECT_EQ(Get(1, 2, {2}).id, "r6");

    // A filter on a field that is not indexed, or that does not exist, reads nothing.
    for (const int field : {2, 6, -1}) {
        key = "name1";
        id.clear();
        EXPECT_EQ(VmxGetFields(handle_, 1, 1, key, second, id, record, {2}, KeyFilter{field, "a", "b"}),
                  kBadField)
            << field;
        EXPECT_TRUE(id.empty());
    }
}

// A count of a range finds as many records as a read kept to that range (VmxGetFields with
// the range as its filter), at most its limit, and leaves the read position where it was; so
// does the look whether a range reaches a count (VmxCountReaches).
TEST_F(FieldReads, ACountFindsTheRecordsAReadKeptToTheRangeFindsUpToItsLimit) {
    // Codes c6..c1 (r1..r6); two names whose last character is written in two bytes.
    ASSERT_EQ(VmxPut(handle_, Id(7),
                     Record{"name3", 7.0, "n7", "c9", std::vector<std::int32_t>{7, 7}}, 1),
              kOk);
    ASSERT_EQ(VmxPut(handle_, Id(8),
                     Record{"caff\u00e8", 8.0, "n8", "C3", std::vector<std::int32_t>{8, 8}}, 1),
              kOk);
    ASSERT_EQ(VmxPut(handle_, Id(9),
                     Record{"caff\u00e9", 9.0, "n9", "c3x", std::vector<std::int32_t>{9, 9}}, 1),
              kOk);
    const auto read = [&](const KeyFilter& range) {
        std::int64_t records = 0;
        std::string key, second, id;
        Record record = Left();
        EXPECT_EQ(VmxBOF(handle_, 1), kOk);
        while (VmxGetFields(handle_, 1, 2, key, second, id, record, {2}, range) == kOk) ++records;
        return records;
    };
    const struct {
        const char* what;
        KeyFilter range;
        std::int64_t expected;
    } cases[] = {
        {"both bounds, folded", {4, "C2", "c4"}, 5},
        {"the upper bound on its own length", {4, "c4", "c"}, 4},
        {"no lower bound", {4, "", "c1"}, 1},
        {"no upper bound", {4, "c6", ""}, 2},
        {"no bounds", {4, "", ""}, 9},
        {"the id, compared as it is", {0, "r2", "r3"}, 2},
        {"a last character of two bytes", {1, "caff\u00e8", "caff\u00e8"}, 1},
        {"none inside", {4, "d", "e"}, 0},
    };
    for (const auto& c : cases) {
        std::int64_t count = -1;
        EXPECT_EQ(VmxCount(handle_, c.range, -1, count), kOk) << c.what;
        EXPECT_EQ(count, c.expected) << c.what;
        EXPECT_EQ(read(c.range), c.expected) << c.what;
        for (const std::int64_t n : {c.expected - 1, c.expected, c.expected + 1}) {
            bool reaches = n > c.expected;  // the wrong answer, so that a right one is seen
            EXPECT_EQ(VmxCountReaches(handle_, c.range, n, reaches), kOk) << c.what;
            EXPECT_EQ(reaches, n <= c.expected) << c.what << ", " << n;
        }
    }
    for (const std::int64_t limit : {0, 3, 9, 100}) {
        std::int64_t count = -1;
        EXPECT_EQ(VmxCount(handle_, KeyFilter{4, "", ""}, limit, count), kOk);
        EXPECT_EQ(count, std::min<std::int64_t>(limit, 9)) << limit;
    }

    // In the middle of a scan: the scan goes on after its record.
    std::string key, second, id;
    Record record = Left();
    ASSERT_EQ(VmxBOF(handle_, 1), kOk);
    ASSERT_EQ(VmxGetFields(handle_, 1, 2, key, second, id, record, {2}), kOk);
    std::int64_t count = -1;
    ASSERT_EQ(VmxCount(handle_, KeyFilter{1, "name", "name"}, -1, count), kOk);
    EXPECT_EQ(count, 7);
    bool reaches = false;
    ASSERT_EQ(VmxCountReaches(handle_, KeyFilter{1, "name", "name"}, 7, reaches), kOk);
    EXPECT_TRUE(reaches);
    ASSERT_EQ(VmxGetFields(handle_, 1, 2, key, second, id, record, {2}), kOk);
    EXPECT_EQ(second, "caff\u00e9");

    // A field that is not indexed, or that does not exist, is refused.
    for (const int field : {2, 6, -1}) {
        count = -1;
        EXPECT_EQ(VmxCount(handle_, KeyFilter{field, "", ""}, -1, count), kBadField) << field;
        EXPECT_EQ(count, -1);
        EXPECT_EQ(VmxCountReaches(handle_, KeyFilter{field, "", ""}, 1, reaches), kBadField)
            << field;
    }
}

TEST_F(FieldReads, InsideABatchTheReadsSeeItsWritesAndAfterItTheCommit) {
    {
        Batch batch(handle_);
        ASSERT_EQ(batch.status(), kOk);
        ASSERT_EQ(VmxPut(handle_, "r2", Stored(9), 2), kOk);
        const Read r = Get(0, 1, {2, 3}, "r2");
        EXPECT_EQ(r.record, Expected(9, 0, {2, 3}));
        ASSERT_EQ(batch.Commit(), kOk);
    }
    EXPECT_EQ(Get(0, 1, {2, 3}, "r2").record, Expected(9, 0, {2, 3}));
    EXPECT_EQ(Get(0, 2, {2, 3}).record, Expected(3, 0, {2, 3}));
}

// The scan stops being driven in its middle while another process deletes and rewrites the
// records ahead: the keeper released the scan's lock (the child's commit did not wait), and
// the scan resumes after its record and reads what the child wrote.
TEST_F(FieldReads, AScanReleasedByTheKeeperResumesWithTheOtherProcesssWrites) {
    ChildProcess child([&](ChildProcess& self) {
        std::int32_t w = 0;
        if (VmxOpen(name_, 0, 3, w, "") != kOk || VmxLock(w, "mcc") != kOk) return;
        self.Send(kOk);
        self.Receive();
        const int deleted = VmxDelete(w, "r3");
        const int rewritten = VmxPut(w, "r4", Stored(8), 2);
        VmxUnlock(w, "mcc");
        self.Send(deleted | rewritten);
        self.Receive();
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.Receive(), kOk);
    ASSERT_EQ(VmxBOF(handle_, 0), kOk);
    ASSERT_EQ(Get(0, 2, {3}).id, "r1");
    ASSERT_EQ(Get(0, 2, {3}).id, "r2");
    child.Send(0);
    ASSERT_EQ(child.Receive(), kOk);
    ASSERT_EQ(VmxLock(handle_, "mcc"), kOk);
    const Read r = Get(0, 2, {3});
    EXPECT_EQ(r.id, "r4");
    EXPECT_EQ(r.record, Expected(8, 0, {3}));
    VmxUnlock(handle_, "mcc");
}

}  // namespace
}  // namespace isam::test
