// Every writing operation of the deadlines failing at each of its writes in turn (the
// library's fault hook): after each failure the operation's writes are all on disk or none is,
// and the counters are as they were.
#include <QPushButton>

#include "core/company_year_archives.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/save_scope.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/open_archives.h"
#include "deadlines/deadline_change.h"
#include "deadlines/deadline_generation.h"
#include "deadlines/deadline_transfer.h"
#include "deadlines/manual_deadline.h"
#include "deadlines/payment_terms.h"
#include "deadlines/windows/deadline_transfer_window.h"
#include "deadlines_fixture.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/write_faults.h"

namespace deadlines {
namespace {

class FaultTest : public DeadlinesTest {
protected:
    void SetUp() override {
        DeadlinesTest::SetUp();
        AddParty("00042", "Rossi Mario", "c", "Ri.Ba. 30/60/90 gg. f.m.");
        SetCounter("scaclird", 41);
        SetCounter("scafornrd", 0);
    }
    // Runs `operation` failing each of its writes in turn, at least `writes` of them; `check`
    // looks at the archives after each failed run.
    template <class Operation, class Check>
    void ExpectWholeOrAbsent(int writes, Operation operation, Check check) {
        // The messages are cleared after each check, so a check can expect exactly one message
        // from the run before it. What a test asserts after this call concerns the last run, the
        // one that went through.
        FailEachWrite(writes, operation, [&] {
            check();
            messages->shown.clear();
        });
    }
};

TEST_F(FaultTest, TheGenerationInsideADocumentSaveIsWholeOrAbsent) {
    GenerationResult result;
    // The save is built as in production order: archive open, scope, generation, commit. The inner
    // block ends the scope, and with it the batch, before the archive is closed.
    const auto save = [&] {
        core::store::OpenArchives customerDeadlinesOpen({core::store::Archive::CustomerDeadlines});
        {
            core::SaveScope scope({"scaclird"}, {core::store::Archive::Counters,
                                                 core::store::Archive::CustomerDeadlines});
            result = GenerateDeadlines("Rossi Mario", 1000, "00017", "20120315");
            if (result.status == 0) scope.Commit(core::kArchiveCustomerDeadlines, 0);
        }
        customerDeadlinesOpen.Close();
    };
    // Each of the three deadlines costs a counter write and an add, which makes six, and the
    // commit is the seventh. The counter belongs to the same batch, so it must be back at 41 even
    // when the failure comes after all three draws.
    ExpectWholeOrAbsent(7 /* three counter writes, three adds, the commit */, save, [&] {
        EXPECT_TRUE(Stored(DeadlineSide::Customers).empty());
        EXPECT_EQ(CounterValue("scaclird"), 41);
        EXPECT_EQ(messages->shown.size(), 1u) << "the failure, reported once the save let go";
    });
    ASSERT_EQ(Stored(DeadlineSide::Customers).size(), 3u);
    EXPECT_EQ(result.ids, QStringList({"00000042", "00000043", "00000044"}));
    EXPECT_EQ(CounterValue("scaclird"), 44);
}

TEST_F(FaultTest, AManualDeadlineIsWholeOrAbsent) {
    ManualDeadlineData data;
    data.partyCode = "00042";
    data.documentNumber = "00007";
    data.documentDate = "20260110";
    data.amount = 10;
    data.dueDate = "20260210";
    data.kind = "rd";
    // Starts as Failed and is overwritten by each run, so the check sees the outcome of the run
    // just made.
    ManualDeadlineResult result = ManualDeadlineResult::Failed;
    // The three writes are the counter, the add and the commit.
    ExpectWholeOrAbsent(
        3, [&] { result = SaveManualDeadline(data); },
        [&] {
            EXPECT_EQ(result, ManualDeadlineResult::Failed);
            EXPECT_TRUE(Stored(DeadlineSide::Customers).empty());
            EXPECT_EQ(CounterValue("scaclird"), 41);
            ASSERT_EQ(messages->shown.size(), 1u);
        });
    EXPECT_EQ(result, ManualDeadlineResult::Saved);
    EXPECT_EQ(Stored(DeadlineSide::Customers).size(), 1u);
    EXPECT_EQ(CounterValue("scaclird"), 42);
}

// The due date is also part of partyDueKey, so both have to change in the same rewrite:
// "0004220260110" becomes "0004220260120". After a failure the old amount and the old key must
// still be there together. The payment date is not part of the change and has to survive it.
TEST_F(FaultTest, AChangeIsWholeOrAbsent) {
    Store(DeadlineSide::Customers, MakeDeadline("00000001", "00042", "1", 10, "20260110", "20260111"));
    DeadlineChangeResult result = DeadlineChangeResult::Failed;
    ExpectWholeOrAbsent(
        2,  // the rewrite and the commit
        [&] {
            result =
                ChangeDeadlineAmountAndDueDate(DeadlineSide::Customers, "00000001", 12, "20260120");
        },
        [&] {
            EXPECT_EQ(result, DeadlineChangeResult::Failed);
            const core::CustomerDeadlineRecord record = CustomerRecord("00000001");
            EXPECT_DOUBLE_EQ(record.amount, 10);
            EXPECT_EQ(record.partyDueKey, "0004220260110");
        });
    const core::CustomerDeadlineRecord record = CustomerRecord("00000001");
    EXPECT_DOUBLE_EQ(record.amount, 12);
    EXPECT_EQ(record.dueDate, "20260120");
    EXPECT_EQ(record.partyDueKey, "0004220260120");
    EXPECT_EQ(record.paymentDate, "20260111");
}

TEST_F(FaultTest, ATransferThatFailsCopiesNothingAndCanRunAgain) {
    const QString previousYear = QString::number(core::gYear.toInt() - 1);
    ASSERT_TRUE(core::CreateCompanyYearArchives(previousYear, "AB"));
    for (const DeadlineSide side : {DeadlineSide::Customers, DeadlineSide::Suppliers}) {
        // AddDeadline writes through the side's current handle. To fill the previous year, that
        // handle is replaced by one on the previous year's archive and put back after the three
        // adds; without this the deadlines would land in the open year.
        OwnHandle handle(core::YearArchiveName(previousYear, "AB", Info(side).suffix));
        ASSERT_EQ(handle.status(), 0);
        const std::int32_t current = *Info(side).handle;
        *Info(side).handle = handle;
        // Number 2 has a payment date and so is not open: of the three, numbers 1 and 3 are to be
        // transferred, two for each side.
        for (int i = 1; i <= 3; ++i)
            ASSERT_EQ(AddDeadline(side, core::ZeroPaddedKey(i, 8),
                                  MakeDeadline({}, "00042", QString::number(i), i, "20251201",
                                               i == 2 ? QStringLiteral("20251202") : QString())), 0);
        *Info(side).handle = current;
        handle.Close(0);
    }
    TransferResult result = TransferResult::Failed;
    // Reads the flag from disk on each call. The value "n" stands for a transfer already done, so
    // finding it after a failed run would mean the year was marked without its copies.
    const auto marker = [] {
        core::CompanyYearRecord record;
        ReadById("1", record);
        return record.deadlinesTransferred;
    };
    // Two copies of each side (counter and add), the marker, the commit.
    ExpectWholeOrAbsent(
        2 * 4 + 2, [&] { result = TransferOpenDeadlines(previousYear); },
        [&] {
            EXPECT_EQ(result, TransferResult::Failed);
            EXPECT_TRUE(Stored(DeadlineSide::Customers).empty());
            EXPECT_TRUE(Stored(DeadlineSide::Suppliers).empty());
            EXPECT_EQ(CounterValue("scaclird"), 41);
            EXPECT_EQ(CounterValue("scafornrd"), 0);
            EXPECT_NE(marker(), "n");
        });
    // The same call that failed before now succeeds, with nothing left over from the failed runs:
    // two copies a side, not more.
    EXPECT_EQ(result, TransferResult::Transferred);
    EXPECT_EQ(Stored(DeadlineSide::Customers).size(), 2u);
    EXPECT_EQ(Stored(DeadlineSide::Suppliers).size(), 2u);
    EXPECT_EQ(marker(), "n");
}

// The previous year is created empty, so there is nothing to copy and the marker's rewrite is the
// first write, the one the fault hits.
TEST_F(FaultTest, TheTransferWindowSaysThatNothingWasCopied) {
    const QString previousYear = QString::number(core::gYear.toInt() - 1);
    ASSERT_TRUE(core::CreateCompanyYearArchives(previousYear, "AB"));
    TRAPA window;
    {
        isam::testing::WriteFault fault(1, isam::kFailed);
        // click() returns after the slot has run, so the whole transfer happens while the fault is
        // set.
        window.command1->click();
    }
    const std::vector<QString> texts = messages->texts();
    // The store's own report comes first, with its position, and then the window's sentence for
    // the user. The window closes as accepted even though the transfer failed.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].contains("Posizione:  1085")) << "the marker's rewrite";
    EXPECT_EQ(texts[1], "Trasferimento non effettuato: nessuna scadenza è stata copiata");
    EXPECT_EQ(messages->shown[1].style, 48);
    EXPECT_EQ(messages->shown[1].title, "Errore");
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// The two halves mirror each other: a failed insert must leave no term behind, and a failed delete
// must leave the term in place. Each fault lives in its own block, so the list is read back with
// the fault gone.
TEST_F(FaultTest, ATermThatCannotBeWrittenIsNotThere) {
    core::PaymentTermRecord term;
    term.description = "Nuovo";
    term.kind = "rd";
    term.instalments = 1;
    term.intervalMonths = 1;
    {
        isam::testing::WriteFault fault(1, isam::kDiskError);
        EXPECT_EQ(InsertPaymentTerm(term), TermInsertResult::Failed);
    }
    EXPECT_FALSE(ListPaymentTerms().value.contains("Nuovo"));
    {
        isam::testing::WriteFault fault(1, isam::kDiskError);
        EXPECT_FALSE(DeletePaymentTerm("Ri.Ba. 90 gg. f.m."));
    }
    EXPECT_TRUE(ListPaymentTerms().value.contains("Ri.Ba. 90 gg. f.m."));
}

}  // namespace
}  // namespace deadlines
