// Every save of the bank and cash met by a failing write at each of its steps in turn: after
// each, the save is absent (nothing written, counters as before) and the failure was told.
#include "bank_cash/account_operations.h"
#include "bank_cash/movement_operations.h"
#include "bank_fixture.h"
#include "core/value_domains.h"
#include "platform/currency.h"
#include "support/fixtures/write_faults.h"

namespace {

using namespace bank_cash;

BankAccountData Named(const QString& description) {
    BankAccountData data;
    data.description = description;
    return data;
}

class SaveFaults : public BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        AddAccount("00058", "Banca A", 70);
        AddAccount("00059", "Banca B", 5);
        AddAccount("00060", "Banca C");
        SetCounter("mcc", 41);
        SetCounter("conto", 60);
        AddMovement("00000040", "00058", Key(3, 15), "Incasso", 100, 0, 1.0);
        AddMovement("00000041", "00059", Key(3, 16), "Prelievo", 0, 30);
        AddCustomerDeadline("00000001", "00000040", Key(3, 15));
        AddSupplierDeadline("00000002", "00000040", Key(3, 15));
    }

    // Fails each write of `save` in turn, at least `writes` of them: after each, the archives
    // and the counters are as before and the failure was told.
    template <class Save>
    void ExpectWholeOrAbsent(int writes, Save save) {
        FailEachWriteKeeping(
            writes, save, [this] { return Snapshot(); }, *messages, isam::kDiskError);
    }
};

TEST_F(SaveFaults, AccountRegistrationIsWholeOrAbsent) {
    ExpectWholeOrAbsent(
        3, [] { return RegisterAccount(Named("Nuova")).result == AccountSaveResult::Saved; });
    EXPECT_EQ(Account("00061").description, "Nuova");
}

TEST_F(SaveFaults, AccountChangeAndDeletionAreWholeOrAbsent) {
    ExpectWholeOrAbsent(2, [] {
        return ChangeAccount("00060", Named("Banca C nuova")).result == AccountSaveResult::Saved;
    });
    ExpectWholeOrAbsent(2,
                        [] { return DeleteAccount("Banca C nuova") == AccountDeletion::Deleted; });
    EXPECT_FALSE(HasAccount("00060"));
}

TEST_F(SaveFaults, MovementIsWholeOrAbsent) {
    ExpectWholeOrAbsent(4, [this] {
        return RegisterMovement({"00058", Date(4, 1), "Versamento", 10, 0}).result ==
               MovementSaveResult::Saved;
    });
    EXPECT_EQ(Movement("00000042").debit, 10);
    EXPECT_DOUBLE_EQ(Account("00058").movementsTotal, 80);
}

// The deposit that brings the total exactly to the largest total, read back from a total
// stored a cent short of it.
TEST_F(SaveFaults, ADepositToTheLargestTotalIsWholeOrAbsent) {
    const platform::Currency largest = core::LargestValue(core::Domain::Total);
    const platform::Currency cent = platform::Currency::FromCents(1);
    AddAccount("00061", "Banca D", (largest - cent).ToDouble());
    ExpectWholeOrAbsent(4, [this, cent] {
        return RegisterMovement({"00061", Date(4, 1), "Versamento", cent.ToDouble(), 0}).result ==
               MovementSaveResult::Saved;
    });
    EXPECT_EQ(platform::Currency::FromStored(Account("00061").movementsTotal), largest);
}

TEST_F(SaveFaults, TransferIsWholeOrAbsent) {
    ExpectWholeOrAbsent(7, [this] {
        return RegisterTransfer({"00058", "00059", Date(4, 1), "Giroconto", 10}).result ==
               MovementSaveResult::Saved;
    });
    EXPECT_DOUBLE_EQ(Account("00058").movementsTotal, 80);
    EXPECT_DOUBLE_EQ(Account("00059").movementsTotal, -5);
    EXPECT_EQ(CounterValue("mcc"), 43);
}

TEST_F(SaveFaults, CancellationIsWholeOrAbsent) {
    ExpectWholeOrAbsent(7, [] {
        return CancelMovements({"00000040", "00000041"}).result == CancellationResult::Done;
    });
    EXPECT_FALSE(HasMovement("00000040"));
    EXPECT_FALSE(HasMovement("00000041"));
    EXPECT_EQ(CustomerDeadline("00000001").paymentMovementId, "");
    EXPECT_EQ(SupplierDeadline("00000002").paymentMovementId, "");
    EXPECT_DOUBLE_EQ(Account("00058").movementsTotal, -30);
    EXPECT_DOUBLE_EQ(Account("00059").movementsTotal, 35);
    EXPECT_EQ(CounterValue("mcc"), 41);
}

}  // namespace
