// What the saves write at the edges of their values' domains comes back from a backup: the
// restore answers done and every record is as it was.
#include "bank_cash/movement_operations.h"
#include "core/records/bank_records.h"
#include "core/session.h"
#include "core/store/archive_files.h"
#include "core/store/finds.h"
#include "core/value_domains.h"
#include "restore_fixture.h"
#include "support/fixtures/own_handle.h"
#include "vat_codes/vat_balances.h"

namespace maintenance::test {
namespace {

class RestoreRoundTripTest : public RestoreTest {
protected:
    static void AddAccount(const QString& id, const QString& description) {
        core::BankAccountRecord account;
        account.description = description;
        OwnHandle handle(core::YearArchiveName(QStringLiteral("cc")));
        ASSERT_EQ(handle.status(), 0);
        ASSERT_EQ(core::store::Store(id, account, handle), 0);
    }
    // Backs the data folder's company and year up, restores it and answers the archives'
    // files before and after.
    void RoundTrip(const char* what) {
        BackupRequest request;
        request.companyName = "ROSSI SRL";
        request.year = "2024";
        request.zipPath = backups.path() + "/giro.zip";
        ASSERT_EQ(RunBackup(request).result, BackupResult::Done) << what;
        const auto before = DataFiles();
        ASSERT_EQ(RestoreBackup({request.zipPath, QString(), true}).result, RestoreResult::Done)
            << what;
        EXPECT_EQ(DataFiles(), before) << what;
    }
};

TEST_F(RestoreRoundTripTest, SavesAtTheEdgesOfTheirDomainsRestore) {
    using bank_cash::RegisterMovement, bank_cash::RegisterTransfer, bank_cash::MovementSaveResult;
    core::store::CreateBankCashArchives();
    AddAccount("00001", "Banca A");
    AddAccount("00002", "Banca B");
    const double amount = core::kLargestAmount;
    // The widest withdrawal, and ten of the widest deposits: the total at ten times the amount.
    EXPECT_EQ(RegisterMovement({"00001", "29/02/2024", "Prelievo", 0, amount}).result,
              MovementSaveResult::Saved);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(RegisterMovement({"00002", "31/12/2024", "Versamento", amount, 0}).result,
                  MovementSaveResult::Saved);
    }
    EXPECT_EQ(RegisterMovement({"00002", "01/01/2024", "Centesimo", 0.01, 0}).result,
              MovementSaveResult::Saved);
    EXPECT_EQ(RegisterTransfer({"00001", "00002", "01/01/2024", "Giroconto", -amount}).result,
              MovementSaveResult::Saved);
    RoundTrip("movements");
    // The VAT balances at both edges, and the previous year's credit.
    const vat_codes::BalanceChangePositions at{0, 0, false};
    EXPECT_EQ(vat_codes::ChangeVatBalanceField(2, -amount, at), vat_codes::BalanceChange::Written);
    EXPECT_EQ(vat_codes::ChangeVatBalanceField(12, amount, at), vat_codes::BalanceChange::Written);
    EXPECT_EQ(vat_codes::ChangeVatBalanceField(13, -amount, at), vat_codes::BalanceChange::Written);
    RoundTrip("VAT balances");
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace maintenance::test
