// The disposal DIMISBENE and the deletion ANNBENE of one asset.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/dates.h"
#include "core/session.h"
#include "core/windows/date_field.h"
#include "core/windows/message_window.h"
#include "fixed_assets/asset_ending.h"
#include "fixed_assets/windows/asset_deletion_window.h"
#include "fixed_assets/windows/asset_disposal_window.h"
#include "many_assets_fixture.h"
#include "platform/masked_edit.h"
#include "support/fixtures/write_faults.h"

namespace fixed_assets {
namespace {

// Exercises the disposal and the deletion of an asset, some through their windows and some through
// the plain operations, and reads the stored record back to see what was written. Fill sets the
// fields of a disposal window; the test then submits it, with messages->answers holding the reply
// to the confirmation and Shown() listing the messages raised. Steps within a test build on one
// another, since the stored record, the window's fields and the message list carry over, so
// reordering them changes what is being checked.
class DisposalDeletionTest : public ManyAssetsTest {
protected:
    void Fill(DIMISBENE& window, const QString& date, const QString& note = "venduto") {
        window.text17->setText("PC");
        window.text4->setText(date);
        window.text10->setText(note);
    }
};

TEST_F(DisposalDeletionTest, ThePcIsDisposedOfOnceAndNotBeforeItsPurchase) {
    const core::FixedAssetRecord before = Asset(kPc);
    DIMISBENE window;
    // This date and the next one tried are adjacent days: 09/01 is refused as earlier than the
    // purchase and 10/01 is accepted, which pins the boundary to the day.
    Fill(window, "09/01/2024");
    window.DisposeFixedAsset();
    EXPECT_EQ(Shown(), QStringList({"La data inserita è precedente alla data di acquisto."}));
    EXPECT_EQ(Asset(kPc).disposed, 0);
    EXPECT_EQ(window.text17->text(), "PC") << "the fields keep their text";

    messages->shown.clear();
    Fill(window, "10/01/2024");
    // The single No is used up by the first call; the second finds no queued answer and goes
    // through.
    messages->answers = {core::kAnswerNo};
    window.DisposeFixedAsset();
    EXPECT_EQ(Asset(kPc).disposed, 0);
    EXPECT_EQ(window.text17->text(), "PC");
    window.DisposeFixedAsset();
    core::FixedAssetRecord after = Asset(kPc);
    EXPECT_EQ(after.disposed, 1);
    EXPECT_EQ(after.disposalDate, "10/01/2024");
    EXPECT_EQ(after.disposalNote, "venduto");
    // Resetting the three disposal fields lets the whole-record comparison cover all the rest.
    after.disposed = 0;
    after.disposalDate.clear();
    after.disposalNote.clear();
    EXPECT_TRUE(SameRecord(after, before)) << "nothing else changes";
    EXPECT_EQ(window.text17->text(), "");

    // A date left empty is today's.
    DIMISBENE other;
    other.text17->setText("Autovettura X");
    other.DisposeFixedAsset();
    EXPECT_EQ(Asset(kCar).disposalDate, core::gToday);
    EXPECT_EQ(other.text4->text(), core::kNoDate) << "emptied after the disposal";

    messages->shown.clear();
    // A day other than the stored one, so an overwrite by the refused disposal would show: the
    // record must still read 10/01/2024.
    Fill(window, "11/01/2024");
    window.DisposeFixedAsset();
    EXPECT_EQ(Shown(), QStringList({"   Il bene ammortizzabile risulta già dismesso"}));
    EXPECT_EQ(Asset(kPc).disposalDate, "10/01/2024");
}

TEST_F(DisposalDeletionTest, TheDateTakesTheYearPresetOnEntryAlsoAfterARefusal) {
    DIMISBENE window;
    window.show();
    // Qt gives keyboard focus only within the active window; without this the focusWidget checks
    // would fail.
    QApplication::setActiveWindow(&window);
    window.text17->setFocus();
    QTest::keyClicks(window.text17, "PC");
    QTest::keyClick(window.text17, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window.text4);
    EXPECT_EQ(window.text4->text(), core::gYearDateMask);

    // A date refused on leaving: the message, and the field back with the preset.
    for (const char* refused : {"3104", "12"}) {
        SCOPED_TRACE(refused);
        messages->shown.clear();
        // The digits fill the mask from the left in front of the preset year: "3104" gives 31
        // April, a day that does not exist, and "12" gives a day with no month.
        QTest::keyClicks(window.text4, QString::fromLatin1(refused));
        QTest::keyClick(window.text4, Qt::Key_Tab);
        EXPECT_EQ(Shown(), QStringList({"La data inserita non è valida"}));
        EXPECT_EQ(QApplication::focusWidget(), window.text4);
        EXPECT_EQ(window.text4->text(), core::gYearDateMask);
    }

    // A date that stands is left; coming back into the field keeps a whole date typed, as
    // every date field does.
    QTest::keyClicks(window.text4, "1501");
    EXPECT_EQ(window.text4->text(), "15/01/" + core::gYear);
    QTest::keyClick(window.text4, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.text10);
    QTest::keyClick(window.text10, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.text4);
    EXPECT_EQ(window.text4->text(), "15/01/" + core::gYear);
    QTest::keyClicks(window.text10, "venduto");
    messages->answers = {core::kAnswerYes};
    QTest::mouseClick(window.command1, Qt::LeftButton);
    EXPECT_EQ(Asset(kPc).disposalDate, "15/01/" + core::gYear);
}

TEST_F(DisposalDeletionTest, ADisposalThatCannotBeWrittenWritesNothing) {
    DIMISBENE window;
    // Deleted between the check and the Yes.
    Fill(window, "10/01/2024");
    messages->answers = {core::kAnswerYes};
    EXPECT_EQ(CheckDisposal({"PC", "10/01/2024", {}}), EndResult::Done);
    EXPECT_EQ(DeleteFixedAsset("PC"), EndResult::Done);
    // The check passed before the asset went, so the operation must find out for itself at the
    // time of writing and report it.
    EXPECT_EQ(DisposeFixedAsset({"PC", "10/01/2024", {}}), EndResult::AssetGone);
    EXPECT_EQ(EndResultText(EndResult::AssetGone), "Il bene ammortizzabile non è più presente");

    const core::FixedAssetRecord car = Asset(kCar);
    // Starting from Done means the Failed expected after each fault can only come from the call
    // itself.
    EndResult result = EndResult::Done;
    FailEachWrite(
        2,  // the rewrite and the commit
        [&] {
            result = DisposeFixedAsset({"Autovettura X", "15/06/2024", "x"});
        },
        [&] {
            EXPECT_EQ(result, EndResult::Failed);
            // This must hold for the failed commit too, when the rewrite has already been made: it
            // may not survive.
            EXPECT_TRUE(SameRecord(Asset(kCar), car));
        },
        isam::kDiskError);
    EXPECT_EQ(result, EndResult::Done);
    EXPECT_EQ(Asset(kCar).disposed, 1);
}

TEST_F(DisposalDeletionTest, TheVanIsDeletedAndLoggedOnlyOnceGone) {
    // Taken before any deletion, since a removal must leave the counter as it was.
    const int counter = CounterValue("ba");
    ANNBENE window;
    window.text17->setText("Furgone");
    messages->answers = {core::kAnswerNo};
    window.DeleteFixedAsset();
    EXPECT_TRUE(HasAsset(kVan));

    // The deletion fails: the asset stays, only the error is logged, the field keeps its text.
    {
        // The fault is confined to this block, so the deletion after it can succeed.
        isam::testing::WriteFault fault(1, isam::kDiskError);
        window.DeleteFixedAsset();
        // Proves the call got as far as writing; otherwise the asset could have stayed for another
        // reason.
        EXPECT_TRUE(fault.hit());
    }
    EXPECT_TRUE(HasAsset(kVan));
    EXPECT_EQ(window.text17->text(), "Furgone");
    EXPECT_FALSE(ActivityLog().contains("Cancellato")) << ActivityLog().toStdString();
    EXPECT_FALSE(ActivityLog().isEmpty()) << "the failure is logged";

    window.DeleteFixedAsset();
    EXPECT_FALSE(HasAsset(kVan));
    // The line break in the searched text pins the end of the entry right after the name; either
    // line ending will do.
    EXPECT_TRUE(ActivityLog().contains("Cancellato dai beni ammortizzabili Furgone\n") ||
                ActivityLog().contains("Cancellato dai beni ammortizzabili Furgone\r\n"))
        << ActivityLog().toStdString();
    EXPECT_EQ(CounterValue("ba"), counter);
    EXPECT_EQ(window.text17->text(), "");

    messages->shown.clear();
    EXPECT_EQ(DeleteFixedAsset("Furgone"), EndResult::AssetGone);
    // Still one: a deletion that finds no asset logs no second entry.
    EXPECT_EQ(ActivityLog().count("Cancellato"), 1);
}

}  // namespace
}  // namespace fixed_assets
