// The asset change VARBENE and its save UpdateFixedAsset.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>

#include "accounts/windows/search_picker_window.h"
#include "assets_fixture.h"
#include "core/records/codec.h"
#include "core/records/fixed_asset_record.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/date_field.h"
#include "core/windows/main_frame.h"
#include "core/windows/message_window.h"
#include "fixed_assets/asset_saves.h"
#include "fixed_assets/windows/asset_change_window.h"
#include "fixed_assets/windows/plan_grid.h"
#include "grid_typing.h"
#include "isam/isam.h"
#include "main_window/window_registry.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"
#include "support/fixtures/write_faults.h"

namespace fixed_assets {
namespace {

// Each test starts with two stored assets: 00042, planned with first-year halving and with its
// first row registered, and 00043, with no row registered. Their figures are what the expectations
// below are worked out from.
class ChangeTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        core::FixedAssetRecord car =
            AddAsset("00042", {"Autovettura X", "Mezzi", "15/06/2024", 25000, 20, true});
        // AddAsset leaves every row unregistered, so the flag is set on the returned record and
        // stored over the first version.
        car.planRegistered[0] = 1;
        PutAsset("00042", car);
        AddAsset("00043", {"Furgone", "MEZZI", "01/03/2023", 10000, 20, false});
    }

    // Calls the load directly, without focus or key events; the Tab path has its own test below.
    void Load(VARBENE& window, const QString& description) {
        window.text17->setText(description);
        window.LoadFixedAsset();
    }
};

// Follows one asset through load, grid edits, a refused save, a good save and a save with nothing
// loaded. The steps build on each other, so their order matters.
TEST_F(ChangeTest, RegisteredRowsKeepTheirFiguresAndTheirNoteCanChange) {
    VARBENE window;
    // The description is typed in lower case, so the lookup has to find "Autovettura X" whatever
    // the case.
    Load(window, "autovettura x");
    EXPECT_EQ(window.text17->text(), "");
    EXPECT_EQ(window.loadedAssetId(), "00042");
    EXPECT_EQ(window.text1->text(), "Autovettura X");
    EXPECT_EQ(window.text4->text(), "15/06/2024");
    EXPECT_EQ(window.text8->value(), 25000);
    EXPECT_TRUE(window.Check1->isChecked());
    // Planning anew is barred for this asset, whose first row is registered; for 00043, which has
    // none, the button is enabled.
    EXPECT_FALSE(window.command1->isEnabled());
    EXPECT_EQ(window.TDBGrid1->caption(), "Piano ammortamento");

    // Row 0 is drawn "Prospective".
    PlanGridModel* model = window.TDBGrid1->model();
    const QFont prospective =
        model->data(model->index(0, kColumnYear), Qt::FontRole).value<QFont>();
    EXPECT_TRUE(prospective.italic());
    EXPECT_EQ(prospective.family(), "Courier New");
    EXPECT_EQ(prospective.pointSize(), 10);
    EXPECT_EQ(model->data(model->index(0, kColumnNote), Qt::BackgroundRole).value<QColor>(),
              QApplication::palette().color(QPalette::Button));
    // An unregistered row answers no font at all, which leaves the view's own in use.
    EXPECT_FALSE(model->data(model->index(1, kColumnYear), Qt::FontRole).isValid());

    beeps = 0;
    // The registered row refuses a new figure with one beep, yet its note is still editable.
    EXPECT_FALSE(TypeIntoCell(window.TDBGrid1, 0, kColumnAdjustment, "-5"));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(TypeIntoCell(window.TDBGrid1, 0, kColumnNote, "primo anno"));
    // Row 1 falls from 20 % to 15 %, and 25000 * 15 / 100 = 3750. Row 0 stays at its halved 10 %,
    // which is 2500.
    ASSERT_TRUE(TypeIntoCell(window.TDBGrid1, 1, kColumnAdjustment, "-5"));
    const Plan& plan = window.TDBGrid1->plan();
    EXPECT_EQ(plan[0].Value(kColumnTotalQuota), 2500);
    EXPECT_EQ(plan[1].Value(kColumnTotalQuota), 3750);
    EXPECT_TRUE(Shown().isEmpty());

    // Another asset's description is refused; a change of letter case is saved.
    window.text1->setText("Furgone");
    // 00043 already bears this description, so the save stops before anything is written.
    window.UpdateFixedAsset();
    ASSERT_EQ(Shown(), QStringList({"Descrizione già registrata"}));
    EXPECT_EQ(messages->shown.back().title, "Errore");
    EXPECT_EQ(Asset("00042").assetDescription, "Autovettura X");
    // Apart from letter case, only the asset being saved has this description, so it does not
    // count as a duplicate.
    window.text1->setText("AUTOVETTURA X");
    window.UpdateFixedAsset();
    EXPECT_EQ(Shown().size(), 1);

    const core::FixedAssetRecord saved = Asset("00042");
    EXPECT_EQ(saved.assetDescription, "AUTOVETTURA X");
    EXPECT_EQ(saved.planNote[0], "primo anno");
    EXPECT_EQ(saved.planRegistered[0], 1);
    EXPECT_EQ(saved.planTotalQuota[0], 2500);
    EXPECT_EQ(saved.planTotalPercent[1], 15);
    EXPECT_EQ(saved.planRowCount, 5);
    EXPECT_EQ(saved.planRegistered[1], 0);

    // The window is empty and nothing is loaded: a second "&Registra" writes nothing.
    EXPECT_EQ(window.text1->text(), "");
    EXPECT_EQ(window.loadedAssetId(), "");
    // Description and amount are filled in again so that the refusal can come only from there
    // being no loaded asset, not from an empty field.
    window.text1->setText("AUTOVETTURA X");
    window.text6->setValue(100);
    window.text6LostFocus();
    window.UpdateFixedAsset();
    EXPECT_EQ(Shown().last(), "Non è stato caricato nessun bene ammortizzabile da variare");
    EXPECT_EQ(Asset("00042").cost, 25000);
}

TEST_F(ChangeTest, AFailedRewriteLeavesTheAssetAsStored) {
    // The encoded records are compared, so a change to any stored field would show.
    const auto before = core::records::Encode(Asset("00043"));
    VARBENE window;
    Load(window, "Furgone");
    window.text5->setText("FT 99");
    // Each of the two writes is made to fail, and the checks expect the stored record, the typed
    // text and the loaded id to be untouched. The window therefore stays ready for another try,
    // and the expectation after this call needs a save that went through.
    FailEachWrite(
        2,  // the rewrite and the commit
        [&] { window.UpdateFixedAsset(); },
        [&] {
            EXPECT_EQ(core::records::Encode(Asset("00043")), before);
            EXPECT_EQ(window.text5->text(), "FT 99");
            EXPECT_EQ(window.loadedAssetId(), "00043");
        },
        isam::kDiskError);
    EXPECT_EQ(Asset("00043").documentRef, "FT 99");
}

TEST_F(ChangeTest, AnAssetDeletedBeforeTheSaveIsNotWrittenAgain) {
    VARBENE window;
    Load(window, "Furgone");
    // Remove is called directly here, so the test opens the archive itself, and closes it again
    // before the window saves.
    core::store::OpenArchives assetsOpen({core::store::Archive::Assets});
    ASSERT_EQ(core::store::Remove<core::FixedAssetRecord>("00043"), 0);
    assetsOpen.Close();
    window.text5->setText("FT 99");
    window.UpdateFixedAsset();
    EXPECT_EQ(Shown(), QStringList({"Il bene ammortizzabile non è più presente"}));
    // The save must not bring the record back by storing it under its old id.
    EXPECT_FALSE(HasAsset("00043"));
    EXPECT_EQ(window.text5->text(), "FT 99") << "the window keeps what it showed";
}

TEST_F(ChangeTest, AnAssetDisposedBeforeTheSaveIsNotWritten) {
    VARBENE window;
    Load(window, "Furgone");
    // The window still holds the asset as loaded, not disposed. The refusal therefore depends on
    // the save reading the stored record again.
    core::FixedAssetRecord disposed = Asset("00043");
    disposed.disposed = 1;
    PutAsset("00043", disposed);
    window.text5->setText("FT 99");
    window.UpdateFixedAsset();
    EXPECT_EQ(Shown(), QStringList({"Bene già dismesso"}));
    EXPECT_EQ(Asset("00043").documentRef, "");

    // Loading it now is refused, and nothing stays loaded.
    VARBENE other;
    Load(other, "Furgone");
    EXPECT_EQ(Shown().last(), "Bene già dismesso");
    EXPECT_EQ(other.loadedAssetId(), "");
}

TEST_F(ChangeTest, ARowRegisteredMeanwhileKeepsItsFlag) {
    VARBENE window;
    Load(window, "Furgone");
    // The flag is set after the window loaded its plan, in which row 1 is unregistered. It
    // survives only if the save keeps the stored flags instead of writing back the window's.
    core::FixedAssetRecord run = Asset("00043");
    run.planRegistered[1] = 1;
    PutAsset("00043", run);
    window.text10->setText("revisionato");
    window.UpdateFixedAsset();
    const core::FixedAssetRecord saved = Asset("00043");
    EXPECT_EQ(saved.notes, "revisionato");
    EXPECT_EQ(saved.planRegistered[1], 1);
    EXPECT_EQ(saved.planRegistered[0], 0);
}

// Tab out of the lookup field loads the asset, its description typed or picked with F5, in
// the window as the main window's area holds it.
TEST_F(ChangeTest, TabOutOfTheLookupFieldLoadsTheAssetTypedOrPicked) {
    // Answers the picker while it is open. The entry is made current before the double-click
    // handler runs, because that handler is not passed an item.
    messages->otherDialogs = [](QDialog& dialog) {
        auto& picker = dynamic_cast<accounts::SearchPicker&>(dialog);
        const QList<QListWidgetItem*> found = picker.List1->findItems("Furgone", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        picker.List1->setCurrentItem(found.front());
        picker.List1DblClick();
    };
    QMainWindow main;
    main.setCentralWidget(new QMdiArea);
    // The frame is a local of this test, so the global pointer to it is cleared at the end.
    core::mainframe::Set(&main);
    main.show();
    main_window::RegisterWindowOf<VARBENE>("VARBENE");
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "picked with F5" : "typed");
        // Without an active window no widget has the focus, and the check on text17 below would
        // fail.
        QApplication::setActiveWindow(&main);
        auto* window = static_cast<VARBENE*>(main_window::ShowModeless("VARBENE"));
        QApplication::processEvents();
        ASSERT_TRUE(window->text17->hasFocus());
        if (picked)
            Press(window->text17, Qt::Key_F5);
        else
            Type(window->text17, "Furgone");
        // Typed or picked, the description is in the lookup field by now; leaving the field is
        // what loads the asset.
        Press(window->text17, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(window->loadedAssetId(), "00043");
        EXPECT_EQ(window->text1->text(), "Furgone");
        EXPECT_EQ(window->text4->text(), "01/03/2023");
        EXPECT_EQ(window->text17->text(), "");
        window->close();
        // Deferred deletions wait for an event loop, which this test does not run. Sending them
        // here finishes the close before the next round opens the window.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    main_window::ClearWindowRegistry();
    core::mainframe::Set(nullptr);
}

TEST_F(ChangeTest, TabbingThroughTheDateKeepsIt) {
    VARBENE window;
    Load(window, "Autovettura X");
    // The focus handlers are called directly with nothing typed between them, so the date must
    // come through both unchanged.
    window.text4GotFocus();
    window.text4LostFocus();
    EXPECT_EQ(window.text4->text(), "15/06/2024");
    window.text1->setText("Autovettura X");
    window.UpdateFixedAsset();
    EXPECT_EQ(Asset("00042").purchaseDate, "15/06/2024");
}

TEST_F(ChangeTest, ReplanningAsksFirstAndKeepsAManualPlan) {
    core::FixedAssetRecord van = Asset("00043");
    van.manualPlan = 1;
    PutAsset("00043", van);
    VARBENE window;
    Load(window, "Furgone");
    EXPECT_TRUE(window.command1->isEnabled());
    EXPECT_EQ(window.TDBGrid1->caption(), "Piano ammortamento (registrato manualmente)");
    // A new rate alone leaves the plan as it is; only the button plans anew.
    window.text9->setValue(25);
    const Plan before = window.TDBGrid1->plan();
    // One answer is scripted, for the first click. The second click goes through without it.
    messages->answers = {core::kAnswerNo};
    window.command1Click();
    EXPECT_EQ(Shown(), QStringList({"Ricalcolare il piano di ammortamento?"}));
    EXPECT_EQ(messages->shown.back().style, core::kStyleQuestionNoDefault);
    EXPECT_EQ(window.TDBGrid1->plan(), before);
    window.command1Click();
    // 100 / 25 gives four rows. The record then holds 3, since planRowCount is one less than the
    // number of rows.
    EXPECT_EQ(window.TDBGrid1->plan().size(), 4u);
    window.UpdateFixedAsset();
    const core::FixedAssetRecord saved = Asset("00043");
    EXPECT_EQ(saved.planRowCount, 3);
    EXPECT_EQ(saved.depreciationRate, 25);
    // The manual mark outlives the new plan.
    EXPECT_EQ(saved.manualPlan, 1);
}

// The cost stays 10000 while text7 changes what is left to depreciate: 10000 - 20000 is negative
// and 10000 - 10000 is zero. With 0 the amount is valid again, so the third save can fail only on
// the blank plan.
TEST_F(ChangeTest, TheSaveRefusals) {
    VARBENE window;
    Load(window, "Furgone");
    window.text7->setValue(20000);
    // Setting the value does not leave the field, so the handler is called by hand to bring the
    // amount to depreciate up to date.
    window.text7LostFocus();
    window.UpdateFixedAsset();
    window.text7->setValue(10000);
    window.text7LostFocus();
    window.UpdateFixedAsset();
    window.text7->setValue(0);
    window.text7LostFocus();
    window.TDBGrid1->SetPlan(BlankPlan());
    window.UpdateFixedAsset();
    EXPECT_EQ(Shown(),
              QStringList({"Importo da ammortizzare negativo",
                           "Importo da ammortizzare uguale a zero", "Nessuna rata pianificata"}));
    EXPECT_EQ(Asset("00043").cost, 10000);
    // The five planned rows are still stored, counted as 4.
    EXPECT_EQ(Asset("00043").planRowCount, 4);
}

}  // namespace
}  // namespace fixed_assets
