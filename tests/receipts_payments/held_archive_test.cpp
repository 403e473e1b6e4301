// The receipts and amounts saves while another workstation is stopped inside its own save over
// the archive they read (isam::test::HeldBatch): told that archive in use, by name, nothing
// written and what was typed kept - never an account or a VAT code refused, nor a rate stored
// as " 0" - and once the other workstation lets go the same save is made.
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "core/archive_status.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/windows/date_field.h"
#include "isam/held_batch.h"
#include "platform/number_edit.h"
#include "receipts_fixture.h"
#include "receipts_payments/windows/outside_vat_window.h"
#include "receipts_payments/windows/receipts_window.h"

namespace {

using namespace receipts_payments;

class HeldArchiveTest : public ReceiptsTest {
protected:
    void SetUp() override {
        ReceiptsTest::SetUp();
        SetCounter("iv", 41);
        SetCounter("dati", 10);
    }
};

// The receipts' account ("pc") and code ("civa"), the amount's account ("pc").
TEST_F(HeldArchiveTest, ASaveBesideAnotherWorkstationsSaveIsToldInUseNamingTheArchive) {
    mcco receipts;
    mcyy amount;
    amount.text1->setText(Date(3, 15));
    amount.text20->setText("Bollo");
    amount.Text5->setText("Cassa");
    amount.Text6->setText("2,00");
    const QString chart = core::gYear + core::gCompanyCode + "pc";
    const auto receiptsLines = [&] { return Records<core::ReceiptsVatRowRecord>("ic").size(); };
    const auto amountLines = [&] { return Records<core::PurchaseVatRowRecord>("ia").size(); };
    const struct {
        const char* what;
        QString archive;  // its file name, as the message names it
        QPushButton* save;
        std::vector<QLineEdit*> typed;
        std::function<std::size_t()> lines;
    } cases[] = {
        {"the receipts' account",
         chart,
         receipts.command1,
         {receipts.controp[0], receipts.imponibile[0], receipts.codiva[0]},
         receiptsLines},
        {"the receipts' VAT code",
         "civa",
         receipts.command1,
         {receipts.controp[0], receipts.imponibile[0], receipts.codiva[0]},
         receiptsLines},
        {"the amount's account",
         chart,
         amount.command1,
         {amount.Text5, amount.text20},
         amountLines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.save == receipts.command1) {  // the day saved before is typed again
            receipts.text1->setText(Date(3, 15));
            receipts.controp[0]->setText("Cassa");
            receipts.imponibile[0]->setText("100,00");
            receipts.codiva[0]->setText("22");
            receipts.importoiva[0]->setText("22,00");
        }
        beeps = 0;
        QStringList typed;
        for (const QLineEdit* field : c.typed) typed << field->text();
        const std::size_t lines = c.lines();
        const std::map<QString, QString> before = Snapshot();
        isam::test::HeldBatch held({(core::gDataDir + c.archive).toStdString()});
        ASSERT_TRUE(held.holding());
        c.save->click();
        EXPECT_EQ(messages->texts(), std::vector<QString>{core::ArchiveInUseText(c.archive)});
        EXPECT_EQ(beeps, 1) << "the message's own, no refusal's";
        QStringList kept;
        for (const QLineEdit* field : c.typed) kept << field->text();
        EXPECT_EQ(kept, typed);
        ASSERT_TRUE(held.Release());
        EXPECT_EQ(Snapshot(), before) << "nothing written";
        messages->shown.clear();
        c.save->click();
        EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
        EXPECT_EQ(c.lines(), lines + 1);
    }
}

}  // namespace
