// The chart's windows while another workstation is stopped inside its own save over the chart
// "pc" (isam::test::HeldBatch): a party's registration and a picker's list are told the chart
// in use, by name - never a description taken for free or taken, nor a shorter list - nothing
// is written and what was typed stays; once the other workstation lets go, they work.
#include <QDialog>
#include <QLineEdit>

#include "accounts/windows/chart_entry_view_window.h"
#include "accounts/windows/party_registration_window.h"
#include "accounts_fixture.h"
#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/session.h"
#include "isam/held_batch.h"

namespace {

class HeldChartTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        core::SetLockWaitLimit(std::chrono::milliseconds(50));
        AddEntry("00051", "Spese varie", "m", "00051", "c");
        AddEntry("00052", "Spese postali", "cc", "00051", "c");
    }
    void TearDown() override {
        core::SetLockWaitLimit(std::chrono::milliseconds(10000));
        AccountsTest::TearDown();
    }

    QString Chart() const { return core::gYear + core::gCompanyCode + "pc"; }
    std::unique_ptr<isam::test::HeldBatch> Hold() const {
        return std::make_unique<isam::test::HeldBatch>(
            std::vector<std::string>{(core::gDataDir + Chart()).toStdString()});
    }
};

// The description checked free before the save: the chart named in use, not "Già registrato",
// no entry and no id drawn; the chart let go, the customer is registered.
TEST_F(HeldChartTest, APartyRegisteredBesideASaveHoldingTheChartIsToldItInUse) {
    accounts::RCLIENTE window;
    window.text1->setText("Rossi Mario");
    const int ids = CounterValue("conto");
    {
        const auto held = Hold();
        ASSERT_TRUE(held->holding());
        window.text1LostFocus();
        window.command1Click();
        EXPECT_EQ(messages->texts(), std::vector<QString>(2, core::ArchiveInUseText(Chart())));
        EXPECT_EQ(beeps, 2) << "the messages' own, no refusal's";
        EXPECT_EQ(window.text1->text(), "Rossi Mario");
        ASSERT_TRUE(held->Release());
    }
    EXPECT_EQ(IdOf("Rossi Mario"), "");
    EXPECT_EQ(CounterValue("conto"), ids);
    messages->shown.clear();
    window.command1Click();
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
    EXPECT_NE(IdOf("Rossi Mario"), "");
}

// F5 in a lookup field: a list that could not be read shows no picker, the field keeps what was
// typed; let go, the picker lists from it.
TEST_F(HeldChartTest, APickerWhoseListCannotBeReadIsToldAndKeepsTheTypedText) {
    accounts::vispc window;
    window.text7->setText("Spese");
    int pickers = 0;
    messages->otherDialogs = [&](QDialog& dialog) {
        ++pickers;
        dialog.reject();
    };
    const auto held = Hold();
    ASSERT_TRUE(held->holding());
    Press(window.text7, Qt::Key_F5);
    EXPECT_EQ(messages->texts(), std::vector<QString>{core::ArchiveInUseText(Chart())});
    EXPECT_EQ(pickers, 0);
    EXPECT_EQ(window.text7->text(), "Spese");
    ASSERT_TRUE(held->Release());
    Press(window.text7, Qt::Key_F5);
    EXPECT_EQ(pickers, 1);
}

}  // namespace
