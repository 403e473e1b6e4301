// The saves of the bank accounts: registration under "conto", change, deletion.
#include "bank_cash/account_operations.h"

#include "bank_cash/bank_accounts.h"
#include "bank_fixture.h"
#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/records/bank_records.h"
#include "core/session.h"
#include "core/store/record_locks.h"
#include "support/fixtures/own_handle.h"

namespace {

using namespace bank_cash;
using AccountOperations = BankTest;

// The ten values fill BankAccountData by position, so their order must follow its members.
// Telephone, fax and "Filiale 3" all differ, which lets a swapped field show up in the stored
// record.
BankAccountData Card(const QString& description) {
    return {description, "Via Roma 1", "Pisa",    "123456",    "03069",
            "14000",     "050 123",    "050 124", "Filiale 3", "<p>nota</p>"};
}

TEST_F(AccountOperations, RegistrationSkipsATakenCodeAndStoresTheCardWithCrossedFields) {
    // With the counter at 57 the next code would be 58. That one is taken by the account added
    // below, so the registration has to move on to 59.
    SetCounter("conto", 57);
    AddAccount("00058", "Banca esistente");
    const AccountSave saved = RegisterAccount(Card("  Banca Nuova  "));
    ASSERT_EQ(saved.result, AccountSaveResult::Saved);
    EXPECT_EQ(saved.id, "00059");
    // The counter ends on the code given out, 59, and not on 58, or the next registration would
    // meet a taken code again.
    EXPECT_EQ(CounterValue("conto"), 59);
    const core::BankAccountRecord account = Account("00059");
    EXPECT_EQ(account.description, "Banca Nuova");
    EXPECT_EQ(account.telephone, "050 123");
    EXPECT_EQ(account.fax, "050 124");          // text8, field 9
    EXPECT_EQ(account.extraLine, "Filiale 3");  // text9, field 8
    EXPECT_EQ(account.abiCode, "03069");
    EXPECT_EQ(account.notes, "<p>nota</p>");
    EXPECT_EQ(account.movementsTotal, 0);
    EXPECT_EQ(account.openingBalance, 0);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(AccountOperations, RegistrationRefusesAnotherAccountsDescriptionWritingNothing) {
    AddAccount("00058", "Banca Toscana");
    // Code 61 is free here, so the description alone can be the reason for the refusal.
    SetCounter("conto", 60);
    // The snapshot holds the "conto" counter as well, so a refusal that had already drawn a code
    // would make the comparison below fail.
    const auto before = Snapshot();
    for (const char* typed : {"Banca Toscana", " banca toscana ", "BANCA TOSCANA"}) {
        SCOPED_TRACE(typed);
        EXPECT_TRUE(AccountDescriptionTaken(typed));
        EXPECT_EQ(RegisterAccount(Card(typed)).result, AccountSaveResult::DescriptionTaken);
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(AccountOperations, RegistrationRefusesCodesPastTheLastAndWritesNothing) {
    SetCounter("conto", kLastBankAccountCode);
    const auto before = Snapshot();
    EXPECT_EQ(RegisterAccount(Card("Banca")).result, AccountSaveResult::CodesExhausted);
    EXPECT_EQ(Snapshot(), before);
    // The last free code is still given out.
    SetCounter("conto", kLastBankAccountCode - 1);
    // From 99997 the next code is 99998, the last for a bank account; 99999 belongs to the cash
    // account.
    EXPECT_EQ(RegisterAccount(Card("Banca")).id, "99998");
}

TEST_F(AccountOperations, RegistrationWaitsABoundedTimeForConto) {
    using namespace std::chrono_literals;
    core::SetLockWaitLimit(50ms);
    // A second handle on "pr", the archive that holds the "conto" record, stands in for another
    // workstation. It must keep the lock until the registration has given up.
    OwnHandle otherWorkstation(core::YearArchiveName("pr"));
    ASSERT_EQ(otherWorkstation.status(), 0);
    ASSERT_EQ(core::store::TryLock(otherWorkstation, "conto"), 0);
    const auto before = Snapshot();
    EXPECT_EQ(RegisterAccount(Card("Banca")).result, AccountSaveResult::ArchiveInUse);
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0], core::ArchiveInUseText(core::gYear + core::gCompanyCode + "pr"));
    otherWorkstation.Close(0);
    // The fixture's TearDown does not touch this limit, so the test itself must replace the 50 ms
    // before later tests run.
    core::SetLockWaitLimit(10000ms);
}

TEST_F(AccountOperations, ChangeKeepsCodeTotalsAndSpareFieldsAndAcceptsItsOwnName) {
    AddAccount("00058", "Banca Toscana", 70, 5);
    AddAccount("00059", "Banca Ligure");
    // The typed name equals the stored one but for case and outer blanks, so the check for taken
    // names has to leave out the account being changed.
    const AccountSave saved = ChangeAccount("00058", Card(" BANCA toscana "));
    ASSERT_EQ(saved.result, AccountSaveResult::Saved);
    const core::BankAccountRecord account = Account("00058");
    EXPECT_EQ(account.description, "BANCA toscana");
    EXPECT_EQ(account.city, "Pisa");
    // The card carries no totals, so 70 and 5 can come only from the record stored before the
    // change.
    EXPECT_EQ(account.movementsTotal, 70);
    EXPECT_EQ(account.openingBalance, 5);

    // Taken after the successful change, so that it is the base for the two refusals alone.
    const auto before = Snapshot();
    EXPECT_EQ(ChangeAccount("00058", Card("banca ligure")).result,
              AccountSaveResult::DescriptionTaken);
    EXPECT_EQ(ChangeAccount("00077", Card("Altra")).result, AccountSaveResult::AccountGone);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(AccountOperations, DeletionOnlyWithoutMovements) {
    AddAccount("00058", "Con movimenti");
    AddAccount("00059", "Senza movimenti");
    AddMovement("00000001", "00058", Key(1, 10), "Versamento", 0, 0);
    EXPECT_EQ(DeleteAccount("Con movimenti"), AccountDeletion::HasMovements);
    EXPECT_TRUE(HasAccount("00058"));
    EXPECT_EQ(DeleteAccount("senza movimenti"), AccountDeletion::Deleted);
    EXPECT_FALSE(HasAccount("00059"));
    EXPECT_EQ(DeleteAccount("Nessuno"), AccountDeletion::NotFound);
    // The cash account exists, as the check of "99999" below shows, yet deletion by its name
    // answers as for an unknown one.
    EXPECT_EQ(DeleteAccount("Cassa contante"), AccountDeletion::NotFound);
    EXPECT_TRUE(HasAccount("99999"));
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(AccountOperations, ListsAreInDescriptionOrderWithOrWithoutCash) {
    AddAccount("00058", "Zeta banca");
    AddAccount("00059", "Alfa banca");
    std::vector<QString> names;
    for (const BankAccountEntry& entry : ListBankAccounts(WithCash::Yes))
        names.push_back(entry.description + "=" + entry.id);
    // Alfa comes first although its code is the higher one, so the order is by description and not
    // by code.
    EXPECT_EQ(names, (std::vector<QString>{"Alfa banca=00059", "Cassa contante=99999",
                                           "Zeta banca=00058"}));
    EXPECT_EQ(ListBankAccounts(WithCash::No).size(), 2u);
}

}  // namespace
