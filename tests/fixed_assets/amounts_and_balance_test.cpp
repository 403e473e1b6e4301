// What the asset windows show in their amount fields, and a plan re-balanced by hand meeting
// the registration's check of its total: the rows the user sees add up to the amount, so the
// plan is registered.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <random>

#include "assets_fixture.h"
#include "core/windows/date_field.h"
#include "fixed_assets/asset_data.h"
#include "fixed_assets/depreciation_planning.h"
#include "fixed_assets/depreciation_rebalancing.h"
#include "fixed_assets/windows/asset_change_window.h"
#include "fixed_assets/windows/asset_registration_window.h"
#include "fixed_assets/windows/plan_grid.h"
#include "grid_typing.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"

namespace fixed_assets {
namespace {

using platform::Currency;

// Types into the field as the user does and leaves it with Tab.
void TypeAndLeave(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

using AmountFieldsTest = AssetsTest;

TEST_F(AmountFieldsTest, TheChangeWindowShowsTheLoadedAmountsWithTheirCents) {
    AddAsset("00042", {"Scaffale", "Arredi", "15/06/2024", 1234.56, 20});
    VARBENE window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.text17->setFocus();
    QTest::keyClicks(window.text17, "Scaffale");
    window.LoadFixedAsset();
    EXPECT_EQ(window.text6->text(), "1.234,56");
    EXPECT_EQ(window.text7->text(), "0,00");
    EXPECT_EQ(window.text8->text(), "1.234,56");
    EXPECT_EQ(window.text9->text(), "20,00");
    TypeAndLeave(window.text7, "34.5");
    EXPECT_EQ(window.text7->text(), "34,50");
    EXPECT_EQ(window.text8->text(), "1.200,06");
}

TEST_F(AmountFieldsTest, APlanRebalancedByHandWhoseRowsAddUpIsRegistered) {
    REGBENE window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.text1->setText("Scaffale");
    window.text4->setText("15/06/2024");
    TypeAndLeave(window.text6, "1234,56");
    TypeAndLeave(window.text7, "0");
    TypeAndLeave(window.text9, "33,33");
    EXPECT_EQ(window.text8->text(), "1.234,56");
    EXPECT_EQ(window.text9->text(), "33,33");
    QTest::mouseClick(window.Check1, Qt::LeftButton);
    ASSERT_FALSE(window.Check1->isChecked());
    QTest::mouseClick(window.command1, Qt::LeftButton);
    ASSERT_EQ(window.TDBGrid1->plan().size(), 3u);
    ASSERT_TRUE(TypeIntoCell(window.TDBGrid1, 0, kColumnAnticipatedPercent, "3,33"));
    const Plan plan = window.TDBGrid1->plan();
    PlanGridModel* model = window.TDBGrid1->model();
    QStringList totals;
    for (int row = 0; row < static_cast<int>(plan.size()); ++row)
        totals << model->data(model->index(row, kColumnTotalQuota), Qt::DisplayRole).toString().trimmed();
    EXPECT_EQ(totals, QStringList({"452,59", "411,48", "370,49"}));
    QTest::mouseClick(window.command2, Qt::LeftButton);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
    ASSERT_EQ(AssetIds().size(), 1);
    const core::FixedAssetRecord asset = Asset(AssetIds().front());
    EXPECT_EQ(asset.planRowCount, 2);
    EXPECT_DOUBLE_EQ(asset.planTotalQuota[0], 1234.56 * 33.33 / 100 + 1234.56 * 3.33 / 100)
        << "the quotas are kept unrounded";
}

// Plans whose totals miss the amount by a fraction of a cent, edited as the user would.
TEST(PlanBalance, RowsAddingUpAtTheCentPassAndAWarningNeedsAWholeCent) {
    struct Edit {
        int row;
        int column;
        double value;
    };
    const struct Case {
        const char* name;
        double amount;
        double rate;
        bool halving;
        std::vector<Edit> edits;
        bool registered;
        bool warned;  // at the last edit
    } cases[] = {
        // 452.589696 + 411.478848 + 370.491456: four decimals sum to 1234.5600.
        {"the issue's plan", 1234.56, 33.33, false, {{0, kColumnAnticipatedPercent, 3.33}},
         true, false},
        // 0.3333 three times and a closing 0.0001 row: shown 0.99, four decimals 1.0000.
        {"four decimals add up", 1, 33.33, false, {{0, kColumnAdjustment, 0}}, true, false},
        // The closing row takes 0.6 % anticipated: shown 0.33 + 0.33 + 0.33 + 0.01, while the
        // four decimals give 1.0060.
        {"the shown rows add up", 1, 33.33, false,
         {{0, kColumnAdjustment, 0}, {3, kColumnAnticipatedPercent, 0.6}}, true, false},
        // 20 % anticipated on the last row of a thousand: 1200 in all.
        {"a whole cent above", 1000, 20, false, {{4, kColumnAnticipatedPercent, 20}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Currency amount = Currency::FromDouble(c.amount);
        AssetData data;
        data.description = "Bene";
        data.cost = amount;
        data.amountToDepreciate = amount;
        data.rate = c.rate;
        data.date = "15/06/2024";
        data.plan = PlanDepreciation({amount, {}, amount, c.rate, c.halving, data.date}).plan;
        RebalanceResult result;
        for (const Edit& edit : c.edits) {
            data.plan[edit.row].Set(edit.column, edit.value);
            result = RebalanceDepreciationPlan(data.plan, edit.row, edit.column, c.rate, amount);
            ASSERT_EQ(result.outcome, RebalanceOutcome::Rebalanced);
            data.plan = result.plan;
        }
        EXPECT_EQ(result.totalAboveAmount, c.warned);
        EXPECT_EQ(CheckAssetRegistration(data),
                  c.registered ? AssetRefusal::None : AssetRefusal::TotalDiffers);
    }
}

// Random plans edited by hand as the grid's key filter lets the user: whenever the totals the
// grid shows add up to the amount, and whenever the four-decimal totals do, the registration
// takes the plan.
TEST(PlanBalance, APlanWhoseShownRowsAddUpIsNeverRefused) {
    std::mt19937 random(36);
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // A cell's text as typed: at most five characters, the minus sign and the comma included.
    const auto typedValue = [&](bool negative) -> std::optional<double> {
        const int hundredths = between(0, 9999);
        const double value = (negative ? -hundredths : hundredths) / 100.0;
        const QString text = QString::number(value, 'f', hundredths % 100 == 0 ? 0 : 2);
        if (text.size() > 5) return std::nullopt;
        return value;
    };
    int checked = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const Currency amount = Currency::FromCents(between(100, 99999999));
        const double rate = between(200, 10000) / 100.0;
        AssetData data;
        data.description = "Bene";
        data.cost = amount;
        data.amountToDepreciate = amount;
        data.rate = rate;
        data.date = "15/06/2024";
        const PlanOutcome planned = PlanDepreciation(
            {amount, {}, amount, rate, between(0, 1) == 1, data.date});
        ASSERT_EQ(planned.refusal, PlanRefusal::None);
        Plan plan = planned.plan;
        const int edits = between(1, 3);
        bool rebalanced = true;
        for (int e = 0; e < edits && rebalanced; ++e) {
            const int row = between(0, static_cast<int>(plan.size()) - 1);
            const int column = between(0, 1) == 0 ? kColumnAdjustment : kColumnAnticipatedPercent;
            const std::optional<double> value = typedValue(column == kColumnAdjustment && between(0, 1));
            if (!value) continue;
            plan[row].Set(column, *value);
            const RebalanceResult result = RebalanceDepreciationPlan(plan, row, column, rate, amount);
            rebalanced = result.outcome == RebalanceOutcome::Rebalanced;
            if (rebalanced) plan = result.plan;
        }
        if (!rebalanced) continue;
        data.plan = plan;
        Currency shown;
        for (const PlanLine& line : plan)
            shown += Currency::FromDoubleAsShown(line.Value(kColumnTotalQuota));
        if (shown != amount && PlanTotal(plan) != amount) continue;
        ++checked;
        ASSERT_EQ(CheckAssetRegistration(data), AssetRefusal::None)
            << "amount " << amount.ToDouble() << " rate " << rate << " rows " << plan.size()
            << " shown " << shown.ToDouble() << " total " << PlanTotal(plan).ToDouble();
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace fixed_assets
