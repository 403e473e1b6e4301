// What the saves write at the edges of their values' domains comes back from a backup: the
// restore answers done and every record is as it was.
#include <QLineEdit>

#include "bank_cash/movement_operations.h"
#include "core/records/bank_records.h"
#include "core/session.h"
#include "core/store/archive_files.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"
#include "core/windows/date_field.h"
#include "fixed_assets/windows/asset_registration_window.h"
#include "fixed_assets/windows/manual_plan_window.h"
#include "fixed_assets/windows/plan_grid.h"
#include "platform/number_edit.h"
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

// An asset registered at the widest cost and the widest negative amount already depreciated,
// and its plan entered by hand at the widest base the
// plan takes: what the windows save comes back from the backup. A plan whose quota would pass
// the largest total is refused at the save, with its reason, and nothing is written.
TEST_F(RestoreRoundTripTest, AssetsAndManualPlansTypedAtTheirEdgesRestore) {
    using namespace fixed_assets;
    {
        const core::store::OpenArchives open({core::store::Archive::Assets});  // makes "ba"
        ASSERT_TRUE(open.opened());
    }
    {
        REGBENE registration;
        registration.text1->setText("Bene al limite");
        registration.text2->setText("Impianti");
        registration.text4->setText("02/01/2024");
        registration.text6->setText("99999999999,99");
        registration.text6LostFocus();
        registration.text7->setText("-99999999999,99");
        registration.text7LostFocus();
        registration.text9->setText("100");
        registration.command1Click();
        registration.command2Click();
    }
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
    PIANOBENE manual;
    manual.text17->setText("Bene al limite");
    manual.LoadAssetForManualPlan();
    ASSERT_FALSE(manual.loadedAssetId().isEmpty());
    PlanGrid* grid = manual.TDBGrid1;
    const auto type = [grid](int row, int column, const char* text) {
        grid->SetCurrentCell(row, column);
        grid->CommitCell(row, column, QString::fromLatin1(text));
    };
    // Two percentages of 99,99 on the widest base: a quota past the largest total.
    type(0, kColumnBase, "9999999999999,99");
    type(0, kColumnOrdinaryPercent, "99,99");
    type(0, kColumnAdjustment, "99,99");
    const auto before = DataFiles();
    manual.SaveManualDepreciationPlan();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Piano non registrato: la riga 1 del piano ha in \"Quota ord.\" un valore oltre il "
              "limite di 9.999.999.999.999,99.");
    EXPECT_EQ(DataFiles(), before);
    messages.shown.clear();
    // The same base at a hundred percent in all: the quota at the largest total, saved.
    type(0, kColumnOrdinaryPercent, "50");
    type(0, kColumnAdjustment, "50");
    type(0, kColumnAnticipatedPercent, "0");
    manual.SaveManualDepreciationPlan();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(manual.loadedAssetId(), "");  // saved: the window is ready for the next
    RoundTrip("assets");
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace maintenance::test
