// The account card and the forecast budget's entry while another workstation stands stopped
// inside a save over an archive they read - the chart "pc", the purchases register "ia", the
// budget "bp": each is told in use, naming the archive held, and prints, loads or stores
// nothing - never a beep as for an account that is not there, nor zeros stored over a budget
// that could not be read; once the other workstation goes on, each does its work.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>

#include "account_reports/forecast_budget.h"
#include "account_reports/windows/account_card_print_window.h"
#include "account_reports/windows/forecast_budget_entry_window.h"
#include "core/session.h"
#include "platform/number_edit.h"
#include "reports_fixture.h"
#include "support/held_read.h"

namespace account_reports {
namespace {

class ReportsHeldArchives : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        ForecastBudget budget{.chartEntryId = "00070"};
        budget.monthlyAmounts[3] = 500;
        ASSERT_EQ(SaveForecastBudget(budget), BudgetSave::Saved);
    }

    // Whether the card of "Merci c/acquisti" was previewed.
    bool CardPrinted() {
        const int before = previews;
        STASCHE window;
        window.show();
        window.text1->setText("Merci c/acquisti");
        window.Check1->setChecked(true);
        window.PrintAccountCard();
        return previews == before + 1 && !pages.empty();
    }

    // Enters "Merci c/vendite" into the window: whether its budget was loaded.
    static bool EnterEntry(REGBP& window) {
        TabFrom(window.command1, window.Text5);
        window.Text5->setText("Merci c/vendite");
        TabFrom(window.Text5, window.text1[1]);
        return window.text1[3]->text() == "500,00";
    }
    static bool BudgetLoaded() {
        REGBP window;
        window.show();
        return EnterEntry(window);
    }

    const HeldReadBound bound_;
};

TEST_F(ReportsHeldArchives, TheCardAndTheBudgetAreToldInUseNamingTheArchive) {
    using core::store::Archive;
    const HeldRead cases[] = {
        Held("the card's account", Archive::Chart, [this] { return CardPrinted(); }),
        Held("the card's purchases", Archive::PurchaseVat, [this] { return CardPrinted(); }),
        Held("the budget's entry", Archive::Chart, [] { return BudgetLoaded(); }),
        Held("the budget's amounts", Archive::ForecastBudget, [] { return BudgetLoaded(); }),
    };
    for (const HeldRead& c : cases) ExpectToldInUseWhileHeld(c, *messages);
}

// The budget entered while another workstation held "bp" shows zeros that are no budget: once
// the other workstation has gone on, "&Registra" stores none of them over the 500,00 stored.
TEST_F(ReportsHeldArchives, ABudgetThatCouldNotBeReadIsNotOverwrittenByTheZerosShown) {
    REGBP window;
    window.show();
    {
        const core::store::OpenArchives open({core::store::Archive::ForecastBudget});
        isam::test::HeldBatch held({core::YearArchiveName("bp").toStdString()});
        ASSERT_TRUE(held.holding());
        EXPECT_FALSE(EnterEntry(window));
        EXPECT_TRUE(held.Release());
    }
    ASSERT_EQ(messages->shown.size(), 1u);
    messages->shown.clear();
    window.command1->click();
    EXPECT_TRUE(messages->shown.empty());
    const std::optional<ForecastBudget> stored = LoadForecastBudget("00070");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->monthlyAmounts[3], 500);
    // Entered again, it is read and saved as usual.
    EXPECT_TRUE(EnterEntry(window));
    window.text1[4]->setText("70");
    window.command1->click();
    EXPECT_EQ(LoadForecastBudget("00070")->monthlyAmounts[4], 70);
}

}  // namespace
}  // namespace account_reports
