// The manual plan PIANOBENE with its save, and the view VISBENE.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "assets_fixture.h"
#include "core/records/codec.h"
#include "core/records/fixed_asset_record.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/date_field.h"
#include "fixed_assets/asset_saves.h"
#include "fixed_assets/windows/asset_change_window.h"
#include "fixed_assets/windows/asset_view_window.h"
#include "fixed_assets/windows/manual_plan_window.h"
#include "fixed_assets/windows/plan_grid.h"
#include "grid_typing.h"
#include "isam/isam.h"
#include "main_window/popup_menus.h"
#include "platform/currency.h"
#include "support/fixtures/write_faults.h"
#include "support/paste_ways.h"

namespace fixed_assets {
namespace {

class ManualPlanTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // A plan of two rows, 2009 and 2010 at 5.000,00, the first registered.
        core::FixedAssetRecord press =
            AddAsset("00010", {"Pressa", "Macchine", "01/01/2009", 5000, 50});
        press.planRegistered[0] = 1;
        press.planYear[2] = 1999;  // a leftover after the stored plan, registered
        press.planRegistered[2] = 1;
        PutAsset("00010", press);
    }

    void Load(PIANOBENE& window, const QString& description) {
        window.text17->setText(description);
        window.LoadAssetForManualPlan();
    }
    // Stores `base` as the "Costo" of the plan's second row and loads the asset.
    void LoadWithBase(PIANOBENE& window, double base) {
        core::FixedAssetRecord press = Asset("00010");
        press.planBase[1] = base;
        PutAsset("00010", press);
        Load(window, "Pressa");
    }
    // The second row's "Costo" as the money type holds it.
    static platform::Currency Base(const PlanGrid* grid) {
        return platform::Currency::FromStored(grid->plan()[1].Value(kColumnBase));
    }
};

TEST_F(ManualPlanTest, RowsTypedByHandAreComputedAndStoredUnrounded) {
    PIANOBENE window;
    Load(window, "Pressa");
    EXPECT_EQ(window.loadedAssetId(), "00010");
    PlanGrid* grid = window.TDBGrid1;
    ASSERT_EQ(grid->plan().size(), 2u);
    EXPECT_EQ(grid->caption(), "Piano ammortamento");

    const auto shown = [&](int row, int column) { return PlanCellText(grid->plan(), row, column); };
    // Appended after 2010 at 5.000,00: the next year, the same base, zeros.
    window.AppendManualPlanRow();
    ASSERT_EQ(grid->plan().size(), 3u);
    EXPECT_EQ(grid->plan()[2].Year(), 2011);
    EXPECT_EQ(shown(2, kColumnBase), "5.000,00");
    EXPECT_EQ(shown(2, kColumnTotalQuota), "0,00");
    EXPECT_EQ(shown(2, kColumnNote), "");

    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnBase, "1000"));
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnOrdinaryPercent, "20"));
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnAdjustment, "-5"));
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnAnticipatedPercent, "10"));
    EXPECT_EQ(shown(1, kColumnTotalPercent), "15,00");
    EXPECT_EQ(shown(1, kColumnOrdinaryQuota), "150,00");
    EXPECT_EQ(shown(1, kColumnAnticipatedQuota), "100,00");
    EXPECT_EQ(shown(1, kColumnTotalQuota), "250,00");
    ASSERT_TRUE(TypeIntoCell(grid, 2, kColumnBase, "333,33"));
    ASSERT_TRUE(TypeIntoCell(grid, 2, kColumnOrdinaryPercent, "33,33"));
    EXPECT_EQ(shown(2, kColumnOrdinaryQuota), "111,10");

    // A registered row takes no edit, not even of its note.
    beeps = 0;
    EXPECT_FALSE(TypeIntoCell(grid, 0, kColumnNote, "x"));
    EXPECT_EQ(beeps, 1);

    window.SaveManualDepreciationPlan();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
    const core::FixedAssetRecord saved = Asset("00010");
    EXPECT_EQ(saved.manualPlan, 1);
    EXPECT_EQ(saved.planRowCount, 2);
    EXPECT_DOUBLE_EQ(saved.planOrdinaryQuota[2], 111.098889);
    EXPECT_EQ(saved.planTotalQuota[1], 250);
    EXPECT_EQ(saved.planRegistered[0], 1);
    EXPECT_EQ(saved.planRegistered[2], 0)
        << "a row appended after the stored plan is not registered";
    EXPECT_EQ(saved.planYear[2], 2011);
    EXPECT_EQ(window.text17->text(), "");
    EXPECT_EQ(grid->plan(), BlankPlan());
}

TEST_F(ManualPlanTest, RowsAtTheEnds) {
    PIANOBENE window;
    Load(window, "Pressa");
    window.RemoveLastManualPlanRow();
    ASSERT_EQ(window.TDBGrid1->plan().size(), 1u);
    beeps = 0;
    window.RemoveLastManualPlanRow();  // the only row, and registered
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(window.TDBGrid1->plan().size(), 1u);
    for (int i = 1; i < 61; ++i) window.AppendManualPlanRow();
    EXPECT_EQ(window.TDBGrid1->plan().size(), 61u);
    window.AppendManualPlanRow();
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(window.TDBGrid1->plan().size(), 61u);
}

TEST_F(ManualPlanTest, ASaveWithoutChangesMakesThePlanManual) {
    PIANOBENE window;
    Load(window, "Pressa");
    const core::FixedAssetRecord before = Asset("00010");
    window.SaveManualDepreciationPlan();
    core::FixedAssetRecord after = Asset("00010");
    EXPECT_EQ(after.manualPlan, 1);
    after.manualPlan = 0;
    EXPECT_EQ(core::records::Encode(after), core::records::Encode(before))
        << "nothing else changes";

    VARBENE change;
    change.text17->setText("Pressa");
    change.LoadFixedAsset();
    EXPECT_EQ(change.TDBGrid1->caption(), "Piano ammortamento (registrato manualmente)");
    VISBENE view;
    view.text17->setText("Pressa");
    view.ShowFixedAsset();
    EXPECT_EQ(view.TDBGrid1->caption(), "Piano ammortamento (registrato manualmente)");
}

TEST_F(ManualPlanTest, AFailedRewriteLeavesThePlanAsStored) {
    const auto before = core::records::Encode(Asset("00010"));
    PIANOBENE window;
    Load(window, "Pressa");
    window.AppendManualPlanRow();
    FailEachWrite(
        2,  // the rewrite and the commit
        [&] { window.SaveManualDepreciationPlan(); },
        [&] {
            EXPECT_EQ(core::records::Encode(Asset("00010")), before);
            EXPECT_EQ(window.TDBGrid1->plan().size(), 3u) << "the window keeps the plan";
        },
        isam::kDiskError);
    EXPECT_EQ(Asset("00010").planRowCount, 2);
}

TEST_F(ManualPlanTest, AnAssetGoneOrDisposedIsNotWritten) {
    PIANOBENE window;
    Load(window, "Pressa");
    core::FixedAssetRecord disposed = Asset("00010");
    disposed.disposed = 1;
    PutAsset("00010", disposed);
    window.SaveManualDepreciationPlan();
    EXPECT_EQ(Shown(), QStringList({"Bene già dismesso"}));
    EXPECT_EQ(Asset("00010").manualPlan, 0);

    core::store::OpenArchives assetsOpen({core::store::Archive::Assets});
    core::store::Remove<core::FixedAssetRecord>("00010");
    assetsOpen.Close();
    window.SaveManualDepreciationPlan();
    EXPECT_EQ(Shown().last(), "Il bene ammortizzabile non è più presente");
    EXPECT_TRUE(AssetIds().isEmpty());
}

// The manual plan typed at its edges: "Costo" takes the widest base its stored field holds,
// and the grid shows it whole; a plan whose quota would pass the largest total is refused at
// the save with its reason, and nothing is written.
TEST_F(ManualPlanTest, APlanBeyondItsDomainsIsRefusedAtTheSave) {
    const auto before = core::records::Encode(Asset("00010"));
    PIANOBENE window;
    Load(window, "Pressa");
    PlanGrid* grid = window.TDBGrid1;
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnBase, "99999999999999,99"));
    EXPECT_EQ(PlanCellText(grid->plan(), 1, kColumnBase), "9.999.999.999.999,99");
    const QString widest = PlanCellText(grid->plan(), 1, kColumnBase);
    EXPECT_GE(grid->Split1->columnWidth(kColumnBase),
              grid->Split1->fontMetrics().horizontalAdvance(widest));
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnOrdinaryPercent, "99,99"));
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnAnticipatedPercent, "99,99"));
    // The two quotas within a total, their sum beyond: no total shows beside it.
    EXPECT_EQ(PlanCellText(grid->plan(), 1, kColumnTotalQuota), "fuori limite");
    window.SaveManualDepreciationPlan();
    EXPECT_EQ(Shown(), QStringList({"Piano non registrato: la riga 2 del piano ha in \"Totale\" un "
                                    "valore oltre il limite di 9.999.999.999.999,99."}));
    EXPECT_EQ(core::records::Encode(Asset("00010")), before);
    // At a hundred percent in all the quota is the base itself: saved.
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnOrdinaryPercent, "50"));
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnAdjustment, "50"));
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnAnticipatedPercent, "0"));
    window.SaveManualDepreciationPlan();
    EXPECT_EQ(Shown().size(), 1);
    EXPECT_EQ(Asset("00010").planTotalQuota[1], 9'999'999'999'999.99);
}

// An amount cell's editor opens on the cell's figure to the cent, as the money type holds it,
// and stores a typed figure as typed: 5.555.555.555.555,55 opens unchanged, a digit changed
// stores the new figure, and a third decimal is refused.
TEST_F(ManualPlanTest, AnAmountCellsEditorRoundTripsItsFigure) {
    constexpr std::int64_t kBase = 555'555'555'555'555;
    PIANOBENE window;
    LoadWithBase(window, platform::Currency::FromCents(kBase).ToDouble());
    PlanGrid* grid = window.TDBGrid1;
    const auto base = [&] { return Base(grid); };
    EXPECT_EQ(grid->model()->EditText(1, kColumnBase), "5555555555555,55");
    EXPECT_EQ(PlanCellText(grid->plan(), 1, kColumnBase), "5.555.555.555.555,55");
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnBase, "5555555555555,55"));
    EXPECT_EQ(base(), platform::Currency::FromCents(kBase));
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnBase, "5555555555555,56"));
    EXPECT_EQ(base(), platform::Currency::FromCents(kBase + 1));
    EXPECT_EQ(grid->model()->EditText(1, kColumnBase), "5555555555555,56");
    EXPECT_EQ(PlanCellText(grid->plan(), 1, kColumnBase), "5.555.555.555.555,56");
    beeps = 0;
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnBase, "8285609505752,469"));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(base(), platform::Currency::FromCents(828'560'950'575'246));
    window.SaveManualDepreciationPlan();
    EXPECT_EQ(platform::Currency::FromStored(Asset("00010").planBase[1]),
              platform::Currency::FromCents(828'560'950'575'246));
}

// The "Costo" editor driven key by key, the caret moved as the user moves it: it opens on the
// figure the cell shows, takes a digit at the start and before the comma of "1000,00", and
// refuses with the refusal sound a digit or a comma that would leave a third decimal. A base
// stored off the cent (12,344951) shows and opens at the cent, rounded once (12,34), and keeps
// its figure when the editor is left unchanged.
TEST_F(ManualPlanTest, TheCostCellTakesKeysWhereTheCaretStands) {
    PIANOBENE window;
    LoadWithBase(window, 1000);
    PlanGrid* grid = window.TDBGrid1;
    const auto base = [&] { return Base(grid); };
    const struct {
        const char* opens;  // the cell's figure as it opens, the edit cases' starting text
        int caret;
        const char* typed;
        const char* becomes;
        int refused;
        std::int64_t storedCents;
    } cases[] = {
        {"1000,00", 0, "2", "21000,00", 0, 2'100'000},
        {"21000,00", 5, "3", "210003,00", 0, 21'000'300},
        {"210003,00", 9, "4", "210003,00", 1, 21'000'300},
        {"210003,00", 7, "4", "210003,00", 1, 21'000'300},
        {"210003,00", 6, ",", "210003,00", 1, 21'000'300},
        {"210003,00", 0, "9999999", "9999999210003,00", 0, 999'999'921'000'300},
        {"9999999210003,00", 0, "1", "9999999210003,00", 1, 999'999'921'000'300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opens << " at " << c.caret << " + " << c.typed);
        QLineEdit* editor = OpenCellEditor(grid, 1, kColumnBase);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), c.opens);
        editor->setCursorPosition(c.caret);
        beeps = 0;
        Type(editor, QString::fromLatin1(c.typed));
        EXPECT_EQ(editor->text(), c.becomes);
        EXPECT_EQ(beeps, c.refused);
        AcceptCell(editor);
        EXPECT_EQ(base(), platform::Currency::FromCents(c.storedCents));
    }
    // A comma between the digits of a whole figure, where it would leave three decimals.
    for (const char* whole : {"12345", "9999999999999"}) {
        SCOPED_TRACE(whole);
        QLineEdit* editor = OpenCellEditor(grid, 1, kColumnBase);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        Type(editor, QString::fromLatin1(whole));
        editor->setCursorPosition(whole[0] == '1' ? 2 : 1);
        beeps = 0;
        Type(editor, ",");
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(editor->text(), whole);
        AcceptCell(editor);
        EXPECT_EQ(base(), platform::Currency::FromCents(std::stoll(whole) * 100));
    }

    LoadWithBase(window, 12.344951);
    EXPECT_EQ(PlanCellText(grid->plan(), 1, kColumnBase), "12,34");
    QLineEdit* editor = OpenCellEditor(grid, 1, kColumnBase);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "12,34");
    AcceptCell(editor);
    EXPECT_EQ(grid->plan()[1].Value(kColumnBase), 12.344951) << "left unchanged, kept as stored";
    EXPECT_TRUE(TypeIntoCell(grid, 1, kColumnBase, "12,35"));
    EXPECT_EQ(base(), platform::Currency::FromCents(1235));
}

// A text pasted or dropped into a cell of the second row is judged whole, as the cell judges
// keys, where the selection or the caret stands, by every way it comes in: a figure that reads
// as the amount fields read one and fits the column is taken exactly; anything else is refused
// with the refusal sound, the cell keeping what it held and storing nothing new.
TEST_F(ManualPlanTest, APasteIntoACellIsJudgedWholeAsItsKeys) {
    PIANOBENE window;
    window.show();
    LoadWithBase(window, 1000);
    PlanGrid* grid = window.TDBGrid1;
    const struct {
        int column;
        const char* opens;
        int caret;  // -1: over the whole text selected
        const char* pasted;
        const char* becomes;  // nullptr: refused, the cell keeps what it opened with
        double stored;
    } cases[] = {
        {kColumnBase, "1000,00", -1, "1.234,56", "1234,56", 1234.56},
        {kColumnBase, "1000,00", -1, " 9.999.999.999.999,99 ", "9999999999999,99",
         9'999'999'999'999.99},
        {kColumnBase, "1000,00", -1, "1.000,005", nullptr, 1000},
        {kColumnBase, "1000,00", -1, "12,345", nullptr, 1000},
        {kColumnBase, "1000,00", -1, "abc", nullptr, 1000},
        {kColumnBase, "1000,00", -1, "-5", nullptr, 1000},
        {kColumnBase, "1000,00", -1, "12345678901234", nullptr, 1000},
        {kColumnBase, "1000,00", 4, "5", "10005,00", 10005},
        {kColumnBase, "1000,00", 5, "5", nullptr, 1000},  // a third decimal
        {kColumnOrdinaryPercent, "50", -1, "12.5", "12,5", 12.5},
        {kColumnOrdinaryPercent, "50", -1, "100", nullptr, 50},
        {kColumnOrdinaryPercent, "50", 0, "1", nullptr, 50},  // "150"
        {kColumnAdjustment, "0", -1, "-5", "-5", -5},
        {kColumnAnticipatedPercent, "0", -1, "-5", nullptr, 0},
    };
    for (const auto& c : cases) {
        for (const testsupport::PasteWay way : testsupport::kPasteWays) {
            // A drop lands at the caret: it replaces no selection.
            if (way == testsupport::PasteWay::Drop && c.caret < 0) continue;
            SCOPED_TRACE(testing::Message() << c.column << " \"" << c.pasted << "\" at " << c.caret
                                            << " by " << PasteWayName(way));
            QLineEdit* editor = OpenCellEditor(grid, 1, c.column);
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(editor->text(), c.opens);
            if (c.caret < 0)
                editor->selectAll();
            else
                editor->setCursorPosition(c.caret);
            beeps = 0;
            testsupport::PasteBy(editor, QString::fromLatin1(c.pasted), way,
                                 main_window::PasteText);
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.becomes ? c.becomes : c.opens));
            EXPECT_EQ(beeps, c.becomes ? 0 : 1);
            AcceptCell(editor);
            EXPECT_EQ(grid->plan()[1].Value(c.column), c.stored);
            // Back to the figure the case opens with.
            ASSERT_TRUE(TypeIntoCell(grid, 1, c.column, QString::fromLatin1(c.opens)));
        }
    }
}

// Delete takes out the character after the caret as Backspace the one before, in every
// column that takes typing, the comma included; the figure left is stored, and a deletion that
// would leave a figure the column does not take is refused with the refusal sound.
TEST_F(ManualPlanTest, DeleteTakesOutTheCharacterAfterTheCaret) {
    PIANOBENE window;
    window.show();
    LoadWithBase(window, 1000);
    PlanGrid* grid = window.TDBGrid1;
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnOrdinaryPercent, "20,5"));
    const struct {
        int column;
        const char* opens;
        const char* leaves[8];  // by caret, from 0 to the end
        int carets;
    } cases[] = {
        {kColumnBase,
         "1000,00",
         {"000,00", "100,00", "100,00", "100,00", "100000", "1000,0", "1000,0", "1000,00"},
         8},
        // "205": a percentage of 100 or more, refused.
        {kColumnOrdinaryPercent, "20,5", {"0,5", "2,5", nullptr, "20,", "20,5"}, 5},
    };
    for (const auto& c : cases) {
        for (int caret = 0; caret < c.carets; ++caret) {
            SCOPED_TRACE(testing::Message() << c.column << " at " << caret);
            for (const int key : {int(Qt::Key_Delete), int(Qt::Key_Backspace)}) {
                const bool backspace = key == Qt::Key_Backspace;
                // Backspace after the character Delete takes out leaves the same text.
                if (backspace && caret == c.carets - 1) continue;
                QLineEdit* editor = OpenCellEditor(grid, 1, c.column);
                ASSERT_NE(editor, nullptr);
                ASSERT_EQ(editor->text(), c.opens);
                editor->setCursorPosition(backspace ? caret + 1 : caret);
                beeps = 0;
                Press(editor, key, QString(QChar(backspace ? 8 : 0x7f)));
                const char* leaves = c.leaves[caret];
                EXPECT_EQ(editor->text(), QString::fromLatin1(leaves ? leaves : c.opens));
                EXPECT_EQ(beeps, leaves ? 0 : 1);
                editor->setText(QString::fromLatin1(c.opens));
                AcceptCell(editor);
            }
        }
    }
    QLineEdit* editor = OpenCellEditor(grid, 1, kColumnBase);
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(4);
    Press(editor, Qt::Key_Delete, QString(QChar(0x7f)));
    AcceptCell(editor);
    EXPECT_EQ(Base(grid), platform::Currency::FromCents(10'000'000));
}

// A "Costo" emptied, or a "% Ant." emptied, leaves the row's quotas as they were: "&Registra"
// refuses the plan naming the row and the column, nothing is stored, and the focus goes to the
// cell named.
TEST_F(ManualPlanTest, ARowWithAnEmptiedCostIsNotSaved) {
    const auto before = core::records::Encode(Asset("00010"));
    PIANOBENE window;
    window.show();
    QApplication::setActiveWindow(&window);
    Load(window, "Pressa");
    PlanGrid* grid = window.TDBGrid1;
    for (const int column : {kColumnBase, kColumnAnticipatedPercent}) {
        SCOPED_TRACE(column);
        QLineEdit* editor = OpenCellEditor(grid, 1, column);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        Press(editor, Qt::Key_Backspace, QStringLiteral("\b"));
        AcceptCell(editor);
        ASSERT_FALSE(grid->plan()[1].Number(column));
        window.command2->setFocus();
        window.command2->click();
        EXPECT_EQ(QApplication::focusWidget(), grid->Split1) << "the focus on the cell named";
        EXPECT_EQ(grid->Split1->currentIndex(), grid->model()->index(1, column));
        EXPECT_EQ(Shown().last(),
                  QStringLiteral("Piano non registrato: la riga 2 del piano non ha un valore in "
                                 "\"%1\".")
                      .arg(column == kColumnBase ? "Costo" : "% Ant."));
        EXPECT_EQ(core::records::Encode(Asset("00010")), before);
        EXPECT_EQ(window.text17->text(), "Pressa") << "the window keeps what was typed";
        ASSERT_TRUE(TypeIntoCell(grid, 1, column, "10"));
    }
    window.SaveManualDepreciationPlan();
    EXPECT_EQ(Asset("00010").planBase[1], 10);
}

// A cell beyond its column's domain (stored into the grid as no key can type it) shows
// "fuori limite", and so do the figures computed from it, while the others of its row keep theirs;
// "&Registra" refuses the plan naming the row and the column, stores nothing, and puts the focus
// on that cell, not on itself.
TEST_F(ManualPlanTest, ASaveRefusesACellBeyondItsDomainNamingItAndFocusingIt) {
    const auto before = core::records::Encode(Asset("00010"));
    PIANOBENE window;
    window.show();
    QApplication::setActiveWindow(&window);
    Load(window, "Pressa");
    PlanGrid* grid = window.TDBGrid1;
    ASSERT_TRUE(TypeIntoCell(grid, 1, kColumnAnticipatedPercent, "10"));
    constexpr int kComputed[] = {kColumnTotalPercent, kColumnOrdinaryQuota,
                                 kColumnAnticipatedQuota, kColumnTotalQuota};
    const struct {
        int column;
        const char* typed;
        const char* good;  // typed back after the case
        std::vector<int> noFigures;  // the computed cells made of it
        const char* message;
    } cases[] = {
        {kColumnOrdinaryPercent, "995", "50",
         {kColumnTotalPercent, kColumnOrdinaryQuota, kColumnTotalQuota},
         "Piano non registrato: la riga 2 del piano ha in \"% Ord.\" un valore oltre il limite "
         "di 100,00."},
        {kColumnAnticipatedPercent, "125", "10", {kColumnAnticipatedQuota, kColumnTotalQuota},
         "Piano non registrato: la riga 2 del piano ha in \"% Ant.\" un valore oltre il limite "
         "di 100,00."},
        {kColumnAdjustment, "-125", "0",
         {kColumnTotalPercent, kColumnOrdinaryQuota, kColumnTotalQuota},
         "Piano non registrato: la riga 2 del piano ha in \"-Ri +Ac\" un valore oltre il limite "
         "di 100,00."},
        {kColumnBase, "999999999999999", "5000",
         {kColumnOrdinaryQuota, kColumnAnticipatedQuota, kColumnTotalQuota},
         "Piano non registrato: la riga 2 del piano ha in \"Costo\" un valore oltre il limite "
         "di 9.999.999.999.999,99."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages->shown.clear();
        // (the description field left first: leaving it loads the asset again)
        grid->SetCurrentCell(0, kColumnNote);
        grid->CommitCell(1, c.column, QString::fromLatin1(c.typed));
        EXPECT_EQ(PlanCellText(grid->plan(), 1, c.column), "fuori limite");
        // On one line, whole in its column, the narrow ones of the percentages too.
        EXPECT_FALSE(grid->Split1->wordWrap());
        std::vector<int> shownOutOfRange = c.noFigures;
        shownOutOfRange.push_back(c.column);
        for (const int column : shownOutOfRange)
            EXPECT_GE(grid->Split1->columnWidth(column),
                      grid->Split1->fontMetrics().horizontalAdvance("fuori limite"))
                << column;
        for (const int computed : kComputed) {
            const bool noFigure = std::find(c.noFigures.begin(), c.noFigures.end(), computed) !=
                                  c.noFigures.end();
            const QString shown = PlanCellText(grid->plan(), 1, computed);
            EXPECT_EQ(shown == "fuori limite", noFigure) << computed << " " << shown.toStdString();
            if (!noFigure) {
                EXPECT_FALSE(shown.isEmpty()) << computed;
            }
        }
        window.command2->setFocus();
        window.command2->click();
        EXPECT_EQ(Shown(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(core::records::Encode(Asset("00010")), before);
        EXPECT_EQ(QApplication::focusWidget(), grid->Split1);
        EXPECT_EQ(grid->Split1->currentIndex(), grid->model()->index(1, c.column));
        grid->CommitCell(1, c.column, QString::fromLatin1(c.good));
        EXPECT_NE(PlanCellText(grid->plan(), 1, kColumnTotalQuota), "fuori limite");
    }
    // The operation itself refuses, and names the cell.
    Plan plan = grid->plan();
    plan[1].Set(kColumnOrdinaryPercent, 995);
    std::optional<PlanCell> refused;
    EXPECT_EQ(SaveManualDepreciationPlan("00010", plan, &refused), SaveResult::Failed);
    EXPECT_EQ(refused, (PlanCell{1, kColumnOrdinaryPercent}));
    EXPECT_EQ(core::records::Encode(Asset("00010")), before);
}

class ViewTest : public AssetsTest {};

TEST_F(ViewTest, AnAssetAndItsPlanShownReadOnly) {
    core::FixedAssetRecord lathe =
        AddAsset("00001", {"Tornio", "Macchine", "01/02/2020", 1000000.5, 12.5, true});
    lathe.disposed = 1;
    lathe.planRegistered[0] = 1;
    PutAsset("00001", lathe);
    AddAsset("00002", {"PC", "Ufficio", "10/01/2024", 750, 20});

    VISBENE window;
    EXPECT_EQ(window.TDBGrid1->caption(), "Piano ammortamento");
    window.text17->setText("tornio");
    window.ShowFixedAsset();
    EXPECT_EQ(window.text17->text(), "");
    EXPECT_EQ(window.Label300->text(), "Bene dismesso");
    EXPECT_EQ(window.Label101->text(), "Tornio");
    EXPECT_EQ(window.Label106->text(), "1.000.000,50");
    EXPECT_EQ(window.Label109->text(), "12,50");
    EXPECT_EQ(window.Label200->text(), "Riduzione 50% primo anno");
    EXPECT_EQ(window.TDBGrid1->plan().size(), 9u);
    beeps = 0;
    EXPECT_FALSE(TypeIntoCell(window.TDBGrid1, 1, kColumnNote, "x"));
    EXPECT_FALSE(TypeIntoCell(window.TDBGrid1, 1, kColumnAdjustment, "1"));

    window.text17->setText("PC");
    window.ShowFixedAsset();
    EXPECT_EQ(window.Label300->text(), "");
    EXPECT_EQ(window.Label200->text(), "");
    EXPECT_EQ(window.Label106->text(), "750,00");

    // A description that names nothing beeps and leaves the asset shown.
    beeps = 0;
    window.text17->setText("Niente");
    window.ShowFixedAsset();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(window.Label101->text(), "PC");
    EXPECT_TRUE(Shown().isEmpty());
}

}  // namespace
}  // namespace fixed_assets
