// The transfer of the previous year's open deadlines (TRAPA, TransferOpenDeadlines).
#include <QLabel>
#include <QPushButton>

#include "core/company_year_archives.h"
#include "core/counters.h"
#include "core/records/company_year_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/whole_archives.h"
#include "deadlines/deadline_transfer.h"
#include "deadlines/windows/deadline_transfer_window.h"
#include "deadlines_fixture.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"

namespace deadlines {
namespace {

// Runs the transfer on archives built for each test. The fixture works out the previous year from
// the session year and can create that year's archives, plant deadlines in them and read the
// marker that a finished transfer leaves in the company-year record. CreatePreviousYear has to
// come before StorePrevious, which opens last year's archive by name. The tests then compare this
// year's deadlines, the two id counters, the marker and the messages shown.
class TransferTest : public DeadlinesTest {
protected:
    void SetUp() override {
        DeadlinesTest::SetUp();
        previousYear = QString::number(core::gYear.toInt() - 1);
        // The sides start from different counters, so an id drawn from the wrong one shows: a
        // first supplier copy must become 5.
        SetCounter("scaclird", 0);
        SetCounter("scafornrd", 4);
    }
    void CreatePreviousYear() { ASSERT_TRUE(core::CreateCompanyYearArchives(previousYear, "AB")); }
    // AddDeadline writes through the side's shared handle, so that handle is pointed at last
    // year's archive for one call and then put back.
    void StorePrevious(DeadlineSide side, const Deadline& deadline) {
        OwnHandle handle(core::YearArchiveName(previousYear, "AB", Info(side).suffix));
        ASSERT_EQ(handle.status(), 0);
        const std::int32_t current = *Info(side).handle;
        *Info(side).handle = handle;
        // EXPECT rather than ASSERT: a return from here would leave the shared handle on the
        // previous year's archive.
        EXPECT_EQ(AddDeadline(side, deadline.id, deadline), 0);
        *Info(side).handle = current;
        handle.Close(0);
    }
    QString Marker() {
        core::CompanyYearRecord record;
        EXPECT_EQ(ReadById("1", record), 0);
        return record.deadlinesTransferred;
    }

    QString previousYear;
};

TEST_F(TransferTest, TheOpenDeadlinesAreCopiedOnceInIdOrder) {
    CreatePreviousYear();
    // Shares its id with a record of the previous year, so copying ids unchanged would collide.
    Store(DeadlineSide::Customers, MakeDeadline("00000001", "00042", "9", 1, "20260101"));  // generated this year
    SetCounter("scaclird", 1);
    Deadline withMovement = MakeDeadline("00000003", "00042", "3", 30, "20251201");
    withMovement.paymentMovementId = "00000099";  // stale: not a payment of this deadline
    // Planted out of id order. Ids 1 and 4 carry a payment date and must stay behind, which leaves
    // 2, 3 and 5.
    StorePrevious(DeadlineSide::Customers, MakeDeadline("00000005", "00042", "5", 50, "20251220"));
    StorePrevious(DeadlineSide::Customers, MakeDeadline("00000001", "00042", "1", 10, "20251231", "20251231"));
    StorePrevious(DeadlineSide::Customers, withMovement);
    StorePrevious(DeadlineSide::Customers, MakeDeadline("00000002", "00042", "2", 20, "20251130", {}, "rb"));
    StorePrevious(DeadlineSide::Customers, MakeDeadline("00000004", "00042", "4", 40, "20251215", "20251216"));
    StorePrevious(DeadlineSide::Suppliers, MakeDeadline("00000001", "00043", "F1", 70, "20251210"));

    TransferCount count;
    EXPECT_EQ(TransferOpenDeadlines(previousYear, &count), TransferResult::Transferred);
    EXPECT_EQ(count.customers, 3);
    EXPECT_EQ(count.suppliers, 1);
    const std::vector<Deadline> customers = Stored(DeadlineSide::Customers);
    ASSERT_EQ(customers.size(), 4u);
    EXPECT_EQ(customers[0].documentNumber, "9") << "this year's deadline keeps its id";
    const char* numbers[] = {"2", "3", "5"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // New ids follow this year's counter, not the old ids: with the counter at 1, old 2, 3 and
        // 5 become 2, 3 and 4.
        EXPECT_EQ(customers[i + 1].id, core::ZeroPaddedKey(i + 2, 8));
        EXPECT_EQ(customers[i + 1].documentNumber, numbers[i]);
        EXPECT_EQ(customers[i + 1].paymentMovementId, "");
        EXPECT_EQ(customers[i + 1].paymentDate, "");
    }
    EXPECT_EQ(customers[1].kind, "rb");
    // The key is the party id followed by the due date: "00042" and "20251130".
    EXPECT_EQ(customers[1].partyDueKey, "0004220251130");
    EXPECT_EQ(CounterValue("scaclird"), 4);
    const std::vector<Deadline> suppliers = Stored(DeadlineSide::Suppliers);
    ASSERT_EQ(suppliers.size(), 1u);
    EXPECT_EQ(suppliers[0].id, "00000005");
    EXPECT_EQ(CounterValue("scafornrd"), 5);
    EXPECT_EQ(Marker(), "n");
    EXPECT_TRUE(messages->shown.empty());

    // The marker "n" stops a second run before it copies a record or spends an id.
    EXPECT_EQ(TransferOpenDeadlines(previousYear), TransferResult::AlreadyDone);
    EXPECT_EQ(Stored(DeadlineSide::Customers).size(), 4u);
    EXPECT_EQ(CounterValue("scaclird"), 4);
}

TEST_F(TransferTest, TheWindowTellsEachOutcomeAndCloses) {
    {
        TRAPA window;
        EXPECT_EQ(window.Label4->text(), previousYear);
        EXPECT_EQ(window.Label6->text(), core::gYear);
        window.command1->click();
        // The window closes as accepted even when there was nothing to transfer from; only the
        // message tells the difference.
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    EXPECT_EQ(messages->texts(), std::vector<QString>({"Archivi anno precedente non presenti"}));
    // Without last year's archives the marker stays unset, so the transfer can still be made once
    // they exist.
    EXPECT_NE(Marker(), "n");

    CreatePreviousYear();
    {
        TRAPA window;
        window.command1->click();
    }
    EXPECT_EQ(messages->shown.size(), 1u) << "an empty previous year copies nothing, silently";
    EXPECT_EQ(Marker(), "n");
    {
        TRAPA window;
        window.command1->click();
    }
    EXPECT_EQ(messages->texts().back(), "Operazione già effettuata");
    EXPECT_EQ(messages->shown.back().style, 48);
    EXPECT_EQ(messages->shown.back().title, "Errore");
}

TEST_F(TransferTest, AMissingPreviousDeadlineArchiveCountsAsEmpty) {
    CreatePreviousYear();
    StorePrevious(DeadlineSide::Suppliers, MakeDeadline("00000001", "00043", "F1", 70, "20251210"));
    // The suppliers' deadline is planted first and must still arrive with this other archive gone.
    ASSERT_EQ(core::store::KillByName(core::YearArchiveName(previousYear, "AB", "sd")), 0);
    EXPECT_EQ(TransferOpenDeadlines(previousYear), TransferResult::Transferred);
    EXPECT_EQ(Stored(DeadlineSide::Suppliers).size(), 1u);
    EXPECT_TRUE(messages->shown.empty());
}

}  // namespace
}  // namespace deadlines
