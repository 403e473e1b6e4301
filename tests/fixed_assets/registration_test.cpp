// The asset registration REGBENE and its save RegisterFixedAsset.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "assets_fixture.h"
#include "core/dates.h"
#include "core/records/fixed_asset_record.h"
#include "core/value_domains.h"
#include "core/windows/date_field.h"
#include "fixed_assets/asset_saves.h"
#include "fixed_assets/depreciation_planning.h"
#include "fixed_assets/windows/asset_registration_window.h"
#include "fixed_assets/windows/plan_grid.h"
#include "grid_typing.h"
#include "isam/isam.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"
#include "support/fixtures/edge_typing.h"
#include "support/fixtures/write_faults.h"

namespace fixed_assets {
namespace {

using platform::Currency;

// Drives the window by setting its fields and calling the focus and click handlers directly, in
// the order a user would trigger them: amounts, rate, plan, save.
class RegistrationTest : public AssetsTest {
protected:
    // Types the car of the examples into the window and plans it.
    void FillCar(REGBENE& window, const QString& description = "  Autovettura X  ") {
        // The default description has blanks around it so that the tests can see them trimmed in
        // the record but kept in the window.
        window.text1->setText(description);
        window.text2->setText("Mezzi");
        window.text3->setText("B1");
        window.text4->setText("15/06/2024");
        window.text5->setText("FT 12/2024");
        window.text6->setValue(25000);
        // Leaving the amount fields computes text8, the amount to depreciate. Without these calls
        // the plan would start from a stale amount.
        window.text6LostFocus();
        window.text7->setValue(0);
        window.text7LostFocus();
        window.text9->setValue(20);
        // Fills the grid with the plan. command2Click saves what the grid holds and does not plan
        // by itself.
        window.command1Click();
    }
};

TEST_F(RegistrationTest, ACarTypedAndPlannedIsStoredUnderTheNextId) {
    // The counter holds the last id used, so 41 makes the next asset "00042", padded to five
    // digits.
    SetCounter("ba", 41);
    REGBENE window;
    EXPECT_TRUE(window.Check1->isChecked());
    FillCar(window);
    EXPECT_EQ(window.text8->value(), 25000);
    // Check1 halves the first year: 10%, four times 20%, and the remaining 10% in a sixth year.
    ASSERT_EQ(window.TDBGrid1->plan().size(), 6u);
    window.command2Click();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    ASSERT_EQ(AssetIds(), QStringList({"00042"}));
    EXPECT_EQ(CounterValue("ba"), 42);
    const core::FixedAssetRecord asset = Asset("00042");
    EXPECT_EQ(asset.assetDescription, "Autovettura X");
    EXPECT_EQ(asset.category, "Mezzi");
    EXPECT_EQ(asset.assetClass, "B1");
    EXPECT_EQ(asset.purchaseDate, "15/06/2024");
    EXPECT_EQ(asset.documentRef, "FT 12/2024");
    EXPECT_EQ(asset.cost, 25000);
    EXPECT_EQ(asset.alreadyDepreciated, 0);
    EXPECT_EQ(asset.amountToDepreciate, 25000);
    EXPECT_EQ(asset.depreciationRate, 20);
    EXPECT_EQ(asset.firstYearHalving, 1);
    EXPECT_EQ(asset.disposed, 0);
    EXPECT_EQ(asset.manualPlan, 0);
    // The index of the last row, not the number of rows: six rows are stored as 5.
    EXPECT_EQ(asset.planRowCount, 5);
    // 10% of 25.000 is 2.500 and 20% is 5.000; the six quotas add up to the whole cost.
    const double totals[] = {2500, 5000, 5000, 5000, 5000, 2500};
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(asset.planYear[i], 2024 + i);
        EXPECT_EQ(asset.planTotalQuota[i], totals[i]);
        EXPECT_EQ(asset.planBase[i], 25000);
        EXPECT_EQ(asset.planRegistered[i], 0);
    }
    // The record has a fixed number of rows, and those after the plan must be blank so that no old
    // figures are read as part of it.
    for (int i = 6; i < core::kPlanRows; ++i) {
        EXPECT_EQ(asset.PlanRow(i).planYear, 0);
        EXPECT_EQ(asset.planTotalQuota[i], 0);
        EXPECT_EQ(asset.planNote[i], "");
    }
    EXPECT_EQ(asset.reservedText28 + asset.reservedText29 + asset.reservedText30, "");
    EXPECT_EQ(asset.reservedAmount31 + asset.reservedAmount32 + asset.reservedAmount33, 0);

    // The window is empty for the next asset, its boxes as they were.
    EXPECT_EQ(window.text1->text(), "");
    // Empty, not a formatted zero.
    EXPECT_EQ(window.text6->text(), "");
    EXPECT_EQ(window.TDBGrid1->plan(), BlankPlan());
    EXPECT_TRUE(window.Check1->isChecked());
    // Registering again without planning finds nothing planned.
    window.text1->setText("Furgone");
    window.text6->setValue(1000);
    window.text6LostFocus();
    window.text9->setValue(20);
    // The save before emptied the grid and command1Click is not called again, so there is nothing
    // to store.
    window.command2Click();
    EXPECT_EQ(Shown(), QStringList({"Nessuna rata pianificata"}));
}

// With the counter at 41, "00042" is taken and the save jumps to 42 + 200 = 242. The counter
// follows to the id really used.
TEST_F(RegistrationTest, ATakenIdIsPassedBy200ThenByOne) {
    SetCounter("ba", 41);
    TestAsset other{"Altro bene", "Mezzi", "01/01/2024", 1000};
    AddAsset("00042", other);
    REGBENE window;
    FillCar(window);
    window.command2Click();
    EXPECT_TRUE(HasAsset("00242"));
    EXPECT_EQ(CounterValue("ba"), 242);

    // Set back so that both "00042" and "00242" are taken: after the single jump of 200 the search
    // goes on one at a time and stops at 243.
    SetCounter("ba", 41);
    REGBENE again;
    FillCar(again, "Autovettura Y");
    again.command2Click();
    EXPECT_EQ(Asset("00243").assetDescription, "Autovettura Y");
    EXPECT_EQ(CounterValue("ba"), 243);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(RegistrationTest, AFailedWriteLeavesNoAssetAndTheCounterAsItWas) {
    // Once with the id free, once with the id and the retry's taken (every write of the
    // retries too).
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "ids taken" : "id free");
        SetCounter("ba", 41);
        if (taken) {
            AddAsset("00042", {"Altro bene", "Mezzi", "01/01/2024", 1000});
            AddAsset("00242", {"Terzo bene", "Mezzi", "01/01/2024", 1000});
        }
        // Taken before the save, because in the second round the archive already holds the assets
        // that occupy the ids.
        const QStringList before = AssetIds();
        REGBENE window;
        FillCar(window);
        // The window is filled once, outside the repeated action, so each failed save must leave
        // its fields and plan intact for the next attempt. The first argument is larger when the
        // ids are taken because the retries write too.
        FailEachWrite(
            taken ? 10 : 4, [&] { window.command2Click(); },
            [&] {
                EXPECT_EQ(AssetIds(), before);
                EXPECT_EQ(CounterValue("ba"), 41);
                EXPECT_EQ(window.text1->text(), "  Autovettura X  ")
                    << "the window keeps the asset";
                EXPECT_EQ(window.TDBGrid1->plan().size(), 6u);
                // A fatal check inside a lambda leaves only the lambda; here it protects the call
                // to back() on an empty list.
                ASSERT_FALSE(messages->shown.empty());
                EXPECT_EQ(messages->shown.back().title, "Errore durante operazione sugli archivi");
            },
            isam::kDiskError);
        // Reached after a save that went through: the failed attempts used up no id, so the result
        // is the one an undisturbed save would give.
        EXPECT_EQ(CounterValue("ba"), taken ? 243 : 42);
        EXPECT_EQ(Asset(taken ? "00243" : "00042").assetDescription, "Autovettura X");
        EXPECT_EQ(window.text1->text(), "");
        // Without this the messages of the first round would satisfy the check for a message in
        // the second.
        messages->shown.clear();
    }
}

TEST_F(RegistrationTest, IdsPastTheLastAreRefused) {
    // The next id would be 100000, which no longer fits in five digits. The save is refused before
    // the counter or the archive is touched.
    SetCounter("ba", 99999);
    REGBENE window;
    FillCar(window);
    window.command2Click();
    EXPECT_EQ(Shown(), QStringList({"Codici dei beni ammortizzabili esauriti"}));
    EXPECT_TRUE(AssetIds().isEmpty());
    EXPECT_EQ(CounterValue("ba"), 99999);
    EXPECT_EQ(window.text1->text(), "  Autovettura X  ") << "the window keeps the asset";
}

TEST_F(RegistrationTest, TheChecksBeforeTheSave) {
    // Builds data that pass the checks: a cost of 1000 at 20% without halving, with a matching
    // plan. Each case then spoils one thing, so the refusal can be traced to it.
    const auto data = [] {
        AssetData d;
        d.description = "Tornio";
        d.cost = Currency::FromDouble(1000);
        d.amountToDepreciate = Currency::FromDouble(1000);
        d.rate = 20;
        d.date = "01/01/2024";
        d.plan = PlanDepreciation({d.cost, {}, d.amountToDepreciate, 20, false, d.date}).plan;
        return d;
    };
    // The "negative" and "zero" cases leave amountToDepreciate at 1000, so the check must work out
    // cost less already depreciated itself: 1000 - 1500 and 1000 - 1000. An empty text means a
    // refusal without a message.
    struct Case {
        const char* name;
        std::function<void(AssetData&)> change;
        AssetRefusal refusal;
        const char* text;
        const char* title;
    } cases[] = {
        {"planned", [](AssetData&) {}, AssetRefusal::None, "", ""},
        {"blanks only", [](AssetData& d) { d.description = "   "; }, AssetRefusal::EmptyDescription,
         "", ""},
        {"negative", [](AssetData& d) { d.alreadyDepreciated = Currency::FromDouble(1500); },
         AssetRefusal::NegativeAmount, "Importo da ammortizzare negativo", ""},
        {"zero", [](AssetData& d) { d.alreadyDepreciated = Currency::FromDouble(1000); },
         AssetRefusal::ZeroAmount, "Importo da ammortizzare uguale a zero", ""},
        {"nothing to depreciate", [](AssetData& d) { d.amountToDepreciate = {}; },
         AssetRefusal::ZeroAmountToDepreciate, "", ""},
        {"100% at 20", [](AssetData& d) { d.fullyDepreciated = true; },
         AssetRefusal::FullyDepreciatedRate,
         "E' stato selezionato già ammortizzato al 100%, ma la percentuale di ammortamento "
         "inserita "
         "non corrisponde",
         ""},
        {"100% halved",
         [](AssetData& d) {
             // With the rate at 100 the rate check passes. The halved first year then spreads the
             // amount over more than one row, which contradicts an asset already fully
             // depreciated.
             d.fullyDepreciated = true;
             d.rate = 100;
             d.plan = PlanDepreciation({d.cost, {}, d.amountToDepreciate, 100, true, d.date}).plan;
         },
         AssetRefusal::FullyDepreciatedRows,
         "E' stato selezionato già ammortizzato al 100%, ma c'è una incongruenza nei dati", ""},
        {"not planned", [](AssetData& d) { d.plan = BlankPlan(); }, AssetRefusal::NothingPlanned,
         "Nessuna rata pianificata", ""},
        {"changed after planning",
         [](AssetData& d) { d.amountToDepreciate = Currency::FromDouble(900); },
         AssetRefusal::TotalDiffers,
         "Il totale delle quote annuali non è uguale all'importo da ammortizzare", "Attenzione"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that no change carries over to the next.
        AssetData d = data();
        c.change(d);
        EXPECT_EQ(CheckAssetRegistration(d), c.refusal);
        EXPECT_EQ(AssetRefusalText(c.refusal), QString::fromUtf8(c.text));
        EXPECT_EQ(AssetRefusalTitle(c.refusal), QString::fromUtf8(c.title));
    }
}

// The amounts take the widest amount of either sign and the rate takes 100; the next key is
// refused with the refusal sound. A cost typed at the widest is planned and stored.
TEST_F(RegistrationTest, TheFieldsTakeTheirEdgeAndRefuseTheNextKey) {
    REGBENE window;
    // The pair holds the edges for the positive and the negative sign, each with the text that
    // fits and the one that goes too far.
    const auto [positive, negative] = testsupport::kAmountEdges;
    const struct {
        platform::NumberEdit* field;
        testsupport::TypedEdge typed;
    } cases[] = {{window.text6, positive},
                 {window.text6, negative},
                 {window.text7, positive},
                 {window.text7, negative},
                 {window.text9, {"100", "100,01"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        testsupport::ExpectTypedUpToTheEdge(c.field, c.typed, beeps);
    }
    SetCounter("ba", 41);
    // Also overwrites what the edge cases left in the amount and rate fields.
    FillCar(window);
    // Emptied first, as the keys would otherwise be added to the 25000 set by FillCar.
    window.text6->clear();
    QTest::keyClicks(window.text6, positive.edge);
    // Brings text8 up to the typed cost; the plan made next starts from that amount.
    window.text6LostFocus();
    window.command1Click();
    window.command2Click();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
    EXPECT_EQ(Asset("00042").cost, core::kLargestAmount);
    EXPECT_EQ(Asset("00042").amountToDepreciate, core::kLargestAmount);
}

// The save keeps the cost to the amounts' domain and the rate to a percentage: the edge is
// stored, one step beyond is refused with its reason and writes nothing.
TEST_F(RegistrationTest, TheSaveKeepsTheCostAndTheRateToTheirDomains) {
    const double widest = core::kLargestAmount;
    const struct {
        const char* name;
        double cost, rate;
        bool saved;
    } cases[] = {
        {"the widest cost", widest, 20, true},
        {"a cost one cent beyond", widest + 0.01, 20, false},
        {"the rate 100", 1000, 100, true},
        {"a rate beyond 100", 1000, 100.01, false},
        {"a rate below 0", 1000, -0.01, false},
    };
    SetCounter("ba", 41);
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetData d;
        // The case name serves as description and so differs each time, which keeps the check for
        // duplicate descriptions out of the way.
        d.description = QString::fromLatin1(c.name);
        d.date = "01/01/2024";
        d.cost = d.amountToDepreciate = Currency::FromDouble(c.cost);
        d.rate = c.rate;
        // Planned from the same cost and rate, so the plan agrees with the data and a refusal can
        // only come from the domains.
        d.plan = PlanDepreciation({d.cost, {}, d.cost, c.rate, false, d.date}).plan;
        messages->shown.clear();
        const QStringList before = AssetIds();
        QString id;
        EXPECT_EQ(RegisterFixedAsset(d, &id), c.saved ? SaveResult::Saved : SaveResult::Failed);
        if (c.saved) {
            EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
            EXPECT_EQ(Asset(id).cost, c.cost);
            EXPECT_EQ(Asset(id).depreciationRate, c.rate);
            ++stored;
        } else {
            EXPECT_EQ(Shown(), QStringList{core::kBeyondDomainText});
            EXPECT_EQ(AssetIds(), before);
        }
        // Refused saves use up no id: the counter goes 42, 42, 43, 43, 43 over the five cases.
        EXPECT_EQ(CounterValue("ba"), 41 + stored);
    }
}

TEST_F(RegistrationTest, FullyDepreciatedAtOneHundredStoresRowZeroRegistered) {
    REGBENE window;
    // The halving is on by default and would split the 100% over two years, a plan the save
    // refuses for an asset marked fully depreciated.
    window.Check1->setChecked(false);
    window.Check20->setChecked(true);
    window.text1->setText("Software");
    window.text4->setText("10/01/2024");
    window.text6->setValue(600);
    window.text6LostFocus();
    window.text9->setValue(100);
    window.command1Click();
    window.command2Click();
    // The counter is not set in this test, so the id is read from the archive.
    const QStringList ids = AssetIds();
    ASSERT_EQ(ids.size(), 1);
    const core::FixedAssetRecord asset = Asset(ids[0]);
    EXPECT_EQ(asset.planRowCount, 0);
    // For a fully depreciated asset the save itself marks the row as registered; no yearly run is
    // needed.
    EXPECT_EQ(asset.planRegistered[0], 1);
    EXPECT_EQ(asset.planTotalQuota[0], 600);
}

TEST_F(RegistrationTest, ADescriptionTakenMeanwhileIsRefusedAtTheSave) {
    REGBENE window;
    // The leading blank and the lower case must not hide the duplicate of "Autovettura X".
    FillCar(window, " autovettura x");
    // Added after the window was filled, as when another user registers the same asset in the
    // meantime; only the check made by the save can find it.
    AddAsset("00007", {"Autovettura X", "Mezzi", "15/06/2024", 25000, 20, true});
    const int counter = CounterValue("ba");
    window.command2Click();
    EXPECT_EQ(Shown(), QStringList({"Bene ammortizzabile già presente"}));
    EXPECT_EQ(AssetIds(), QStringList({"00007"}));
    EXPECT_EQ(CounterValue("ba"), counter);
    EXPECT_EQ(window.TDBGrid1->plan().size(), 6u);

    // Leaving the description field tells it at once.
    messages->shown.clear();
    // Called directly; it finds the same duplicate from the text still in the field.
    window.CheckAssetDescriptionUnique();
    EXPECT_EQ(Shown(), QStringList({"Bene ammortizzabile già presente"}));
}

TEST_F(RegistrationTest, TheFieldsRules) {
    REGBENE window;
    // The year mask goes into an empty date only; left untouched it becomes today.
    window.text4GotFocus();
    EXPECT_EQ(window.text4->text(), core::gYearDateMask);
    window.text4LostFocus();
    EXPECT_EQ(window.text4->text(), core::gToday);
    window.text4->setText("15/06/2024");
    window.text4GotFocus();
    EXPECT_EQ(window.text4->text(), "15/06/2024");

    // An amount already depreciated below 0 counts 0.
    window.text6->setValue(1000);
    window.text7->setValue(-200);
    // The negative amount is replaced by 0 in the field itself, so text8 becomes 1000 and not 1000
    // + 200.
    window.text7LostFocus();
    EXPECT_EQ(window.text7->value(), 0);
    EXPECT_EQ(window.text8->value(), 1000);

    // A null text means no message is expected. 1.99 and 2 stand on the two sides of the lower
    // limit, and 100 is still accepted.
    struct Rate {
        double value;
        const char* text;
    } rates[] = {{0, "La percentuale non può essere minore del 2%"},
                 {1.99, "La percentuale non può essere minore del 2%"},
                 {2, nullptr},
                 {100, nullptr}};
    for (const Rate& rate : rates) {
        messages->shown.clear();
        window.text9->setValue(rate.value);
        window.text9LostFocus();
        EXPECT_EQ(Shown(), rate.text ? QStringList({QString::fromUtf8(rate.text)}) : QStringList())
            << rate.value;
    }
}

TEST_F(RegistrationTest, PlanningWithAZeroRateAndABadDateOnlyBeeps) {
    REGBENE window;
    window.text1->setText("Tornio");
    // A date that does not exist, left in place for both attempts. The first only beeps about the
    // zero rate, which shows that the rate is checked before the date.
    window.text4->setText("31/02/2024");
    window.text6->setValue(1000);
    window.text6LostFocus();
    window.text9->setValue(0);
    beeps = 0;
    window.command1Click();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(Shown().isEmpty());
    window.text9->setValue(20);
    window.command1Click();
    EXPECT_EQ(Shown(), QStringList({"La data inserita non è valida"}));
    // Neither attempt may leave rows in the grid.
    EXPECT_EQ(window.TDBGrid1->plan(), BlankPlan());
}

TEST_F(RegistrationTest, EditsInTheGridRebalanceThePlan) {
    REGBENE window;
    FillCar(window);
    PlanGrid* grid = window.TDBGrid1;
    // TypeIntoCell tells whether the cell opened an editor, so the check fails if the column is
    // locked.
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnAdjustment, "-10"));
    std::vector<double> percents;
    for (const PlanLine& line : grid->plan()) percents.push_back(line.Value(kColumnTotalPercent));
    // The plan was 10, 20, 20, 20, 20, 10. Row 1 falls from 20 to 10 and the missing 10 goes to
    // the last row, so the total stays 100.
    EXPECT_EQ(percents, (std::vector<double>{10, 10, 20, 20, 20, 20}));
    EXPECT_TRUE(Shown().isEmpty());
    // Locked columns open no editor.
    EXPECT_FALSE(TypeIntoCell(grid, 1, kColumnBase, "5"));
    // The filter swallows what a cell does not take.
    beeps = 0;
    ASSERT_TRUE(TypeIntoCell(grid, 2, kColumnAnticipatedPercent, "1.5"));
    EXPECT_EQ(beeps, 1);
    // The point is refused with a beep and the digits remain, so "1.5" is read as 15.
    EXPECT_EQ(grid->plan()[2].Value(kColumnAnticipatedPercent), 15);
    // Takes the 15 away again before the next step.
    ASSERT_TRUE(TypeIntoCell(grid, 2, kColumnAnticipatedPercent, "0"));

    // "% Ant." 10 on the last row passes the amount to depreciate: a warning, then the save
    // refuses the plan.
    ASSERT_TRUE(TypeIntoCell(grid, 5, kColumnAnticipatedPercent, "10"));
    EXPECT_EQ(
        Shown(),
        QStringList({"Il totale delle quote annuali è maggiore all'importo da ammortizzare"}));
    EXPECT_EQ(messages->shown.back().title, "Attenzione");
    // The warning does not undo the edit: the plan stays too high in the grid, and it is the save
    // that stops it.
    window.command2Click();
    EXPECT_EQ(Shown().last(),
              "Il totale delle quote annuali non è uguale all'importo da ammortizzare");
    EXPECT_TRUE(AssetIds().isEmpty());
}

TEST_F(RegistrationTest, AnEditNeedingMoreThanSixtyOneRowsIsRefused) {
    REGBENE window;
    FillCar(window);
    window.Check1->setChecked(false);
    window.text9->setValue(2);
    // FillCar planned at 20% with halving, so the plan has to be made again for the new rate: 100
    // / 2 gives 50 equal rows.
    window.command1Click();
    PlanGrid* grid = window.TDBGrid1;
    ASSERT_EQ(grid->plan().size(), 50u);
    // Each edit brings one year from 2% to 0, and the missing 2% needs a further year at the end:
    // eleven edits take the plan from 50 to 61 rows.
    for (int row = 0; row <= 10; ++row)
        ASSERT_TRUE(TypeIntoCell(grid, row, kColumnAdjustment, "-2"));
    ASSERT_EQ(grid->plan().size(), 61u);
    const Plan before = grid->plan();
    beeps = 0;
    // The twelfth edit would need a row 62. The editor opens and accepts the text, but the change
    // is refused as a whole.
    ASSERT_TRUE(TypeIntoCell(grid, 11, kColumnAdjustment, "-2"));
    EXPECT_EQ(Shown(), QStringList({"Il piano di ammortamento non può superare 61 anni"}));
    EXPECT_EQ(messages->shown.back().title, "Attenzione");
    EXPECT_GE(beeps, 1);
    // The whole plan is compared, so the edited cell too must be back at its former value.
    EXPECT_EQ(grid->plan(), before);
}

}  // namespace
}  // namespace fixed_assets
