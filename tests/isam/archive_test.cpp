// Records, reads, scans and writes on one archive.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "isam/archive_fixture.h"

namespace isam::test {
namespace {

// The layout has one field of each kind: $ is text, # a double, % a 16-bit and & a 32-bit integer,
// and A with a number is an array of that many. The values must have these types in this order.
TEST_F(ArchiveTest, RecordRoundTripsEveryFieldType) {
    const std::int32_t h = CreateOpen(Path("all"), 5, "x30$,#,%,&,A3$,A2#,A2%,A2&");
    // The values sit where a conversion through text would slip: quotes, a backslash and a line
    // break, 0.1 + 0.2 which needs 17 digits, a denormal, and the ends of the integer ranges. The
    // lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int.
    const Record stored = {std::string("Città \"è\" 'x' \\ \n%_;--"),
                           0.1 + 0.2,
                           std::int16_t{-32768},
                           std::int32_t{2147483647},
                           std::vector<std::string>{"a,b", "[\"]", ""},
                           std::vector<double>{1e-310, -123456789.123456789},
                           std::vector<std::int16_t>{32767, -1},
                           std::vector<std::int32_t>{-2147483647 - 1, 0}};
    ASSERT_EQ(VmxPut(h, "00001", stored, 1), kOk);
    std::string key = "00001", second, id;
    Record read;
    ASSERT_EQ(VmxGet(h, 0, 1, key, second, id, read), kOk);
    EXPECT_EQ(read, stored);
    EXPECT_EQ(id, "00001");
    // Field 0 is the id, so a find on it gives the id back as the second key too.
    EXPECT_EQ(second, "00001");
    EXPECT_EQ(VmxClose(h), kOk);
}

TEST_F(ArchiveTest, DoublesRoundTripExactly) {
    const double values[] = {0.1,  1.0 / 3,  -2.5e-300, 1e308, 5e-324, 123456789012.34,
                             -0.0, INFINITY, -INFINITY, 7.0};
    for (double v : values) {
        // Mode 0 stores whether or not the id exists, so one record serves for all the values.
        ASSERT_EQ(VmxPut(handle_, "d", Rec("x", v), 0), kOk);
        Read r = Get(0, 1, "d");
        ASSERT_EQ(r.status, kOk);
        EXPECT_EQ(std::get<double>(r.record[1]), v);
    }
    // NaN is unequal to itself, so it is checked apart from the table.
    ASSERT_EQ(VmxPut(handle_, "d", Rec("x", NAN), 0), kOk);
    EXPECT_TRUE(std::isnan(std::get<double>(Get(0, 1, "d").record[1])));
}

// A find compares the whole key after folding its case. A miss leaves the place where the key
// would stand, and the following next returns the first record after it: "Rossic" falls between
// "rossi" and "rossini", so next gives "4".
TEST_F(ArchiveTest, FindMatchesTheWholeFoldedKeyAndAMissLeavesThePlace) {
    ASSERT_EQ(Add("1", "Bianchi"), kOk);
    ASSERT_EQ(Add("2", "Rossi"), kOk);
    ASSERT_EQ(Add("3", "èrre"), kOk);
    ASSERT_EQ(Add("4", "Rossini"), kOk);
    struct Case {
        int op;
        std::string key;
        int status;
        std::string found;  // id found, or the id that next returns after a miss
    };
    const std::vector<Case> cases = {
        {1, "ROSSI", kOk, "2"},          {0, "rossi", kOk, "2"},
        {1, "ÈRRE", kOk, "3"},           {1, "Ross", kNotFound, "2"},
        {1, "Rossic", kNotFound, "4"},   {1, "", kNotFound, "1"},
        {1, "Rossini Maria", kNotFound, "3"},  // longer than the index: its first 10 characters
        {1, "C", kNotFound, "2"},
    };
    for (const auto& c : cases) {
        Read r = Get(1, c.op, c.key);
        EXPECT_EQ(r.status, c.status) << c.key;
        if (c.status == kOk) {
            EXPECT_EQ(r.id, c.found) << c.key;
        } else {
            // Runs straight after the miss, because any other read in between would move the place
            // being checked.
            EXPECT_EQ(Get(1, 2).id, c.found) << c.key;
        }
    }
    EXPECT_EQ(Get(1, 1, "zz").status, kNotFound);  // "èrre" folds after "z"
    EXPECT_EQ(Get(1, 2).id, "3");
    // This key sorts after the last record, so the miss leaves the place at the end: next finds
    // nothing and previous starts from "3".
    EXPECT_EQ(Get(1, 1, "ÿ").status, kNotFound);
    EXPECT_EQ(Get(1, 2).status, kNotFound);
    EXPECT_EQ(Get(1, 4).id, "3");  // after the end, previous reads the last record
}

// The index holds ten characters. The last find gives five accented letters, which are exactly ten
// bytes: an index cut by bytes would hold just those five and match, where one cut by characters
// must miss.
TEST_F(ArchiveTest, IndexPrefixesCountCharactersNotBytes) {
    ASSERT_EQ(Add("1", "ÀÈÌÒÙàèìòù"), kOk);  // ten characters, twenty bytes
    EXPECT_EQ(Get(1, 1, "àèìòùàèìòù").id, "1");
    EXPECT_EQ(Get(1, 1, "àèìòùàèìòù another tail").id, "1");
    EXPECT_EQ(Get(1, 1, "àèìòù").status, kNotFound);
}

// The key sought is cut to the ten characters of the index, "VERDI S.P.", and then matches once
// folded. The second key returned is the field as it was stored, not the text sought and not its
// folded form.
TEST_F(ArchiveTest, FindReturnsTheFieldValueAsSecondKey) {
    ASSERT_EQ(Add("7", "Verdi S.p."), kOk);
    Read r = Get(1, 1, "VERDI S.P.A. Milano");
    ASSERT_EQ(r.status, kOk);
    EXPECT_EQ(r.second, "Verdi S.p.");
    EXPECT_EQ(r.id, "7");
}

// Equal keys are told apart by when they were added, so "dup", "DUP" and "Dup" come back as " 9",
// " 10", " 11" and not in the byte order of their ids. A backward scan gives exactly the reverse.
TEST_F(ArchiveTest, EqualKeysComeBackInInsertionOrder) {
    // ids in reverse byte order of their insertion: " 9" > " 10" as bytes
    for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
             {" 9", "dup"}, {" 10", "DUP"}, {" 2", "alfa"}, {" 11", "Dup"}, {" 3", "zeta"}}) {
        ASSERT_EQ(Add(id, name), kOk);
    }
    EXPECT_EQ(Scan(1, 2), (std::vector<std::string>{" 2", " 9", " 10", " 11", " 3"}));
    // No repositioning is needed: the forward scan ended past the last record, and previous starts
    // from there.
    EXPECT_EQ(Scan(1, 4), (std::vector<std::string>{" 3", " 11", " 10", " 9", " 2"}));
    ASSERT_EQ(VmxBOF(handle_, 1), kOk);
    EXPECT_EQ(Scan(1, 2).size(), 5u);
    EXPECT_EQ(Get(1, 1, "dup").id, " 9");  // a find stands on the first of equal keys
    EXPECT_EQ(Scan(1, 2), (std::vector<std::string>{" 10", " 11", " 3"}));
    // In id order the bytes decide, so " 10" and " 11" come before " 2".
    ASSERT_EQ(VmxBOF(handle_, 0), kOk);
    EXPECT_EQ(Scan(0, 2), (std::vector<std::string>{" 10", " 11", " 2", " 3", " 9"}));
}

// Running off either end moves the place beyond the last record met there, so turning round
// returns that same record again: after "b" and a failed next, previous gives "b" and not "a".
TEST_F(ArchiveTest, NextAndPreviousAtBothEnds) {
    EXPECT_EQ(Get(1, 2).status, kNotFound);  // empty archive
    ASSERT_EQ(Add("a", "m"), kOk);
    ASSERT_EQ(Add("b", "n"), kOk);
    ASSERT_EQ(VmxBOF(handle_, 1), kOk);
    EXPECT_EQ(Get(1, 4).status, kNotFound);
    EXPECT_EQ(Get(1, 2).id, "a");
    // This failed previous leaves the place before "a", which is why the next read returns "a" a
    // second time.
    EXPECT_EQ(Get(1, 4).status, kNotFound);
    EXPECT_EQ(Get(1, 2).id, "a");
    EXPECT_EQ(Get(1, 2).id, "b");
    EXPECT_EQ(Get(1, 2).status, kNotFound);
    EXPECT_EQ(Get(1, 4).id, "b");
    EXPECT_EQ(Get(1, 4).id, "a");
}

// A new handle starts before the first record in the order of whichever field is read, with no
// VmxBOF. "one" sorts before "two", so the first record is "b", though "a" comes first by id.
TEST_F(ArchiveTest, AJustOpenedArchiveScansFromTheFirstRecord) {
    ASSERT_EQ(Add("b", "one"), kOk);
    ASSERT_EQ(Add("a", "two"), kOk);
    std::int32_t h = 0;
    ASSERT_EQ(VmxOpen(name_, 0, 3, h, ""), kOk);
    std::string key, second, id;
    Record r;
    ASSERT_EQ(VmxGet(h, 1, 2, key, second, id, r), kOk);
    EXPECT_EQ(id, "b");
    VmxClose(h);
}

// A scan goes on from the key it last read, not from where that record is now. A record moved from
// "k3" back to "k0" is not met again, while one moved on to "k45" is met a second time, between
// "4" and "5".
TEST_F(ArchiveTest, ScanGoesOnAfterTheCurrentRecordIsDeletedOrRewritten) {
    for (const char* id : {"1", "2", "3", "4", "5"}) ASSERT_EQ(Add(id, std::string("k") + id), kOk);
    struct Case {
        const char* what;
        // The case that deletes two records joins their statuses with a bitwise or, which is kOk,
        // zero, only when both calls succeeded.
        std::function<int()> change;  // applied while the scan stands on "3"
        std::vector<std::string> rest;
    };
    const std::vector<Case> cases = {
        {"delete", [&] { return VmxDelete(handle_, "3"); }, {"4", "5"}},
        {"key moved back", [&] { return VmxPut(handle_, "3", Rec("k0"), 2); }, {"4", "5"}},
        {"key moved on", [&] { return VmxPut(handle_, "3", Rec("k45"), 0); }, {"4", "3", "5"}},
        {"next deleted too",
         [&] { return VmxDelete(handle_, "3") | VmxDelete(handle_, "4"); },
         {"5"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Get(1, 1, "k3").status, kOk) << c.what;
        ASSERT_EQ(c.change(), kOk) << c.what;
        EXPECT_EQ(Scan(1, 2), c.rest) << c.what;
        // put the record (and "4") back for the next case
        VmxPut(handle_, "3", Rec("k3"), 0);
        // Mode 0 serves here because a case may have deleted the record or merely changed its key.
        VmxPut(handle_, "4", Rec("k4"), 0);
    }
    ASSERT_EQ(Get(1, 1, "k3").status, kOk);
    ASSERT_EQ(VmxDelete(handle_, "3"), kOk);
    EXPECT_EQ(Scan(1, 4), (std::vector<std::string>{"2", "1"}));
}

// Rows fetched ahead by one handle must not hide what another handle has written since: the
// deleted "102" is skipped and "103" comes back with its new text.
TEST_F(ArchiveTest, ReadAheadSeesWritesOfOtherHandles) {
    for (int i = 0; i < 40; ++i) ASSERT_EQ(Add(std::to_string(100 + i), "n" + std::to_string(100 + i)), kOk);
    std::int32_t other = 0;
    ASSERT_EQ(VmxOpen(name_, 0, 3, other, ""), kOk);
    ASSERT_EQ(VmxBOF(handle_, 1), kOk);
    // Two reads get the scan going before the other handle writes, so that rows read ahead could
    // already be out of date.
    EXPECT_EQ(Get(1, 2).id, "100");
    EXPECT_EQ(Get(1, 2).id, "101");
    ASSERT_EQ(VmxDelete(other, "102"), kOk);
    // "n103b" still sorts between "n103" and "n104", so the record keeps its place in the scan and
    // only its content differs.
    ASSERT_EQ(VmxPut(other, "103", Rec("n103b"), 2), kOk);
    Read r = Get(1, 2);
    EXPECT_EQ(r.id, "103");
    EXPECT_EQ(std::get<std::string>(r.record[0]), "n103b");
    VmxClose(other);
}

// The place belongs to the record last read, whatever field found it. By name the order is "2",
// "3", "1": from "3" the next by name is "1", and from "1" the next by id is "2".
TEST_F(ArchiveTest, ReadsInAnotherFieldsOrderGoOnFromTheLastRecordRead) {
    ASSERT_EQ(Add("1", "c"), kOk);
    ASSERT_EQ(Add("2", "a"), kOk);
    ASSERT_EQ(Add("3", "b"), kOk);
    EXPECT_EQ(Get(0, 1, "3").status, kOk);
    EXPECT_EQ(Get(1, 2).id, "1");  // after "b" in name order
    EXPECT_EQ(Get(0, 2).id, "2");  // after "1", the record last read, in id order
}

// The label is also the text written to the indexed field, so it may have at most ten characters,
// as "rewrite no" has; a longer one would be refused for its length instead of giving the status
// under test.
struct WriteCase {
    const char* what;
    int mode;
    const char* id;
    int status;
};

// Mode 1 adds and refuses an existing id, mode 0 stores in either case, and mode 2 rewrites and
// refuses an absent one. The rows build on each other: "b" can be rewritten because the first row
// added it.
TEST_F(ArchiveTest, WriteModes) {
    ASSERT_EQ(Add("a", "old"), kOk);
    const std::vector<WriteCase> cases = {
        {"add new", 1, "b", kOk},
        {"add again", 1, "a", kDuplicate},
        {"store new", 0, "c", kOk},
        {"store old", 0, "a", kOk},
        {"rewrite", 2, "b", kOk},
        {"rewrite no", 2, "z", kNoCurrent},
        {"mode 3", 3, "d", kBadOperation},
        {"empty id", 1, "", kBadId},
        {"long id", 1, "123456789", kBadId},
    };
    for (const auto& c : cases) EXPECT_EQ(Add(c.id, c.what, c.mode), c.status) << c.what;
    EXPECT_EQ(std::get<std::string>(Get(0, 1, "a").record[0]), "store old");
    EXPECT_EQ(Get(0, 1, "z").status, kNotFound);
    EXPECT_EQ(Get(0, 1, "d").status, kNotFound);
    // Only "a", "b" and "c" exist, so the refused writes left no record behind.
    EXPECT_EQ(Scan(1, 4).size(), 3u);
    EXPECT_EQ(VmxDelete(handle_, "a"), kOk);
    EXPECT_EQ(VmxDelete(handle_, "a"), kNotFound);
    EXPECT_EQ(Get(0, 1, "a").status, kNotFound);
}

// The id length of 8 is in characters: the first id has eight of them in sixteen bytes and is
// accepted, while a ninth character is refused.
TEST_F(ArchiveTest, IdsCountCharacters) {
    ASSERT_EQ(Add("àèìòùé€x", "eight"), kOk);
    EXPECT_EQ(Add("àèìòùé€xy", "nine"), kBadId);
}

// An indexed text is written only within its index, counted in characters, as the check of an
// archive takes it: a character more is refused and nothing is written; a batch it is in fails.
TEST_F(ArchiveTest, AnIndexedTextLongerThanItsIndexIsNeverWritten) {
    struct Case {
        const char* what;
        std::string text;
        int status;
    };
    const Case cases[] = {
        {"ten letters", "abcdefghij", kOk},
        {"eleven letters", "abcdefghijk", kTextTooLong},
        {"ten accented letters in twenty bytes", "àèìòùÀÈÌÒÙ", kOk},
        {"eleven accented letters", "àèìòùÀÈÌÒÙé", kTextTooLong},
        {"empty", "", kOk},
        {"far beyond", std::string(5000, 'x'), kTextTooLong},
    };
    std::vector<FieldSpec> fields;
    ASSERT_TRUE(ParseLayout(kLayout, fields));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = std::to_string(++n);
        // The answer is the number of the field that is too long, here 1, the indexed text, or 0
        // when the record fits.
        EXPECT_EQ(FieldBeyondIndex(fields, Rec(c.text)), c.status == kOk ? 0 : 1);
        EXPECT_EQ(Add(id, c.text, 0), c.status);
        // Adding the same id again tells the two outcomes apart: a text that fitted is now a
        // duplicate, while one that was too long is refused for its length again, since the first
        // try stored nothing.
        EXPECT_EQ(Add(id, c.text, 1), c.status == kOk ? kDuplicate : c.status);
        EXPECT_EQ(Get(0, 1, id).status, c.status == kOk ? kOk : kNotFound);
    }
    // A rewrite leaves the record as it was.
    EXPECT_EQ(Add("1", "abcdefghijk", 2), kTextTooLong);
    EXPECT_EQ(std::get<std::string>(Get(0, 1, "1").record[0]), "abcdefghij");
    {
        // Unlike a duplicate id, which a batch survives, a text too long makes the commit fail
        // with that same status, and "b1", written correctly before it, is lost with the rest.
        Batch batch(handle_);
        ASSERT_EQ(Add("b1", "within"), kOk);
        EXPECT_EQ(Add("b2", "far beyond its index"), kTextTooLong);
        EXPECT_EQ(batch.Commit(), kTextTooLong);
    }
    EXPECT_EQ(Get(0, 1, "b1").status, kNotFound);
    EXPECT_EQ(CheckArchiveLayout(name_, 8, kLayout), kOk);
}

// Of the three fields only the first can be searched: field 2 exists but has no index, and field 4
// does not exist. Each refusal has its own status.
TEST_F(ArchiveTest, BadInputsGiveAStatusAndChangeNothing) {
    ASSERT_EQ(Add("a", "Rossi"), kOk);
    ASSERT_EQ(Add("D'Angelo", "D'Angelo"), kOk);
    std::string key, second, id;
    Record r;
    EXPECT_EQ(VmxGet(handle_, 2, 1, key, second, id, r), kBadField);  // not indexed
    EXPECT_EQ(VmxGet(handle_, 4, 1, key, second, id, r), kBadField);
    EXPECT_EQ(VmxGet(handle_, -1, 2, key, second, id, r), kBadField);
    EXPECT_EQ(VmxGet(handle_, 1, 3, key, second, id, r), kBadOperation);
    EXPECT_EQ(VmxBOF(handle_, 3), kBadField);
    EXPECT_EQ(VmxGet(handle_ + 100, 1, 1, key, second, id, r), kBadHandle);
    // The record must have exactly the layout's fields, with their types. In turn: one too few,
    // one too many, a 32-bit integer for the double, a double for the text, and none at all.
    EXPECT_EQ(VmxPut(handle_, "b", {std::string("x"), 1.0}, 1), kBadRecord);
    EXPECT_EQ(VmxPut(handle_, "b", {std::string("x"), 1.0, std::string(), 2.0}, 1), kBadRecord);
    EXPECT_EQ(VmxPut(handle_, "b", {std::string("x"), std::int32_t{1}, std::string()}, 1), kBadRecord);
    EXPECT_EQ(VmxPut(handle_, "b", {1.0, 1.0, std::string()}, 1), kBadRecord);
    EXPECT_EQ(VmxPut(handle_, "b", {}, 0), kBadRecord);
    // Keys and ids are matched as plain text. Taken as patterns, "R%" and "Ross_" would find
    // "Rossi"; taken as part of a statement, others would match or delete every record. The scan
    // at the end shows that both records are still there.
    for (const char* bad : {"'", "\"", "%", "_", "R%", "Ross_", "a'; DELETE FROM records; --",
                            "' OR '1'='1", "--", ";", "x\" OR 1=1 --"}) {
        EXPECT_EQ(Get(1, 1, bad).status, kNotFound) << bad;
        EXPECT_EQ(Get(0, 1, bad).status, kNotFound) << bad;
        EXPECT_EQ(VmxDelete(handle_, bad), kNotFound) << bad;
    }
    EXPECT_EQ(Get(1, 1, "d'angelo").id, "D'Angelo");
    EXPECT_EQ(Get(0, 1, "D'Angelo").status, kOk);
    ASSERT_EQ(VmxBOF(handle_, 0), kOk);
    EXPECT_EQ(Scan(0, 2), (std::vector<std::string>{"D'Angelo", "a"}));
}

// A batch keeps its writes only through Commit: leaving the scope without it undoes them, a
// deletion such as that of "1" included.
TEST_F(ArchiveTest, BatchCommitsAllOrNothing) {
    {
        Batch batch(handle_);
        ASSERT_EQ(batch.status(), kOk);
        ASSERT_EQ(Add("1", "one"), kOk);
        ASSERT_EQ(Add("2", "two"), kOk);
        EXPECT_EQ(Add("1", "again"), kDuplicate);  // a refused write does not end the batch
        EXPECT_EQ(batch.Commit(), kOk);
    }
    {
        Batch batch(handle_);
        ASSERT_EQ(Add("3", "three"), kOk);
        ASSERT_EQ(VmxDelete(handle_, "1"), kOk);
    }  // no commit: rolled back
    {
        // Nested batches on one handle form a single unit. The inner one ends without a commit, so
        // the outer Commit fails and "4" is not kept.
        Batch outer(handle_);
        {
            Batch inner(handle_);
            ASSERT_EQ(Add("4", "four"), kOk);
        }  // the inner scope failed: the whole batch goes
        EXPECT_NE(outer.Commit(), kOk);
    }
    ASSERT_EQ(VmxBOF(handle_, 0), kOk);
    EXPECT_EQ(Scan(0, 2), (std::vector<std::string>{"1", "2"}));
    Batch closed(handle_ + 100);
    EXPECT_EQ(closed.status(), kBadHandle);
    EXPECT_NE(closed.Commit(), kOk);
}

// The first read comes before the writes, so the scan must not go on with rows fetched earlier.
// The key "n2" stays the same and only the amount changes, so 5.0 can come only from the new
// content.
TEST_F(ArchiveTest, AScanInsideABatchSeesItsOwnWrites) {
    for (const char* id : {"1", "2", "3", "4"}) ASSERT_EQ(Add(id, std::string("n") + id), kOk);
    Batch batch(handle_);
    ASSERT_EQ(Get(1, 2).id, "1");
    ASSERT_EQ(VmxPut(handle_, "2", Rec("n2", 5.0), 0), kOk);
    ASSERT_EQ(VmxDelete(handle_, "3"), kOk);
    Read two = Get(1, 2);
    EXPECT_EQ(two.id, "2");
    EXPECT_EQ(std::get<double>(two.record[1]), 5.0);
    EXPECT_EQ(Get(1, 2).id, "4");
    EXPECT_EQ(batch.Commit(), kOk);
}

// ---- archives as files ----------------------------------------------------------------

TEST_F(TempDirTest, CreateOpenCloseLeaveExactlyThreeFiles) {
    const std::int32_t h = CreateOpen(Path("2024ABpc"), 5, "x30$,$,$");
    ASSERT_EQ(VmxPut(h, "00001", {std::string("a"), std::string("b"), std::string("c")}, 1), kOk);
    ASSERT_EQ(VmxFlush(h), kOk);
    ASSERT_EQ(VmxClose(h), kOk);
    EXPECT_EQ(VmxClose(h), kBadHandle);
    // The data, lock and layout files are all that remains: nothing temporary outlives the last
    // close.
    EXPECT_EQ(Files(), (std::vector<std::string>{"2024ABpc.ISD", "2024ABpc.ISF", "2024ABpc.ISM"}));
}

// Creating over an existing archive fails whether the layout is the same or another, and the
// record read at the end shows that the failed calls left its content alone.
TEST_F(TempDirTest, CreateNeverWipesAnExistingArchive) {
    const std::string name = Path("ct");
    ASSERT_EQ(VmxCreate(name, 1, 0, 0, 0, "$"), kOk);
    std::int32_t h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), kOk);
    ASSERT_EQ(VmxPut(h, "1", {std::string("kept")}, 0), kOk);
    VmxClose(h);
    EXPECT_NE(VmxCreate(name, 1, 0, 0, 0, "$"), kOk);
    EXPECT_NE(VmxCreate(name, 5, 0, 0, 0, "x5$,#"), kOk);
    ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), kOk);
    std::string key = "1", second, id;
    Record r;
    ASSERT_EQ(VmxGet(h, 0, 1, key, second, id, r), kOk);
    EXPECT_EQ(std::get<std::string>(r[0]), "kept");
    VmxClose(h);
}

TEST_F(TempDirTest, CreateRefusesBadArguments) {
    // The layout has an empty field between two commas. The calls after it give an id length of
    // zero and a folder that does not exist; none of them may leave a file behind.
    EXPECT_EQ(VmxCreate(Path("a"), 5, 0, 0, 0, "x5$,,#"), kBadLayout);
    EXPECT_EQ(VmxCreate(Path("a"), 0, 0, 0, 0, "$"), kBadId);
    EXPECT_NE(VmxCreate(Path("missing/dir/a"), 5, 0, 0, 0, "$"), kOk);
    EXPECT_TRUE(Files().empty());
}

TEST_F(TempDirTest, OpenOfAMissingArchiveAnswers13AndCreatesNothing) {
    std::int32_t h = 0;
    EXPECT_EQ(VmxOpen(Path("2023ABct"), 0, 3, h, ""), kMissing);
    EXPECT_EQ(VmxOpen("", 0, 3, h, ""), kMissing);
    EXPECT_EQ(VmxOpen(Path("no/such/dir/ct"), 0, 3, h, ""), kMissing);
    EXPECT_TRUE(Files().empty());
}

TEST_F(TempDirTest, KillRemovesTheFilesAndReportsAMissingArchive) {
    const std::string name = Path("bp");
    ASSERT_EQ(VmxCreate(name, 5, 0, 0, 0, "$,A13#"), kOk);
    EXPECT_EQ(VmxKill(name), kOk);
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(VmxKill(name), kMissing);
    std::int32_t h = 0;
    EXPECT_EQ(VmxOpen(name, 0, 3, h, ""), kMissing);
    // Once removed, the name is free again and the same archive can be created anew.
    EXPECT_EQ(VmxCreate(name, 5, 0, 0, 0, "$,A13#"), kOk);
}

// A layout file read by an earlier open is read again once it changed: written over in place
// (the same inode and size) or replaced by another file.
TEST_F(ArchiveTest, AnOpenReadsTheLayoutFileAsItIsNow) {
    ASSERT_EQ(VmxClose(handle_), kOk);
    // Past the few seconds in which a layout file just written is read at every open.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // This open gives the library a layout it could remember, which the changes below then make
    // out of date.
    ASSERT_EQ(VmxOpen(name_, 0, 3, handle_, ""), kOk);
    ASSERT_EQ(VmxClose(handle_), kOk);
    const std::string meta = name_ + ".ISM";
    const std::string layout = std::string("\n") + kLayout + "\n";
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"written over",
         [&] {
             const int fd = open(meta.c_str(), O_WRONLY);
             ASSERT_GE(fd, 0);
             // The file starts with the id length, so this one byte turns 8 into 9 and leaves the
             // size as it was.
             ASSERT_EQ(pwrite(fd, "9", 1, 0), 1);
             close(fd);
         }},
        {"replaced",
         [&] {
             std::ofstream(meta + "-new") << "8" << layout;
             ASSERT_EQ(std::rename((meta + "-new").c_str(), meta.c_str()), 0);
         }},
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].first);
        changes[i].second();
        ASSERT_EQ(VmxOpen(name_, 0, 3, handle_, ""), kOk);
        // Ids of nine characters fit the id length of 9, and not that of 8.
        EXPECT_EQ(Add("12345678" + std::to_string(i), "anna"), i == 0 ? kOk : kBadId);
        ASSERT_EQ(VmxClose(handle_), kOk);
    }
    // The handle is already closed, so teardown is given 0, the fixture's value for no open
    // archive.
    handle_ = 0;
}

// Any open handle blocks both calls, the fixture's own included: closing the second one is not
// enough, and the removal succeeds only after the last has closed.
TEST_F(ArchiveTest, KillAndRebuildWaitForEveryHandleToClose) {
    std::int32_t other = 0;
    ASSERT_EQ(VmxOpen(name_, 0, 3, other, ""), kOk);
    EXPECT_EQ(VmxKill(name_), kBusy);
    EXPECT_EQ(RebuildArchive(name_), kBusy);
    VmxClose(other);
    EXPECT_EQ(VmxKill(name_), kBusy);
    VmxClose(handle_);
    EXPECT_EQ(VmxKill(name_), kOk);
}

// Fixes the stored form for other SQLite readers: the id, one column for each field as f1, f2, f3,
// and k1 with the folded key of the indexed field. f1 keeps "ÈRRE" as written while k1 holds
// "èrre", and an array is stored as text, "[1,2]".
TEST_F(TempDirTest, DataIsReadableWithPlainSqlite) {
    const std::string name = Path("cx");
    const std::int32_t h = CreateOpen(name, 8, "x5$,#,A2&");
    ASSERT_EQ(VmxPut(h, "00000001", {std::string("ÈRRE"), 12.5, std::vector<std::int32_t>{1, 2}}, 1),
              kOk);
    VmxClose(h);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((name + ".ISD").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT id, f1, f2, f3, k1 FROM records", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Copies the text at once, since SQLite's pointer lasts only until the statement moves on or
    // is finalized.
    auto text = [&](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))); };
    EXPECT_EQ(text(0), "00000001");
    EXPECT_EQ(text(1), "ÈRRE");
    EXPECT_EQ(sqlite3_column_double(stmt, 2), 12.5);
    EXPECT_EQ(text(3), "[1,2]");
    EXPECT_EQ(text(4), "èrre");
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace
}  // namespace isam::test
