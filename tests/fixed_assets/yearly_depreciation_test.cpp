// The yearly depreciation AMMBENE and its cancellation ANNAMM: the selection, the list, the
// one batch that marks or clears.
#include "fixed_assets/yearly_depreciation.h"

#include <QLineEdit>
#include <QListWidget>

#include "core/records/fixed_asset_record.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/date_field.h"
#include "core/windows/message_window.h"
#include "fixed_assets/windows/yearly_depreciation_window.h"
#include "isam/isam.h"
#include "isam/sync_count.h"
#include "many_assets_fixture.h"
#include "platform/number_edit.h"
#include "support/fixtures/write_faults.h"

namespace fixed_assets {
namespace {

// Takes the rows top to bottom, so comparing the result with an expected list checks their order
// and number as well as their text.
QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// A list row is a description padded to 31 columns and an amount set to the right in 22: "PC" gets
// 29 spaces after it and "150,00" gets 16 before it. Neither call cuts a longer text, so a
// description over 31 characters would push the amount out of its column.
QString ListLine(const QString& description, const QString& amount) {
    return description.leftJustified(31) + amount.rightJustified(22);
}

class YearlyDepreciationTest : public ManyAssetsTest {};

// One record set goes through the whole cycle: list, run, an empty second run, a cancellation
// broken off, and one carried through. Each part starts from the flags the part before it left, so
// the order matters.
TEST_F(YearlyDepreciationTest, ARunMarksTheYearOnceAndItsCancellationClearsIt) {
    const QStringList year2024 = {ListLine("Autovettura X", "2.500,00"),
                                  ListLine("Furgone", "2.000,00"), ListLine("PC", "150,00")};
    {
        AMMBENE window;
        window.show();
        window.text1->setText("2024");
        window.command3Click();
        EXPECT_EQ(Items(window.List1), year2024);
        window.command2Click();
        EXPECT_EQ(Shown(), QStringList({"Viene effettuato l'ammortamento dei beni per l'anno "
                                        "indicato. Confermare l'operazione?"}));
        EXPECT_FALSE(window.isVisible()) << "closed after the commit";
    }
    EXPECT_EQ(Flags(kCar), std::vector<int>({1, 0, 0, 0, 0, 0}));
    // Slot 0 is 2023, registered before the run, and slot 1 is the 2024 just marked. The car and
    // the PC have 2024 in slot 0, so the flag follows the plan's year and not a fixed position.
    EXPECT_EQ(Flags(kVan), std::vector<int>({1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Flags(kPc), std::vector<int>({1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Flags(kLathe), std::vector<int>({0, 0, 0, 0, 0, 0})) << "disposed: skipped";

    // Run again: nothing left to mark, nothing listed.
    const auto marked = AllFlags();
    // A run with nothing left to mark still answers Done; that alone is no sign that a flag
    // changed, so the flags are compared too.
    EXPECT_EQ(ApplyYearlyDepreciation({2024, {}, {}}, DepreciationAction::Register), MarkResult::Done);
    EXPECT_EQ(AllFlags(), marked);
    EXPECT_TRUE(DepreciationListLines({2024, {}, {}}, DepreciationAction::Register).isEmpty());

    ANNAMM cancel;
    cancel.show();
    cancel.text1->setText("2024");
    cancel.command3Click();
    // Each action lists what it can still change: the rows that registering no longer shows are
    // the ones the cancellation now offers.
    EXPECT_EQ(Items(cancel.List1), year2024);
    // Messages pile up from one click to the next, so they are cleared for the count below to
    // cover this click alone.
    messages->shown.clear();
    messages->answers = {core::kAnswerYes, core::kAnswerNo};
    cancel.command2Click();
    EXPECT_EQ(Shown().size(), 2);
    EXPECT_EQ(AllFlags(), marked) << "the second question answered No";
    EXPECT_TRUE(cancel.isVisible());
    messages->shown.clear();
    cancel.command2Click();
    // Stops the test here if the second question is missing, since the next lines index it.
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[1].text, "Riconfermare l'operazione?");
    EXPECT_EQ(messages->shown[1].title, "Attenzione");
    EXPECT_FALSE(cancel.isVisible());
    EXPECT_EQ(Flags(kCar), std::vector<int>({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Flags(kVan), std::vector<int>({1, 0, 0, 0, 0, 0})) << "2023 stays registered";
}

// A quota stored unrounded (a plan typed by hand) is listed at its cent, rounded once:
// 12,344951 is 12,34, where a rounding to the ten-thousandth first would list 12,35.
TEST_F(YearlyDepreciationTest, AnUnroundedQuotaIsListedAtItsCentRoundedOnce) {
    core::FixedAssetRecord pc = Asset(kPc);
    // The plan is a set of parallel arrays with six slots; the year picks the slot whose quota is
    // replaced.
    for (int i = 0; i < 6; ++i)
        if (pc.planYear[i] == 2024) pc.planTotalQuota[i] = 12.344951;
    PutAsset(kPc, pc);
    EXPECT_TRUE(DepreciationListLines({2024, {}, {}}, DepreciationAction::Register)
                    .contains(ListLine("PC", "12,34")));
}

// An empty filter lets every category or class through, while a filled one must match the whole
// text: "Mezz" and "Mezzi " with its trailing space both find nothing. The disposed lathe is
// absent even with no filter.
TEST_F(YearlyDepreciationTest, FiltersAndTheYearCheck) {
    struct Case {
        QString category;
        QString assetClass;
        QStringList descriptions;
    } cases[] = {
        {"mezzi", "", {"Autovettura X", "Furgone"}},
        {"Mezzi ", "", {}},
        {"Mezz", "", {}},
        {"", "", {"Autovettura X", "Furgone", "PC"}},
        {"ufficio", "x", {}},
    };
    for (const Case& c : cases) {
        QStringList descriptions;
        // The first 31 columns are the padded description, so cutting there and trimming gives
        // back the bare name.
        for (const QString& line :
             DepreciationListLines({2024, c.category, c.assetClass}, DepreciationAction::Register))
            descriptions << line.left(31).trimmed();
        EXPECT_EQ(descriptions, c.descriptions) << c.category.toStdString();
    }

    AMMBENE window;
    window.show();
    // A leftover row shows that a refused year still empties the list.
    window.List1->addItem("old");
    // 1939 is refused and 1940 accepted further down, which pins the lower limit; 2101 lies beyond
    // the upper one.
    for (const char* year : {"1939", "2101"}) {
        window.text1->setText(year);
        // Counted afresh for each year: the list button gives the first beep and the run button
        // the second.
        beeps = 0;
        window.command3Click();
        EXPECT_EQ(beeps, 1) << year;
        EXPECT_EQ(window.List1->count(), 0);
        window.command2Click();
        EXPECT_EQ(beeps, 2) << year;
    }
    window.text1->clear();
    window.command2Click();
    EXPECT_TRUE(Shown().isEmpty()) << "an empty year does nothing";
    window.text1->setText("1940");
    window.command3Click();
    EXPECT_EQ(window.List1->count(), 0);
    // Still the 2 left by the year 2101: neither the empty year nor 1940 added a beep.
    EXPECT_EQ(beeps, 2);
}

TEST_F(YearlyDepreciationTest, AFailedRewriteChangesNoFlagAndKeepsTheWindowOpen) {
    const auto before = AllFlags();
    AMMBENE window;
    window.show();
    window.text1->setText("2024");
    // The 4 is three rewrites, for the car, the van and the PC, plus the commit. It has to follow
    // the fixture if more assets get a 2024 quota to mark.
    FailEachWrite(
        4,  // one rewrite per asset, one commit
        [&] { window.command2Click(); },
        [&] {
            EXPECT_EQ(AllFlags(), before);
            EXPECT_TRUE(window.isVisible());
        },
        isam::kDiskError);
    // Shows that the same click does mark once its writes succeed; without this, the unchanged
    // flags above would prove little.
    EXPECT_NE(AllFlags(), before);
}

TEST_F(YearlyDepreciationTest, ARunOverManyAssetsCostsTheSyncsOfOneCommit) {
    const auto syncsOfRun = [] {
        isam::testing::StartSyncCount();
        // EXPECT and not ASSERT, because the lambda returns a value and a failing ASSERT returns
        // without one.
        EXPECT_EQ(ApplyYearlyDepreciation({2024, "Ufficio", {}}, DepreciationAction::Register),
                  MarkResult::Done);
        isam::testing::StopSyncCount();
        return isam::testing::SyncCount();
    };
    const std::uint64_t one = syncsOfRun();  // "PC" alone
    // Read after the first run, so this copy already has 2024 registered. That is why the flags of
    // each new asset are cleared below.
    const core::FixedAssetRecord pc = Asset(kPc);
    {
        core::store::OpenArchives assetsOpen({core::store::Archive::Assets});
        // One batch for the 200 additions, committed before the archives close. The sync count is
        // stopped at this point, so preparing the data does not enter the comparison.
        isam::Batch many(core::store::Handle(core::store::Archive::Assets));
        for (int i = 0; i < 200; ++i) {
            core::FixedAssetRecord asset = pc;
            asset.assetDescription = QStringLiteral("Stampante %1").arg(i, 3, 10, QChar('0'));
            asset.planRegistered.fill(0);
            ASSERT_EQ(core::store::Add(QStringLiteral("1%1").arg(i, 4, 10, QChar('0')), asset), 0);
        }
        ASSERT_EQ(many.Commit(), 0);
        assetsOpen.Close();
    }
    const std::uint64_t many = syncsOfRun();
    EXPECT_EQ(many, one);
    // The last asset added, i = 199, has the id "1" + "0199". Its flag shows that the second run
    // really reached the new assets, so the equal counts compare one marked record with 200.
    EXPECT_EQ(Flags(QStringLiteral("10199"))[0], 1);
}

}  // namespace
}  // namespace fixed_assets
