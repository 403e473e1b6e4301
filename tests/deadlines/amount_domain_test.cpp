// A deadline's amount keeps to the domain of a deadline (core/value_domains.h) through the
// manual registration and the change: the edge is stored, one cent beyond it is refused with
// the usual message and nothing is written.
#include "core/records/deadline_records.h"
#include "core/value_domains.h"
#include "deadlines/deadline_change.h"
#include "deadlines/manual_deadline.h"
#include "deadlines_fixture.h"

namespace deadlines {
namespace {

// Gives the tests a customer for the deadline to belong to and a starting value for the customer
// deadlines' counter.
class AmountDomainTest : public DeadlinesTest {
protected:
    void SetUp() override {
        DeadlinesTest::SetUp();
        AddParty("00042", "Rossi Mario", "c", "Ri.Ba. 30/60/90 gg. f.m.");
        SetCounter("scaclird", 41);
    }
};

TEST_F(AmountDomainTest, AManualDeadlineAndAChangeKeepToTheDomainOfADeadline) {
    const double edge = core::kLargestTotal;
    // At this size neighbouring doubles lie about 0.002 apart, so adding 0.01 really gives a
    // different value, 10000000000000.00, and not the edge again.
    const double beyond = core::kLargestTotal + 0.01;
    // The domain is signed, so the same steps run at the upper edge and at the lower one.
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        ManualDeadlineData data;
        data.partyCode = "00042";
        data.documentNumber = "00007";
        data.documentDate = "20260110";
        data.dueDate = "20260210";
        data.kind = "rd";
        data.amount = sign * beyond;
        messages->shown.clear();
        // Counted anew in each pass, because the first pass leaves its saved deadline behind for
        // the second.
        const std::size_t stored = Stored(DeadlineSide::Customers).size();
        EXPECT_EQ(SaveManualDeadline(data), ManualDeadlineResult::NotSaved);
        EXPECT_EQ(Stored(DeadlineSide::Customers).size(), stored);
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, core::kBeyondDomainText);

        // Only the amount changes from the refused attempt, so the refusal above can have come
        // from nothing else.
        data.amount = sign * edge;
        QString id;
        ASSERT_EQ(SaveManualDeadline(data, &id), ManualDeadlineResult::Saved);
        EXPECT_EQ(CustomerRecord(id).amount, sign * edge);

        messages->shown.clear();
        EXPECT_EQ(
            ChangeDeadlineAmountAndDueDate(DeadlineSide::Customers, id, sign * beyond, "20260220"),
            DeadlineChangeResult::Failed);
        EXPECT_EQ(CustomerRecord(id).amount, sign * edge);
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, core::kBeyondDomainText);
        // The opposite edge is written, not the same one, so the read that follows cannot pass on
        // a record left as it was.
        EXPECT_EQ(
            ChangeDeadlineAmountAndDueDate(DeadlineSide::Customers, id, -sign * edge, "20260220"),
            DeadlineChangeResult::Changed);
        EXPECT_EQ(CustomerRecord(id).amount, -sign * edge);
    }
}

}  // namespace
}  // namespace deadlines
