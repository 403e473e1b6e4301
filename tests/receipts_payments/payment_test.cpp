// The payment of deadlines: what it writes, the deadlines paid meanwhile, its failures at each
// write, and the round trip with the cancellation of its movement.
#include "bank_cash/movement_operations.h"
#include "core/records/bank_records.h"
#include "core/records/deadline_records.h"
#include "receipts_fixture.h"
#include "receipts_payments/payment_operations.h"

namespace {

using namespace receipts_payments;
using deadlines::DeadlineSide;

// Each test starts from counter "mcc" at 41, so the first movement written gets id 00000042.
// Account 00060 starts at 500. Account 99999 is not put here, so the base SetUp must leave it in
// place for the tests that read it.
class Payment : public ReceiptsTest {
protected:
    void SetUp() override {
        ReceiptsTest::SetUp();
        SetCounter("mcc", 41);
        AddDeadline("00000001", 100);
        AddDeadline("00000002", 30);
        core::BankAccountRecord bank;
        bank.description = "Banca Uno";
        bank.movementsTotal = 500;
        Put("cc", "00060", bank);
    }

    // Stores the same id and amount on both sides, in "sd" for customers and "sf" for suppliers,
    // so a test chooses between them by DeadlineSide alone. The payment fields stay at their
    // defaults, which is what makes the deadlines open.
    void AddDeadline(const QString& id, double amount) {
        core::CustomerDeadlineRecord deadline;
        deadline.documentNumber = "00012";
        deadline.documentDate = Key(1, 10);
        deadline.partyCode = "00053";
        deadline.amount = amount;
        deadline.dueDate = Key(2, 28);
        deadline.partyDueKey = deadline.partyCode + deadline.dueDate;
        deadline.kind = "rd";
        Put("sd", id, deadline);
        core::SupplierDeadlineRecord supplier;
        supplier.partyCode = "00054";
        supplier.amount = amount;
        supplier.dueDate = Key(2, 28);
        Put("sf", id, supplier);
    }

    // The date is fixed at 15 March, so the written records are expected to carry Key(3, 15).
    PaymentData Pay(QStringList ids, double amount, const QString& account = "99999",
                    DeadlineSide side = DeadlineSide::Customers) {
        return {side, ids, Date(3, 15), amount, "Incasso fattura 12", account};
    }
};

TEST_F(Payment, MarksTheDeadlinesPaidAndWritesOneMovement) {
    // The opening total of 99999 is not set by this test, so it is read first and only the rise of
    // 60 is checked.
    const double cashBefore = Records<core::BankAccountRecord>("cc").at("99999").movementsTotal;
    const PaymentSave saved = RegisterPayment(Pay({"00000001"}, 60));
    ASSERT_EQ(saved.result, PaymentResult::Saved);
    EXPECT_EQ(saved.movementId, "00000042");
    const core::BankCashMovementRecord movement =
        Records<core::BankCashMovementRecord>("cx").at("00000042");
    EXPECT_EQ(movement.accountId, "99999");
    // Money coming in from a customer goes to the debit side and raises the account; the supplier
    // test below shows the opposite.
    EXPECT_DOUBLE_EQ(movement.debit, 60);
    EXPECT_DOUBLE_EQ(movement.credit, 0);
    EXPECT_DOUBLE_EQ(movement.paymentFlag, 1.0);
    EXPECT_EQ(movement.accountDateKey, "99999" + Key(3, 15));
    const core::CustomerDeadlineRecord paid = Records<core::CustomerDeadlineRecord>("sd").at("00000001");
    EXPECT_EQ(paid.paymentDate, Key(3, 15));
    EXPECT_EQ(paid.paymentMovementId, "00000042");
    EXPECT_DOUBLE_EQ(paid.amount, 100) << "a deadline paid in part keeps its amount";
    EXPECT_TRUE(Records<core::CustomerDeadlineRecord>("sd").at("00000002").paymentDate.isEmpty());
    EXPECT_DOUBLE_EQ(Records<core::BankAccountRecord>("cc").at("99999").movementsTotal,
                     cashBefore + 60);
    EXPECT_EQ(CounterValue("mcc"), 42);
}

TEST_F(Payment, ASupplierPaymentByBankLowersTheAccount) {
    // The two deadlines make 100 + 30 = 130, so account 00060 goes from 500 to 370.
    ASSERT_EQ(RegisterPayment(Pay({"00000001", "00000002"}, 130, "00060", DeadlineSide::Suppliers))
                  .result,
              PaymentResult::Saved);
    EXPECT_DOUBLE_EQ(Records<core::BankCashMovementRecord>("cx").at("00000042").credit, 130);
    EXPECT_DOUBLE_EQ(Records<core::BankAccountRecord>("cc").at("00060").movementsTotal, 370);
    for (const auto& [id, deadline] : Records<core::SupplierDeadlineRecord>("sf"))
        EXPECT_EQ(deadline.paymentMovementId, "00000042") << id.toStdString();
}

TEST_F(Payment, ADeadlinePaidMeanwhileStopsTheWholePayment) {
    // Deadline 00000002 is paid first, then asked for again together with 00000001, which is still
    // open. The unchanged snapshot shows that the open one is not paid alone and that no counter
    // number is used up.
    ASSERT_EQ(RegisterPayment(Pay({"00000002"}, 30)).result, PaymentResult::Saved);
    const auto before = Snapshot();
    EXPECT_EQ(RegisterPayment(Pay({"00000001", "00000002"}, 130)).result,
              PaymentResult::AlreadyPaid);
    // An id that is not in the archive gets the same answer as a deadline already paid.
    EXPECT_EQ(RegisterPayment(Pay({"00000009"}, 10)).result, PaymentResult::AlreadyPaid);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Payment, IsWholeOrAbsentWhateverWriteFails) {
    // Two deadlines are paid so that a failure can also fall between their writes. The lambda must
    // answer true for Saved alone, since that is how the helper tells a completed save.
    ExpectWholeOrAbsent(6, [this] {
        return RegisterPayment(Pay({"00000001", "00000002"}, 100)).result == PaymentResult::Saved;
    });
}

TEST_F(Payment, CancellingItsMovementGivesBackEveryRecord) {
    const auto before = Snapshot();
    const PaymentSave saved = RegisterPayment(Pay({"00000001", "00000002"}, 100));
    ASSERT_EQ(saved.result, PaymentResult::Saved);
    ASSERT_EQ(bank_cash::CancelMovements({saved.movementId}).result,
              bank_cash::CancellationResult::Done);
    auto after = Snapshot();
    // The payment moved the counter from 41 to 42 and the cancellation leaves it there. Only this
    // entry is levelled, so deadlines, account totals and movements must match by themselves.
    after["pr:mcc"] = before.at("pr:mcc");  // the number stays spent
    EXPECT_EQ(after, before);
}

}  // namespace
