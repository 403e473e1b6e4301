// Batches over several archives: all or nothing, reads of the batch's own writes, nesting,
// the fault hook, and what other processes see.
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "isam/archive_fixture.h"
#include "isam/fault_hook.h"
#include "support/child_process.h"

namespace isam::test {
namespace {

// Three open archives "pr", "ia" and "tt" with a text id, an indexed text and a double.
class BatchTest : public TempDirTest {
protected:
    // The tests pass a Rec of two fields for this layout; a record with a single field is answered
    // with kBadRecord.
    static constexpr const char* kLayout = "x10$,#";

    void SetUp() override {
        TempDirTest::SetUp();
        for (const char* name : {"pr", "ia", "tt"}) {
            // Names and handles are pushed in step, so one index picks the same archive in both: 0
            // is "pr", 1 is "ia", 2 is "tt". Put and Ids rely on this.
            names_.push_back(Path(name));
            handles_.push_back(CreateOpen(names_.back(), 8, kLayout));
        }
    }
    void TearDown() override {
        for (std::int32_t h : handles_) VmxClose(h);
        TempDirTest::TearDown();
    }

    static Record Rec(const std::string& text, double amount = 0) { return {text, amount}; }
    // Mode 1 answers kDuplicate when the id is already there and mode 2 answers kNoCurrent when it
    // is not; the default 0 is what the tests use for plain writes.
    int Put(int archive, const std::string& id, const std::string& text = "x", int mode = 0) {
        return VmxPut(handles_[archive], id, Rec(text), mode);
    }
    // The ids of an archive, read through a handle of its own.
    std::vector<std::string> Ids(int archive) const {
        std::vector<std::string> ids;
        std::int32_t h = 0;
        // The marker can't equal an expected list of ids, so an archive that won't open fails the
        // comparison instead of passing as an empty one.
        if (VmxOpen(names_[archive], 0, 3, h, "") != kOk) return {"<open failed>"};
        std::string key, second, id;
        // The walk starts from an empty key and passes it back on each call. It stops at the first
        // answer other than kOk, so a read error ends the list just as the last record does.
        Record record;
        while (VmxGet(h, 0, 2, key, second, id, record) == kOk) ids.push_back(id);
        VmxClose(h);
        return ids;
    }
    using Ids3 = std::vector<std::vector<std::string>>;
    Ids3 AllIds() const { return {Ids(0), Ids(1), Ids(2)}; }
    static Ids3 Empty() { return {{}, {}, {}}; }

    std::vector<std::string> names_;
    std::vector<std::int32_t> handles_;
};

TEST_F(BatchTest, ACommittedBatchWritesEveryArchiveAndLeavesOnlyTheirFiles) {
    {
        Batch batch({handles_[0], handles_[1], handles_[2]});
        ASSERT_EQ(batch.status(), kOk);
        ASSERT_EQ(Put(0, "1"), kOk);
        ASSERT_EQ(Put(1, "1"), kOk);
        ASSERT_EQ(Put(1, "2"), kOk);
        ASSERT_EQ(Put(2, "1"), kOk);
        EXPECT_EQ(batch.Commit(), kOk);
    }
    EXPECT_EQ(AllIds(), (Ids3{{"1"}, {"1", "2"}, {"1"}}));
    // Three files for each archive and nothing else: a journal or other helper file left behind by
    // the commit would show up here as an extra name.
    EXPECT_EQ(Files(), (std::vector<std::string>{"ia.ISD", "ia.ISF", "ia.ISM", "pr.ISD", "pr.ISF",
                                                 "pr.ISM", "tt.ISD", "tt.ISF", "tt.ISM"}));
}

TEST_F(BatchTest, AFailureAnywhereLeavesNothingInAnyArchive) {
    struct Case {
        const char* what;
        // Run while the case's batch is open. Its answer must equal commitAnswer, which the next
        // write and the commit are then expected to repeat.
        std::function<int()> secondWrite;  // the failing call, made after a first good write
        int commitAnswer;
    };
    std::int32_t outside = CreateOpen(Path("sf"), 8, kLayout);
    const std::vector<Case> cases = {
        {"a disk error (fault hook)",
         [&] {
             // The fault counts from its construction, so 1 hits the Put on the next line, and it
             // goes out of scope before the batch's later calls.
             testing::WriteFault fault(1, kDiskError);
             return Put(1, "1");
         },
         kDiskError},
        {"a record of the wrong shape", [&] { return VmxPut(handles_[1], "1", {std::string("x")}, 0); },
         kBadRecord},
        {"an id too long", [&] { return Put(1, "123456789"); }, kBadId},
        {"a write on an archive outside the batch", [&] { return VmxPut(outside, "1", Rec("x"), 0); },
         kOutsideBatch},
        {"an inner scope left without commit",
         [&] {
             // The write itself succeeds here; what fails is leaving the inner scope without
             // Commit. The lambda therefore returns kFailed by hand to fit the table, and -1 if
             // the write did not succeed after all.
             Batch inner(handles_[1]);
             return Put(1, "1") == kOk ? kFailed : -1;
         },
         kFailed},
        {"a nested batch over an archive outside", [&] { return Batch({handles_[1], outside}).status(); },
         kOutsideBatch},
        {"a bad handle", [&] { return VmxDelete(9999, "1"); }, kBadHandle},
    };
    for (const Case& c : cases) {
        // Each case gets a new batch over the same archives and the same id "1", which works
        // because the check at the end of the loop has shown the archives to be empty again.
        Batch batch({handles_[0], handles_[1], handles_[2]});
        ASSERT_EQ(Put(0, "1"), kOk) << c.what;
        EXPECT_EQ(c.secondWrite(), c.commitAnswer) << c.what;
        EXPECT_EQ(Put(2, "1"), c.commitAnswer) << c.what << ": a later write answers the failure";
        EXPECT_EQ(batch.Commit(), c.commitAnswer) << c.what;
        // Read while the batch object still exists, so it is the failed Commit that must have
        // undone the first write, not the destructor.
        EXPECT_EQ(AllIds(), Empty()) << c.what;
    }
    VmxClose(outside);
    std::int32_t h = 0;
    ASSERT_EQ(VmxOpen(Path("sf"), 0, 3, h, ""), kOk);
    // Two of the cases tried to involve "sf" from inside a batch that didn't cover it; looking up
    // id "1" shows that the refused write did not reach it.
    std::string key = "1", second, id;
    Record record;
    EXPECT_EQ(VmxGet(h, 0, 0, key, second, id, record), kNotFound);
    VmxClose(h);
}

TEST_F(BatchTest, AnswersThatChangeNothingLeaveTheBatchGoing) {
    // Written before the batch starts, so it is there for the duplicate check and stays whatever
    // the batch does.
    ASSERT_EQ(Put(0, "old"), kOk);
    Batch batch({handles_[0], handles_[1]});
    EXPECT_EQ(Put(0, "old", "x", 1), kDuplicate);
    EXPECT_EQ(Put(1, "none", "x", 2), kNoCurrent);
    EXPECT_EQ(VmxDelete(handles_[1], "none"), kNotFound);
    {
        // The hook can plant any answer. With kDuplicate the batch goes on and the same Put
        // succeeds once the fault is gone, whereas kDiskError in the failure table ends the batch
        // for good.
        testing::WriteFault fault(1, kDuplicate);  // as a store-and-retry loop meets it
        EXPECT_EQ(Put(0, "new", "x", 1), kDuplicate);
    }
    EXPECT_EQ(Put(0, "new", "x", 1), kOk);
    EXPECT_EQ(Put(1, "1"), kOk);
    EXPECT_EQ(batch.Commit(), kOk);
    EXPECT_EQ(AllIds(), (Ids3{{"new", "old"}, {"1"}, {}}));
}

TEST_F(BatchTest, ABatchLeftWithoutCommitRollsBackAndEndsForTheNextOne) {
    {
        Batch batch({handles_[0], handles_[2]});
        ASSERT_EQ(Put(0, "1"), kOk);
        ASSERT_EQ(Put(2, "1"), kOk);
    }
    EXPECT_EQ(AllIds(), Empty());
    ASSERT_EQ(Put(1, "alone"), kOk);  // no batch open any more: written at once
    Batch batch({handles_[1]});
    ASSERT_EQ(Put(1, "2"), kOk);
    EXPECT_EQ(batch.Commit(), kOk);
    EXPECT_EQ(AllIds(), (Ids3{{}, {"2", "alone"}, {}}));
    // The batch object is still in scope but its transaction ended with the first Commit.
    EXPECT_NE(batch.Commit(), kOk);  // a second commit has nothing to commit
}

TEST_F(BatchTest, ReadsInsideTheBatchSeeItsWritesThroughEveryHandle) {
    ASSERT_EQ(Put(1, "3", "c"), kOk);
    // One handle is opened before the batch and one during it; both must work inside the batch
    // like the handle it was built from.
    std::int32_t before = 0, during = 0;
    ASSERT_EQ(VmxOpen(names_[1], 0, 3, before, ""), kOk);
    Batch batch({handles_[0], handles_[1]});
    ASSERT_EQ(Put(1, "1", "a"), kOk);
    ASSERT_EQ(VmxPut(before, "2", Rec("b"), 1), kOk);  // another handle on a covered archive
    ASSERT_EQ(VmxOpen(names_[1], 0, 3, during, ""), kOk);
    // Record "3" was committed before the batch, so its absence below shows that reads follow the
    // batch's deletes as well as its puts.
    ASSERT_EQ(VmxDelete(during, "3"), kOk);
    for (std::int32_t h : {handles_[1], before, during}) {
        std::string key, second, id;
        Record record;
        std::vector<std::string> ids;
        // Goes back to the start of index 1, the text index, so that the walk begins at the first
        // record.
        ASSERT_EQ(VmxBOF(h, 1), kOk);
        while (VmxGet(h, 1, 2, key, second, id, record) == kOk) ids.push_back(id);
        EXPECT_EQ(ids, (std::vector<std::string>{"1", "2"})) << h;
        // The text was stored as "b". In plain byte order "B" sorts before "a", so finding id "2"
        // shows that the index matches without regard to case.
        key = "B";
        EXPECT_EQ(VmxGet(h, 1, 1, key, second, id, record), kOk) << h;
        EXPECT_EQ(id, "2");
    }
    EXPECT_EQ(Ids(1), (std::vector<std::string>{"1", "2"}));  // a handle opened now reads in it too
    VmxClose(during);
    VmxClose(before);
    EXPECT_EQ(batch.Commit(), kOk);
    EXPECT_EQ(Ids(1), (std::vector<std::string>{"1", "2"}));
}

TEST_F(BatchTest, NestedScopesJoinTheOpenBatchOrAreRefused) {
    std::int32_t outside = CreateOpen(Path("sf"), 8, kLayout);
    {
        Batch outer({handles_[0], handles_[1]});
        {
            Batch inner(handles_[1]);  // covered: joins
            ASSERT_EQ(inner.status(), kOk);
            ASSERT_EQ(Put(1, "1"), kOk);
            // An inner Commit answers kOk without making anything permanent: the outer scope still
            // decides, as the empty archives after it show.
            EXPECT_EQ(inner.Commit(), kOk);
        }
        EXPECT_EQ(Ids(1), std::vector<std::string>{"1"});  // read in the batch, not yet committed
        ASSERT_EQ(Put(0, "1"), kOk);
    }  // the outer scope ends without commit: the inner scope's write goes too
    EXPECT_EQ(AllIds(), Empty());
    {
        Batch outer({handles_[0]});
        // The refused scope also spoils the batch it was opened in: outer made no failing call of
        // its own, yet its Commit answers kOutsideBatch.
        Batch refused({handles_[0], outside});
        EXPECT_EQ(refused.status(), kOutsideBatch);
        EXPECT_EQ(refused.Commit(), kOutsideBatch);
        EXPECT_EQ(VmxPut(outside, "1", Rec("x"), 0), kOutsideBatch);
        EXPECT_EQ(outer.Commit(), kOutsideBatch);
    }
    // An empty list of handles is answered like a handle that isn't open.
    Batch empty(std::vector<std::int32_t>{});
    EXPECT_EQ(empty.status(), kBadHandle);
    Batch closed(handles_[0] + 100);
    EXPECT_EQ(closed.status(), kBadHandle);
    EXPECT_NE(closed.Commit(), kOk);
    VmxClose(outside);
    EXPECT_EQ(AllIds(), Empty());
}

TEST_F(BatchTest, ClosingHandlesInsideTheBatchKeepsItsWrites) {
    for (bool commit : {false, true}) {
        // Each round uses handles of its own, so the fixture's stay open and TearDown can still
        // close them.
        std::vector<std::int32_t> handles;
        for (const std::string& name : names_) {
            std::int32_t h = 0;
            ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), kOk);
            handles.push_back(h);
        }
        Batch batch(handles);
        for (std::int32_t h : handles) ASSERT_EQ(VmxPut(h, "1", Rec("x"), 0), kOk);
        // The batch has to hold on to its archives by itself from here on: commit or rollback
        // comes after the handles it was given are closed.
        for (std::int32_t h : handles) ASSERT_EQ(VmxClose(h), kOk);
        if (commit) {
            EXPECT_EQ(batch.Commit(), kOk);
        }
    }
    EXPECT_EQ(AllIds(), (Ids3{{"1"}, {"1"}, {"1"}}));
}

TEST_F(BatchTest, TheMostArchivesOfABatch) {
    const int most = MaxArchivesPerBatch();
    // Eleven matches SQLite's default limit of ten attached databases plus the main one of the
    // connection.
    EXPECT_GE(most, 11);
    std::vector<std::int32_t> handles = handles_;
    // The bound is inclusive, so the list ends up one handle too long. With most = 11, n runs from
    // 3 to 11, adding nine handles to the three of the fixture: 12 in all.
    for (int n = static_cast<int>(handles.size()); n <= most; ++n) {
        handles.push_back(CreateOpen(Path("x" + std::to_string(n)), 8, kLayout));
    }
    {
        Batch tooMany(handles);
        EXPECT_EQ(tooMany.status(), kTooManyArchives);
        EXPECT_EQ(Put(0, "1"), kOk);  // no batch is open
    }
    // Taking the last handle off leaves exactly the permitted number; it is kept aside so that it
    // can be closed at the end.
    const std::int32_t extra = handles.back();
    handles.pop_back();
    {
        Batch batch(handles);
        ASSERT_EQ(batch.status(), kOk);
        for (std::int32_t h : handles) ASSERT_EQ(VmxPut(h, "2", Rec("x"), 0), kOk);
        EXPECT_EQ(batch.Commit(), kOk);
    }
    EXPECT_EQ(Ids(2), std::vector<std::string>{"2"});
    // Starts after the fixture's three handles, which TearDown closes.
    for (std::size_t i = handles_.size(); i < handles.size(); ++i) VmxClose(handles[i]);
    VmxClose(extra);
}

TEST_F(BatchTest, KillOfAnArchiveInTheBatchWaitsForItsEnd) {
    VmxClose(handles_[2]);
    Batch batch({handles_[0]});
    EXPECT_EQ(VmxKill(names_[2]), kOk);  // not in the batch
    VmxClose(handles_[0]);
    // The handle is closed, but the open batch still holds the archive, so the kill is refused
    // until the batch has ended.
    EXPECT_EQ(VmxKill(names_[0]), kBusy);
    batch.Commit();
    // Both handles are closed already, so they are taken out before TearDown closes the rest. The
    // higher position goes first because erasing position 0 would shift the others down. Only the
    // handle of "ia" remains, and handles_ no longer lines up with names_.
    handles_.erase(handles_.begin() + 2);
    handles_.erase(handles_.begin());
    EXPECT_EQ(VmxKill(names_[0]), kOk);
}

TEST_F(BatchTest, TheFaultHookFailsEachWriteInTurn) {
    // A document-like save: a counter, two lines and a total, then the commit.
    auto save = [&] {
        // The answers of the single calls are ignored on purpose of the test: the batch remembers
        // a failure, and Commit has to report it.
        Batch batch({handles_[0], handles_[1], handles_[2]});
        Put(0, "counter", "7");
        Put(1, "7/1");
        Put(1, "7/2");
        VmxFlush(handles_[1]);
        Put(2, "total");
        return batch.Commit();
    };
    int n = 1;
    // Fails call 1, then call 2 and so on, until n is past the last counted call and the save runs
    // through. A save makes 6 counted calls, so rounds 1 to 6 fail and round 7 is the one that
    // commits.
    for (;; ++n) {
        testing::WriteFault fault(n, kDiskError);
        const int status = save();
        if (!fault.hit()) {
            EXPECT_EQ(status, kOk);
            EXPECT_EQ(fault.calls(), 6);
            break;
        }
        EXPECT_EQ(status, kDiskError) << n;
        // Besides proving the rollback, this means that the next round starts from the same empty
        // archives.
        EXPECT_EQ(AllIds(), Empty()) << n;
    }
    EXPECT_EQ(n, 7);
    EXPECT_EQ(AllIds(), (Ids3{{"counter"}, {"7/1", "7/2"}, {"total"}}));
    testing::ClearWriteFault();
    EXPECT_EQ(Put(0, "alone"), kOk);
    EXPECT_EQ(testing::WriteCallsSeen(), 1);
    // Set without the scoped WriteFault, so it needs the explicit clear at the end. It strikes
    // once: the second Put of "refused" goes through with the plan still set.
    testing::FailWriteCall(1, kDiskFull);
    EXPECT_EQ(Put(0, "refused"), kDiskFull);
    EXPECT_TRUE(testing::WriteFaultHit());
    EXPECT_EQ(Put(0, "refused"), kOk);
    testing::ClearWriteFault();
}

TEST_F(BatchTest, ABatchThatCannotStartNamesTheArchiveThatMadeItFail) {
    // A number that was valid a moment ago, put in the middle of the list so that failedHandle has
    // to tell it from its neighbours.
    std::int32_t closed = 0;
    ASSERT_EQ(VmxOpen(names_[1], 0, 3, closed, ""), kOk);
    VmxClose(closed);
    {
        Batch batch({handles_[0], closed, handles_[2]});
        EXPECT_EQ(batch.status(), kBadHandle);
        EXPECT_EQ(batch.failedHandle(), closed);
    }
    // A database damaged after its archive was opened, whatever its place in the batch (the
    // host, whose connection the batch uses, or an attached one).
    for (int damaged = 0; damaged < 3; ++damaged) {
        // New archives for each round, since one of them gets ruined: round 1 makes "d10", "d11"
        // and "d12" and damages "d11".
        std::vector<std::int32_t> handles;
        for (int i = 0; i < 3; ++i) {
            handles.push_back(
                CreateOpen(Path("d" + std::to_string(damaged) + std::to_string(i)), 8, kLayout));
        }
        {
            // Opening for both in and out keeps the file's contents, so just the first 100 bytes
            // are overwritten, which is the size of the SQLite database header. The block closes
            // the stream, and so flushes it, before the batch starts.
            std::fstream file(
                Path("d" + std::to_string(damaged) + std::to_string(damaged)) + ".ISD",
                std::ios::in | std::ios::out | std::ios::binary);
            file << std::string(100, 'z');
        }
        {
            Batch batch(handles);
            EXPECT_EQ(batch.status(), kBadArchive) << damaged;
            EXPECT_EQ(batch.failedHandle(), handles[static_cast<std::size_t>(damaged)]) << damaged;
        }
        for (std::int32_t h : handles) VmxClose(h);
    }
    Batch whole({handles_[0], handles_[1]});
    EXPECT_EQ(whole.status(), kOk);
    // With no failure to report, the handle is 0.
    EXPECT_EQ(whole.failedHandle(), 0);
}

TEST_F(BatchTest, AnotherProcessCannotWriteAnArchiveOfTheOpenBatch) {
    // Whether a write of another process would have to wait: it asks each database for its
    // write lock without waiting.
    auto writable = [&] {
        ChildProcess child([&](ChildProcess& self) {
            // One decimal digit for each archive in the order of names_, 1 if its lock was free. A
            // leading zero drops out, so "pr" and "tt" locked with "ia" free gives 010, which
            // arrives as 10.
            std::int32_t free = 0;
            for (const std::string& name : names_) {
                sqlite3* db = nullptr;
                sqlite3_open_v2((name + ".ISD").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
                // BEGIN IMMEDIATE takes the write lock at once, and with no busy timeout set a
                // held lock is answered straight away. The ROLLBACK gives the lock back without
                // changing the database.
                if (sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK) {
                    free = free * 10 + 1;
                } else {
                    free = free * 10;
                }
                sqlite3_close(db);
            }
            self.Send(free);
        });
        return child.Receive();
    };
    // The fixture's open handles alone hold no write lock, so a zero further down comes from the
    // batch.
    EXPECT_EQ(writable(), 111);
    {
        Batch batch({handles_[2], handles_[0]});
        EXPECT_EQ(writable(), 10);  // "pr" and "tt" wait, "ia" does not
        batch.Commit();
    }
    EXPECT_EQ(writable(), 111);
}

}  // namespace
}  // namespace isam::test
