// The saves of movements: registration, transfer, cancellation; each whole or absent.
#include "bank_cash/movement_operations.h"

#include "bank_cash/movement_lists.h"

#include "bank_fixture.h"
#include "core/value_domains.h"

namespace {

using namespace bank_cash;

// The fixture gives each test two accounts and a known movement counter, so the numbers a save
// takes can be written out in full. A test calls one of the save functions, checks the result and
// the ids it returns, then reads the records, the account totals and the counter back from the
// archives. Where a save must leave no trace, the test compares a Snapshot taken before the call
// with one taken after it.
class MovementOperations : public BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        AddAccount("00058", "Banca A");
        AddAccount("00059", "Banca B");
        // The counter holds the last number given, not the next one: from 41 the first movement
        // saved becomes 00000042.
        SetCounter("mcc", 41);
    }
};

// A debit raises the account's total and a credit lowers it: from 0, the deposit of 100 and the
// withdrawal of 30 leave 70. The counter ends on the last number used, 43.
TEST_F(MovementOperations, DepositAndWithdrawalTakeTheNextNumbersAndMoveTheTotal) {
    const MovementSave in = RegisterMovement({"00058", Date(3, 15), "Versamento", 100, 0});
    const MovementSave out = RegisterMovement({"00058", Date(3, 16), "Prelevamento", 0, 30});
    ASSERT_EQ(in.result, MovementSaveResult::Saved);
    ASSERT_EQ(out.result, MovementSaveResult::Saved);
    EXPECT_EQ(in.ids, QStringList{"00000042"});
    EXPECT_EQ(out.ids, QStringList{"00000043"});
    EXPECT_EQ(CounterValue("mcc"), 43);
    const core::BankCashMovementRecord first = Movement("00000042");
    EXPECT_EQ(first.accountId, "00058");
    EXPECT_EQ(first.dateKey, Key(3, 15));
    // This key is the account's id followed directly by the date key, with no separator, so a
    // change to the form of either part changes this one too.
    EXPECT_EQ(first.accountDateKey, "00058" + Key(3, 15));
    EXPECT_EQ(first.description, "Versamento");
    EXPECT_EQ(first.debit, 100);
    EXPECT_EQ(first.credit, 0);
    EXPECT_EQ(first.paymentFlag, 0);
    EXPECT_EQ(first.spareText1, "");
    const core::BankCashMovementRecord second = Movement("00000043");
    EXPECT_EQ(second.debit, 0);
    EXPECT_EQ(second.credit, 30);
    EXPECT_DOUBLE_EQ(Account("00058").movementsTotal, 70);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(MovementOperations, ATakenNumberIsPassedOver) {
    // This helper writes the movement without moving the counter, which still says 41 while 42 is
    // already in use.
    AddMovement("00000042", "00059", Key(1, 2), "Altro", 1, 0);
    // The date is written out with its own year, so the expected key 19990315 does not depend on
    // the year the Date helper uses. Account 99999 is not added by this fixture's SetUp.
    const MovementSave saved = RegisterMovement({"99999", "15/03/1999", "Contanti", 12.34, 0});
    EXPECT_EQ(saved.ids, QStringList{"00000043"});
    EXPECT_EQ(CounterValue("mcc"), 43);
    EXPECT_EQ(Movement("00000043").dateKey, "19990315");
    EXPECT_DOUBLE_EQ(Account("99999").movementsTotal, 12.34);
}

TEST_F(MovementOperations, TotalsAreSummedInTheCurrencyType) {
    AddAccount("00060", "Banca C", 0.1);
    for (int i = 0; i < 3; ++i) RegisterMovement({"00060", Date(1, 1), "x", 0.2, 0});
    // This comparison is exact, where EXPECT_DOUBLE_EQ would allow a few units in the last place:
    // 0.1 plus three times 0.2 must be stored as the very double that 0.7 reads as.
    EXPECT_EQ(Account("00060").movementsTotal, 0.7);
}

// Account 00077 is never added. The snapshot must match after the failure, so no movement may
// remain without an account to carry its amount.
TEST_F(MovementOperations, AMovementOfAnUnreadableAccountWritesNothing) {
    const auto before = Snapshot();
    const MovementSave saved = RegisterMovement({"00077", Date(3, 15), "Versamento", 100, 0});
    EXPECT_EQ(saved.result, MovementSaveResult::Failed);
    EXPECT_EQ(Snapshot(), before);
    // An ASSERT is needed here because the next check indexes the list; with no message shown,
    // going on would read past its end.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.contains("Posizione:  1147"))
        << messages->shown[0].text.toStdString();
}

TEST_F(MovementOperations, TransferWritesBothSidesUnderTheNextFreeNumbers) {
    AddMovement("00000042", "00059", Key(1, 2), "Vecchio", 1, 0);
    AddMovement("00000043", "00059", Key(1, 3), "Vecchio", 1, 0);
    // The first account receives and the second gives: the receiving side is written as a debit
    // under the lower number, the giving side as a credit under the higher one. Both carry the
    // same date and description.
    const MovementSave saved = RegisterTransfer({"00058", "00059", Date(4, 1), "Giroconto", 100});
    ASSERT_EQ(saved.result, MovementSaveResult::Saved);
    // The outer parentheses keep the comma between the two ids from being taken as a separator of
    // macro arguments.
    EXPECT_EQ(saved.ids, (QStringList{"00000044", "00000045"}));
    EXPECT_EQ(CounterValue("mcc"), 45);
    const core::BankCashMovementRecord receiving = Movement("00000044");
    const core::BankCashMovementRecord giving = Movement("00000045");
    EXPECT_EQ(receiving.accountId, "00058");
    EXPECT_EQ(receiving.debit, 100);
    EXPECT_EQ(receiving.credit, 0);
    EXPECT_EQ(giving.accountId, "00059");
    EXPECT_EQ(giving.debit, 0);
    EXPECT_EQ(giving.credit, 100);
    EXPECT_EQ(giving.description, "Giroconto");
    EXPECT_EQ(giving.dateKey, Key(4, 1));
    EXPECT_DOUBLE_EQ(Account("00058").movementsTotal, 100);
    EXPECT_DOUBLE_EQ(Account("00059").movementsTotal, -100);
}

// Each side looks for its own free number. From 41 the first passes over 42 and 43 and takes 44;
// the second finds 45 in use and takes 46. Adding one to the first number would have met the
// record already stored as 45.
TEST_F(MovementOperations, TheSecondSideOfATransferSkipsATakenNumberWithoutJumping) {
    AddMovement("00000042", "00059", Key(1, 2), "Vecchio", 1, 0);
    AddMovement("00000043", "00059", Key(1, 3), "Vecchio", 1, 0);
    AddMovement("00000045", "00059", Key(1, 4), "Vecchio", 1, 0);
    const MovementSave saved = RegisterTransfer({"00058", "00059", Date(4, 1), "Giroconto", 100});
    EXPECT_EQ(saved.ids, (QStringList{"00000044", "00000046"}));
    EXPECT_EQ(CounterValue("mcc"), 46);
}

// The receiving account is good and just the giving one is absent, so a transfer that kept its
// valid half would show up as a difference between the snapshots.
TEST_F(MovementOperations, ATransferWhoseGivingAccountIsGoneWritesNeitherSide) {
    const auto before = Snapshot();
    const MovementSave saved = RegisterTransfer({"00058", "00077", Date(4, 1), "Giroconto", 100});
    EXPECT_EQ(saved.result, MovementSaveResult::Failed);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(MovementOperations, CancellingAPaymentReopensItsDeadlinesInBothArchives) {
    // The starting total of 70 agrees with the two movements added next, 100 in and 30 out; taking
    // the deposit away must therefore leave -30.
    AddAccount("00060", "Banca C", 70);
    AddMovement("00000042", "00060", Key(3, 15), "Incasso", 100, 0, 1.0);
    AddMovement("00000043", "00060", Key(3, 16), "Prelevamento", 0, 30);
    AddCustomerDeadline("00000001", "00000042", Key(3, 15));
    AddCustomerDeadline("00000002", "00000042", Key(3, 15));
    // This deadline names another movement, 00000099, and must still be paid after the
    // cancellation.
    AddCustomerDeadline("00000003", "00000099", Key(3, 1));
    AddSupplierDeadline("00000004", "00000042", Key(3, 15));
    const Cancellation done = CancelMovements({"00000042"});
    EXPECT_EQ(done.result, CancellationResult::Done);
    EXPECT_EQ(done.cancelled, QStringList{"00000042"});
    EXPECT_FALSE(HasMovement("00000042"));
    EXPECT_DOUBLE_EQ(Account("00060").movementsTotal, -30);
    for (const char* id : {"00000001", "00000002"}) {
        EXPECT_EQ(CustomerDeadline(id).paymentDate, "");
        EXPECT_EQ(CustomerDeadline(id).paymentMovementId, "");
        // Reopening clears the payment's date and movement id but leaves the amount owed as it
        // was.
        EXPECT_EQ(CustomerDeadline(id).amount, 100);
    }
    EXPECT_EQ(CustomerDeadline("00000003").paymentMovementId, "00000099");
    EXPECT_EQ(SupplierDeadline("00000004").paymentMovementId, "");
    EXPECT_EQ(SupplierDeadline("00000004").paymentDate, "");
    // Cancelling does not give the number back: the counter stays where it stood.
    EXPECT_EQ(CounterValue("mcc"), 41);
}

// The deadline names this movement, yet it stays paid because the last value passed for the
// movement is 0.5 and not the 1.0 of the payment cancelled above. The account starts at 0 and ends
// at -100, which shows that the amount is taken off the stored total and the total is not summed
// again from the remaining movements.
TEST_F(MovementOperations, CancellingAPlainMovementTouchesNoDeadline) {
    AddMovement("00000042", "00058", Key(3, 15), "Versamento", 100, 0, 0.5);
    AddCustomerDeadline("00000001", "00000042", Key(3, 15));
    CancelMovements({"00000042"});
    EXPECT_FALSE(HasMovement("00000042"));
    EXPECT_EQ(CustomerDeadline("00000001").paymentMovementId, "00000042");
    EXPECT_DOUBLE_EQ(Account("00058").movementsTotal, -100);
}

// A missing movement does not stop the others: 00000042 is listed as gone and 00000043 is still
// cancelled. Taking away a credit of 30 raises the total from 0 to 30.
TEST_F(MovementOperations, AMovementAlreadyGoneIsReportedAndPassedOver) {
    AddMovement("00000043", "00058", Key(3, 15), "Prelievo", 0, 30);
    const Cancellation done = CancelMovements({"00000042", "00000043"});
    EXPECT_EQ(done.result, CancellationResult::Done);
    EXPECT_EQ(done.gone, QStringList{"00000042"});
    EXPECT_EQ(done.cancelled, QStringList{"00000043"});
    EXPECT_DOUBLE_EQ(Account("00058").movementsTotal, 30);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.contains("Archivio: mov. cassa"));
    EXPECT_TRUE(messages->shown[0].text.contains("Posizione:  8502"));
}

// Unlike a missing movement, a missing account fails the whole call. The first movement could be
// cancelled on its own, with its total and its deadline; the snapshot proves that all three are
// back after the second one fails.
TEST_F(MovementOperations, AnUnreadableAccountRollsTheWholeCancellationBack) {
    AddMovement("00000042", "00058", Key(3, 15), "Versamento", 100, 0, 1.0);
    AddMovement("00000043", "00077", Key(3, 16), "Orfano", 5, 0);
    AddCustomerDeadline("00000001", "00000042", Key(3, 15));
    const auto before = Snapshot();
    const Cancellation done = CancelMovements({"00000042", "00000043"});
    EXPECT_EQ(done.result, CancellationResult::Failed);
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.contains("Posizione:  8503"));
}

}  // namespace

// A movement's amount within the amounts' domain and its account's total within the totals':
// the edge is saved, one step beyond is refused with its reason and writes nothing.
TEST_F(MovementOperations, AmountsAndTotalsKeepToTheirDomains) {
    // Near the largest total, doubles lie about 0.002 apart, so a step of one cent is still a
    // distinct value and the cases can test both sides of the edge.
    const double amount = core::kLargestAmount, total = core::kLargestTotal;
    const QString badAmount = "Importo non valido.";
    const QString badTotal =
        "Il totale dei movimenti del conto supererebbe il limite di "
        "9.999.999.999.999,99: movimento non registrato.";
    const struct {
        const char* what;
        double totalBefore;
        double debit, credit;
        QString refusal;  // "" when saved
        double totalAfter;
    } cases[] = {
        {"the largest deposit", 0, amount, 0, "", amount},
        {"the largest withdrawal", 0, 0, amount, "", -amount},
        {"a negative deposit", 0, -amount, 0, "", -amount},
        {"a deposit one cent beyond", 0, amount + 0.01, 0, badAmount, 0},
        {"a withdrawal one cent beyond", 0, 0, -amount - 0.01, badAmount, 0},
        {"a deposit up to the largest total", total - amount, amount, 0, "", total},
        {"a deposit one cent past the largest total", total - amount + 0.01, amount, 0, badTotal,
         total - amount + 0.01},
        {"a withdrawal one cent past the smallest total", -total + amount - 0.01, 0, amount,
         badTotal, -total + amount - 0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The account is set up again under the same id with the case's own starting total, so no
        // case builds on the total left by the one before.
        AddAccount("00070", "Banca D", c.totalBefore);
        messages->shown.clear();
        // Taken after the account is set, so the comparison covers just what the registration
        // does.
        const auto before = Snapshot();
        const MovementSave saved = RegisterMovement({"00070", Date(3, 15), "x", c.debit, c.credit});
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(saved.result, MovementSaveResult::Saved);
            EXPECT_TRUE(messages->shown.empty());
        } else {
            EXPECT_EQ(saved.result, MovementSaveResult::Refused);
            EXPECT_EQ(Snapshot(), before);
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->shown[0].text, c.refusal);
        }
        EXPECT_EQ(Account("00070").movementsTotal, c.totalAfter);
    }
    // A transfer that would take the giving account past the smallest total writes neither side.
    AddAccount("00071", "Banca E", -total + 1);
    // The giving account stands 1 above the smallest total, and giving 2 would leave it 1 below.
    // The receiving account has room, but the transfer is refused as a whole.
    const auto before = Snapshot();
    EXPECT_EQ(RegisterTransfer({"00058", "00071", Date(4, 1), "Giroconto", 2}).result,
              MovementSaveResult::Refused);
    EXPECT_EQ(Snapshot(), before);
}

// The account's total read, summed and written back at every movement: from a stored total
// ten widest deposits and twenty cents short of the largest total, it equals the sum of its
// movements to the cent after each, and so stands exactly at the largest total, which is
// taken; one cent more is refused with nothing written. The situation shows the figure whole.
TEST_F(MovementOperations, TheTotalIsTheSumOfItsMovementsUpToTheLargestTotal) {
    using platform::Currency;
    const Currency widest = core::LargestValue(core::Domain::Amount);
    const Currency cent = Currency::FromCents(1);
    // Built back from the limit: ten widest amounts and twenty single cents, the thirty deposits
    // of the loop, bring it exactly to the largest total.
    Currency sum = core::LargestValue(core::Domain::Total) - widest.Times(10) - cent.Times(20);
    AddAccount("00070", "Banca D", sum.ToDouble());
    for (int i = 0; i < 30; ++i) {
        const Currency amount = i < 10 ? widest : cent;
        ASSERT_EQ(RegisterMovement({"00070", Date(3, 15), "x", amount.ToDouble(), 0}).result,
                  MovementSaveResult::Saved);
        sum += amount;
        // The stored double is turned back into Currency before comparing, so the check is exact
        // to the cent; doing it at each pass shows the first deposit at which a rounding error
        // appears.
        ASSERT_EQ(Currency::FromStored(Account("00070").movementsTotal), sum);
    }
    EXPECT_EQ(sum, core::LargestValue(core::Domain::Total));
    EXPECT_TRUE(messages->shown.empty());
    // The name fills 31 characters, 7 of its own and 24 spaces, and the balance is set to the
    // right in the next 23, of which this figure takes 20.
    EXPECT_TRUE(SituationLines().contains("Banca D" + QString(24, ' ') +
                                          QString("9.999.999.999.999,99").rightJustified(23)));

    const auto before = Snapshot();
    EXPECT_EQ(RegisterMovement({"00070", Date(3, 17), "c", cent.ToDouble(), 0}).result,
              MovementSaveResult::Refused);
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text,
              "Il totale dei movimenti del conto supererebbe il limite di "
              "9.999.999.999.999,99: movimento non registrato.");
}
