// The payment terms window REGPAG: the list, a term shown, the insertion under the lowest
// free id and the deletion.
#include "deadlines/windows/payment_terms_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/records/deadline_records.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "deadlines/payment_terms.h"
#include "deadlines_fixture.h"
#include "isam/isam.h"
#include "support/fixtures/record_reads.h"

namespace deadlines {
namespace {

// Drives REGPAG through its widgets and compares what it shows with what the payment terms archive
// holds. The tests start from the twelve terms the archive already has: Select makes a term
// current so that the fields show it, Listed reads the rows back in their order, and Term reads a
// record from the archive, past the window. Descriptions identify the rows while ids identify the
// records, so an addition is checked on both sides.
class RegpagTest : public DeadlinesTest {
protected:
    // The stored term under `id`; found false when there is none.
    core::PaymentTermRecord Term(const QString& id, bool* found = nullptr) {
        // The archive is open just for this read and closed before returning. A status other than
        // 0 counts as not found, so a test that needs the record to exist has to look at `found`.
        core::PaymentTermRecord term;
        core::store::OpenArchives paymentTermsOpen({core::store::Archive::PaymentTerms});
        const int status = ReadById(id, term);
        paymentTermsOpen.Close();
        if (found) *found = status == 0;
        return term;
    }
    static void Select(REGPAG& window, const QString& description) {
        const auto items = window.List1->findItems(description, Qt::MatchExactly);
        // A failed ASSERT leaves this helper but not the test that called it, and the window then
        // keeps its previous current row.
        ASSERT_EQ(items.size(), 1) << description.toStdString();
        window.List1->setCurrentItem(items[0]);
    }
    static QStringList Listed(const REGPAG& window) {
        QStringList texts;
        for (int i = 0; i < window.List1->count(); ++i) texts << window.List1->item(i)->text();
        return texts;
    }
};

// Entering the description, by Tab or by a click, selects its whole text, so that typing
// replaces the term shown.
TEST_F(RegpagTest, EnteringTheDescriptionSelectsItsWholeText) {
    REGPAG window;
    window.show();
    // Qt gives the keyboard focus to widgets of the active window; without this the setFocus calls
    // below would not make the field react.
    QApplication::setActiveWindow(&window);
    Select(window, "Ri.Ba. 30/60 gg. f.m.");
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
        // The focus goes back to the list and the selection is dropped on each pass, so a
        // selection left by the Tab pass cannot satisfy the mouse pass.
        window.List1->setFocus(Qt::OtherFocusReason);
        window.text1->deselect();
        window.text1->setFocus(reason);
        EXPECT_EQ(window.text1->selectedText(), "Ri.Ba. 30/60 gg. f.m.") << reason;
    }
}

TEST_F(RegpagTest, TheListIsInDescriptionOrderAndAClickShowsTheTerm) {
    REGPAG window;
    const QStringList listed = Listed(window);
    ASSERT_EQ(listed.size(), 12);
    EXPECT_EQ(listed.first(), "Bonifico bancario 30 gg.");
    // The expected order ignores case, as the comparison lowers both texts; a plain QString sort
    // would put capitals before small letters.
    QStringList sorted = listed;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    EXPECT_EQ(listed, sorted);

    Select(window, "Ri.Ba. 30/60 gg. f.m.");
    EXPECT_EQ(window.text1->text(), "Ri.Ba. 30/60 gg. f.m.");
    EXPECT_TRUE(window.tiporb->isChecked());
    EXPECT_TRUE(window.rate2->isChecked());
    EXPECT_TRUE(window.salto30->isChecked());
    EXPECT_TRUE(window.giornofm->isChecked());
    EXPECT_TRUE(window.giornofm->isEnabled());

    // A term at sight has no instalments to space out, so the interval and the end-of-month option
    // are disabled while giornodf stays available.
    Select(window, "Rimessa diretta a vista");
    EXPECT_TRUE(window.rate0->isChecked());
    EXPECT_TRUE(window.giornodf->isChecked());
    EXPECT_FALSE(window.salto30->isEnabled());
    EXPECT_FALSE(window.giornofm->isEnabled());
    EXPECT_TRUE(window.giornodf->isEnabled());
}

// A term clicked with the mouse, or reached with the arrows, is the one the fields show.
TEST_F(RegpagTest, TheFieldsShowTheTermHighlightedByAClickOrTheArrows) {
    REGPAG window;
    window.show();
    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the list widget itself. value(0) yields null when no row matches, which the ASSERT catches
    // before the item is used.
    auto click = [&](const QString& description) {
        const QListWidgetItem* item = window.List1->findItems(description, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << description.toStdString();
        const QRect rect = window.List1->visualItemRect(item);
        QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, {}, rect.center());
    };
    click("Ri.Ba. 30/60 gg. f.m.");
    EXPECT_EQ(window.text1->text(), "Ri.Ba. 30/60 gg. f.m.");
    EXPECT_TRUE(window.tiporb->isChecked());
    click("Rimessa diretta a vista");
    EXPECT_EQ(window.text1->text(), "Rimessa diretta a vista");
    EXPECT_TRUE(window.rate0->isChecked());

    // A second click on the highlighted term shows it again over what was typed meanwhile.
    window.text1->setText("Altro");
    window.tiporb->setChecked(true);
    // The current row is the same before and after this click, so a window that listened just to
    // changes of row would leave "Altro" and tiporb in place.
    click("Rimessa diretta a vista");
    EXPECT_EQ(window.text1->text(), "Rimessa diretta a vista");
    EXPECT_TRUE(window.tipord->isChecked());

    QTest::keyClick(window.List1, Qt::Key_Up);
    EXPECT_EQ(window.text1->text(), window.List1->currentItem()->text());
    EXPECT_NE(window.text1->text(), "Rimessa diretta a vista");
}

// Deleting "0003" opens a gap among the twelve ids. The new term has to fill it and not take
// "0013", the id the next test gets when there is no gap.
TEST_F(RegpagTest, ANewTermTakesTheLowestFreeId) {
    REGPAG window;
    Select(window, "Bonifico bancario 30 gg.");  // id "0003"
    window.Command2->click();
    EXPECT_FALSE(Listed(window).contains("Bonifico bancario 30 gg."));
    EXPECT_TRUE(window.text1->text().isEmpty());
    // Starts true so that the false expected below can come from nothing but the read.
    bool found = true;
    Term("0003", &found);
    EXPECT_FALSE(found);

    // Each option maps to one field of the record: rate2 to 2 instalments, salto60 to an interval
    // of 2 months, giorno15 to day rule 15 and Check2 to skipAugust 1.
    window.text1->setText("Ri.Ba. 60/90 gg.");
    window.tiporb->setChecked(true);
    window.rate2->setChecked(true);
    window.salto60->setChecked(true);
    window.giorno15->setChecked(true);
    window.Check2->click();
    window.command1->click();
    const core::PaymentTermRecord term = Term("0003", &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(term.description, "Ri.Ba. 60/90 gg.");
    EXPECT_EQ(term.kind, "rb");
    EXPECT_EQ(term.instalments, 2);
    EXPECT_EQ(term.intervalMonths, 2);
    EXPECT_EQ(term.dayRule, 15);
    EXPECT_EQ(term.augustDecemberRule, 0);
    EXPECT_EQ(term.skipAugust, 1);
    // The addition does not sort the list again: in description order "Ri.Ba. 60/90 gg." would
    // stand above "Rimessa diretta a vista", since a full stop comes before "m".
    EXPECT_EQ(Listed(window).last(), "Ri.Ba. 60/90 gg.") << "appended at the end";
    EXPECT_TRUE(window.text1->text().isEmpty());
    EXPECT_TRUE(window.tiporb->isChecked()) << "the options keep their state";
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(RegpagTest, AtSightAndDescriptionOnlyTermsStoreWhatTheRulesSay) {
    REGPAG window;
    // Zero instalments disable the interval options without clearing them, which is why the record
    // below still holds an interval of 1.
    window.rate0->click();
    EXPECT_FALSE(window.salto90->isEnabled());
    window.text1->setText("A vista");
    window.command1->click();
    const core::PaymentTermRecord atSight = Term("0013");
    EXPECT_EQ(atSight.kind, "rd");
    EXPECT_EQ(atSight.instalments, 0);
    EXPECT_EQ(atSight.intervalMonths, 1) << "the interval option left selected";
    EXPECT_EQ(atSight.dayRule, 0);

    window.rate3->click();
    EXPECT_TRUE(window.salto90->isEnabled());
    // An interval and an August box are set before Check3 so that the zeros read back prove the
    // description-only term ignores them, and were not just the state of untouched options.
    window.salto90->setChecked(true);
    window.Check1->click();
    window.Check3->click();
    EXPECT_FALSE(window.tipord->isEnabled());
    EXPECT_FALSE(window.Check1->isEnabled());
    EXPECT_FALSE(window.rate3->isEnabled());
    window.text1->setText("Vedi contratto");
    window.command1->click();
    const core::PaymentTermRecord onlyText = Term("0014");
    EXPECT_EQ(onlyText.description, "Vedi contratto");
    EXPECT_EQ(onlyText.kind, "");
    EXPECT_EQ(onlyText.instalments, 0);
    EXPECT_EQ(onlyText.intervalMonths, 0);
    EXPECT_EQ(onlyText.dayRule, 0);
    EXPECT_EQ(onlyText.augustDecemberRule, 0);
    EXPECT_EQ(onlyText.skipAugust, 0);
    // The options outlive the addition, so Check3 is still ticked here and this click clears it,
    // which enables the others again.
    window.Check3->click();
    EXPECT_TRUE(window.rate3->isEnabled());

    // Shown again from a record with an empty kind and zeros throughout, the term ticks Check3 and
    // falls back to rate0, with the kind options disabled.
    Select(window, "Vedi contratto");
    EXPECT_TRUE(window.Check3->isChecked());
    EXPECT_TRUE(window.rate0->isChecked());
    EXPECT_FALSE(window.tipord->isEnabled());
}

// The three boxes feed two fields: Check4 stores augustDecemberRule 2 and leaves skipAugust 0,
// while Check2 stores skipAugust 1. They exclude each other, yet unlike radio buttons they may all
// be clear.
TEST_F(RegpagTest, TheAugustBoxesExcludeEachOther) {
    REGPAG window;
    window.Check1->click();
    window.Check2->click();
    EXPECT_FALSE(window.Check1->isChecked());
    EXPECT_TRUE(window.Check2->isChecked());
    window.Check4->click();
    EXPECT_FALSE(window.Check2->isChecked());
    EXPECT_TRUE(window.Check4->isChecked());
    window.text1->setText("Agosto e dicembre");
    window.command1->click();
    const core::PaymentTermRecord term = Term("0013");
    EXPECT_EQ(term.augustDecemberRule, 2);
    EXPECT_EQ(term.skipAugust, 0);
    window.Check4->click();  // cleared: the others stay clear
    EXPECT_FALSE(window.Check1->isChecked() || window.Check2->isChecked() || window.Check4->isChecked());
}

TEST_F(RegpagTest, RefusalsAndTheProtectedTerm) {
    REGPAG window;
    window.text1->setText("   ");
    window.command1->click();
    // Refused as already registered although the case differs and there are blanks around it, so
    // the duplicate check looks past both.
    window.text1->setText("  ri.ba. 30 GG. f.m. ");
    window.command1->click();
    // Without a current row the deletion has nothing to act on; the text typed in the field does
    // not stand in for a selection.
    window.List1->setCurrentRow(-1);
    window.Command2->click();
    EXPECT_EQ(messages->texts(),
              std::vector<QString>({"Non è stata inserita la descrizione", "Descrizione già registrata",
                                    "Non è stato selezionato nessun pagamento"}));
    for (const auto& shown : messages->shown) {
        EXPECT_EQ(shown.style, 48);
        EXPECT_EQ(shown.title, "Errore");
    }
    EXPECT_EQ(window.text1->text(), "  ri.ba. 30 GG. f.m. ");
    EXPECT_EQ(Listed(window).size(), 12);

    // The refusals above may have beeped too, so the deletion of the protected term is measured
    // from here.
    const int beepsBefore = beeps;
    Select(window, "Rimessa diretta a vista");
    window.Command2->click();
    EXPECT_EQ(beeps, beepsBefore + 1);
    EXPECT_EQ(messages->shown.size(), 3u) << "a beep only";
    EXPECT_TRUE(Listed(window).contains("Rimessa diretta a vista"));
}

TEST_F(RegpagTest, ATermDeletedElsewhereDeletesNothingAndTheListIsFilledAgain) {
    REGPAG window;
    Select(window, "Ri.Ba. 90 gg. f.m.");
    // Deletes the record behind the window's back, so its list still shows a term the archive no
    // longer has when Command2 is clicked.
    ASSERT_TRUE(DeletePaymentTerm("Ri.Ba. 90 gg. f.m."));
    window.Command2->click();
    EXPECT_EQ(Listed(window).size(), 11);
    EXPECT_FALSE(Listed(window).contains("Ri.Ba. 90 gg. f.m."));
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(RegpagTest, WithEveryIdInUseTheAddIsRefusedAndTheDescriptionStays) {
    core::store::OpenArchives paymentTermsOpen({core::store::Archive::PaymentTerms});
    {
        // The handle belongs to an open archive, so the archive is opened first. The additions are
        // made within one batch, and the archive is closed again before the window is created.
        isam::Batch fill(core::store::Handle(core::store::Archive::PaymentTerms));
        // The twelve terms present use the ids up to "0012"; the loop takes the rest up to and
        // including kMaxPaymentTerms, padded to four digits as 13 becomes "0013".
        for (int i = 13; i <= kMaxPaymentTerms; ++i) {
            core::PaymentTermRecord term;
            term.description = QStringLiteral("Termine %1").arg(i);
            term.kind = "rd";
            ASSERT_EQ(core::store::Add(QStringLiteral("%1").arg(i, 4, 10, QChar('0')), term), 0);
        }
        ASSERT_EQ(fill.Commit(), 0);
    }
    paymentTermsOpen.Close();
    REGPAG window;
    const int listed = window.List1->count();
    window.text1->setText("Uno di troppo");
    window.command1->click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.contains("Posizione:  1146"));
    EXPECT_EQ(window.List1->count(), listed);
    EXPECT_EQ(window.text1->text(), "Uno di troppo");
}

}  // namespace
}  // namespace deadlines
