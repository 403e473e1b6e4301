// The asset cards STABENE, the summary RIEPBENE and the list ELENBENE, on the print control's
// document (and one PDF read back).
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "core/records/fixed_asset_record.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/date_field.h"
#include "core/windows/print_preview_window.h"
#include "fixed_assets/asset_card.h"
#include "fixed_assets/asset_list_print.h"
#include "fixed_assets/depreciation_summary.h"
#include "fixed_assets/windows/asset_card_print_window.h"
#include "fixed_assets/windows/asset_list_print_window.h"
#include "fixed_assets/windows/depreciation_summary_window.h"
#include "fixed_assets/yearly_depreciation.h"
#include "isam/isam.h"
#include "many_assets_fixture.h"
#include "platform/amounts.h"
#include "platform/number_edit.h"
#include "platform/print_control.h"
#include "support/pdf_text.h"

namespace fixed_assets {
namespace {

using platform::Currency;

// Expected strings are spelled out here instead of being taken from the printing code, so a change
// of layout there shows up as a failed comparison.
const QString kCardRule(96, QChar(0x00AF));
// The list's rule, as much wider as its three amount columns grew to hold the widest sum of
// the money type (from 14, 16 and 16 to 24 each).
const QString kListRule(88 + 26, QChar(0x00AF));

class PrintsTest : public ManyAssetsTest {
protected:
    // Registers the 2024 quotas that the printed figures depend on. ASSERT_EQ returns from this
    // helper only, so after a failure the calling test still runs on and compares unregistered
    // figures.
    void Run2024() {
        ASSERT_EQ(ApplyYearlyDepreciation({2024, {}, {}}, DepreciationAction::Register),
                  MarkResult::Done);
    }
    QStringList Items(const QListWidget* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items;
    }
    // Flattens the pages of the control's document into one list of lines. The summary prints
    // without a preview, so its test reads the document here and not through `pages`.
    QStringList PrintedLines() {
        QStringList lines;
        for (const auto& page : core::Antep().VSPrinter->Document().pages) lines << page.Texts();
        return lines;
    }
};

// The summary's line: its amount in a column that holds the widest sum of the money type.
QString Line(const QString& name, const QString& amount) {
    // leftJustified pads but does not cut, so a name longer than 31 characters would push the
    // amount out of its column; callers pass the name as it is expected in print.
    return name.leftJustified(31) + amount.rightJustified(24);
}

// The car costs 25.000,00 and has one registered row: 10% for 2024, that is 2.500,00, which leaves
// a residue of 22.500,00.
TEST_F(PrintsTest, TheCardOfTheCarAfterTheRun) {
    Run2024();
    STABENE window;
    window.text17->setText("Autovettura X");
    window.Check1->setChecked(true);
    window.PrintAssetCards();
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& card = pages[0];
    const QStringList heading = {kCardRule,
                                 QString(28, ' ') + "SCHEDA BENE AMMORTIZZABILE: Autovettura X",
                                 "ROSSI SRL", "Via Roma 1", "Milano", "P.IVA 01234567890", kCardRule};
    EXPECT_EQ(card.mid(0, 7), heading);
    EXPECT_EQ(card[7], "Categoria: " + QStringLiteral("Mezzi").leftJustified(30) + "  Classe: ");
    EXPECT_EQ(card[8], "Data: 15/06/2024  Rif. doc.: ");
    // This "già amm." is the amount entered with the asset, so it stays 0,00 after the run; the
    // 2.500,00 just registered appears only in the closing block.
    EXPECT_EQ(card[9], "Importo: " + QStringLiteral("25.000,00").leftJustified(14) +
                           "Importo già amm.: " + QStringLiteral("0,00").leftJustified(14) +
                           "Importo da amm.: " + QStringLiteral("25.000,00").leftJustified(14));
    EXPECT_EQ(card[12],
              "anno          costo  %ord. -ri+an  %tot.   quota ordin. %ant.   quota antic.   "
              "quota totale");
    // The trailing "ammort." marks a registered row. The 2025 row below has not been registered
    // and ends at its amount.
    EXPECT_EQ(card[13],
              "2024      25.000,00  10,00   0,00  10,00       2.500,00  0,00           0,00       "
              "2.500,00 ammort.");
    EXPECT_TRUE(card[14].startsWith("2025") && card[14].endsWith("5.000,00"));
    // The plan has six rows, at indexes 13 to 18, so the closing block starts at 19.
    EXPECT_EQ(card.mid(19),
              QStringList({"", "Importo da ammortizzare:     25.000,00",
                           "Importo ammortizzato:   " + QStringLiteral("2.500,00").rightJustified(14),
                           "Residuo da ammortizzare:     22.500,00", ""}));

    // Without the full heading; a disposed asset's closing line.
    window.Check3->setChecked(false);
    // Check4, the sheet numbering, depends on the full heading and is disabled with it.
    EXPECT_FALSE(window.Check4->isEnabled());
    window.text17->setText("Vecchio tornio");
    window.PrintAssetCards();
    // The address and VAT lines are gone, so the second rule moves up from index 6 to index 3.
    EXPECT_EQ(pages[0][2], "ROSSI SRL");
    EXPECT_EQ(pages[0][3], kCardRule);
    EXPECT_EQ(pages[0].last(), "Bene dismesso:  ");

    // No asset has this description: the window beeps once and opens no preview. Both counters are
    // cumulative and have to be reset first.
    beeps = 0;
    previews = 0;
    window.text17->setText("Trattore");
    window.PrintAssetCards();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(previews, 0);
}

TEST_F(PrintsTest, AllCardsCarryTheirSheetNumbers) {
    STABENE window;
    window.Option3->setChecked(true);
    window.Check4->setChecked(true);
    window.text10->setText("5");
    window.Check1->setChecked(true);
    window.PrintAssetCards();
    ASSERT_EQ(pages.size(), 4u) << "a new page between two cards, none after the last";
    // The number ends at column 94: 9 characters of name, 83 blanks and " 5". The start number
    // goes up by one for each card, so the four sheets carry 5 to 8.
    EXPECT_EQ(pages[0][2], "ROSSI SRL" + QString(83, ' ') + " 5");
    EXPECT_EQ(pages[1][2], "ROSSI SRL" + QString(83, ' ') + " 6");
    EXPECT_EQ(pages[3][2], "ROSSI SRL" + QString(83, ' ') + " 8");
    EXPECT_EQ(pages[1][1].trimmed(), "SCHEDA BENE AMMORTIZZABILE: Furgone");

    window.Check5->setChecked(true);
    window.PrintAssetCards();
    // A four-digit year, the slash and the number take six characters, so 79 blanks keep the same
    // right edge: 9 + 79 + 6 = 94.
    EXPECT_EQ(pages[0][2], "ROSSI SRL" + QString(79, ' ') + core::gYear + "/5");

    // Sheet 0 is refused; the selection mode has no sheet number and compares whole strings.
    window.text10->setText("0");
    previews = 0;
    window.PrintAssetCards();
    EXPECT_EQ(Shown().last(), "Il numero di pagina iniziale non può essere zero");
    EXPECT_EQ(previews, 0);
    // Choosing the selection mode clears Check4 itself; the test does not uncheck it.
    window.Option2->setChecked(true);
    EXPECT_FALSE(window.Check4->isChecked());
    EXPECT_FALSE(window.Check5->isEnabled());
    EXPECT_FALSE(window.text17->isEnabled());
    // The stored category is "Mezzi", so finding three of the four assets shows that case is
    // ignored. PC belongs to "Ufficio" and is left out, while the disposed Vecchio tornio is
    // included.
    window.text2->setText("MEZZI");
    window.PrintAssetCards();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2][2], "ROSSI SRL");
    EXPECT_EQ(pages[2][1].trimmed(), "SCHEDA BENE AMMORTIZZABILE: Vecchio tornio");

    // Without the preview the cards go to the printer (the PDF printer here): four sheets.
    window.Option3->setChecked(true);
    // The selection mode cleared Check4 and the test does not set it again, so the 0 still in
    // text10 does not stop this print.
    window.Check1->setChecked(false);
    window.PrintAssetCards();
    const QString file = core::Antep().VSPrinter->PrintedFile();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(testsupport::PdfPageCount(file), 4);
    const QStringList pdf = testsupport::PdfPages(file);
    ASSERT_EQ(pdf.size(), 4);
    // PC is the third of the four cards, after Autovettura X and Furgone.
    EXPECT_TRUE(pdf[2].contains("SCHEDA BENE AMMORTIZZABILE: PC"));
    // The print window is reached through a global accessor and is not owned by the test, which
    // therefore unloads it before ending.
    core::UnloadAntep();
}

// Units are ten-thousandths: 100059 is 10,0059 and prints 10,00, while 100060 prints 10,01.
// Rounding at the half cent would already give 10,01 for 100050, so the limit has to be tested on
// both sides.
TEST_F(PrintsTest, TheCardResidueDropsLessThanSixTenThousandths) {
    const struct {
        std::int64_t units;
        QString printed;
    } cases[] = {{100050, "10,00"}, {100059, "10,00"}, {100060, "10,01"}, {100000, "10,00"},
                 {100099, "10,01"}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::FormatAmount(CardResidue(Currency::FromUnits(c.units)).ToDouble()),
                  c.printed)
            << c.units;
    // On a card: a plan of 10.0050 with nothing registered.
    core::FixedAssetRecord asset = Asset(kPc);
    // planRowCount holds the index of the last row, so 0 means a plan of one row; the later rows
    // of the copied record are then ignored.
    asset.planRowCount = 0;
    asset.planTotalQuota[0] = 10.005;
    const QStringList lines = AssetCardLines(asset, "ROSSI SRL", {}, {.fullHeading = false});
    EXPECT_EQ(lines[lines.size() - 2], "Residuo da ammortizzare:         10,00");
}

// A quota stored unrounded prints at its cent, rounded once: 12,344951 is 12,34, where a
// rounding to the ten-thousandth first (12,3450) would print 12,35.
TEST_F(PrintsTest, TheCardPrintsAnUnroundedQuotaAtItsCentRoundedOnce) {
    core::FixedAssetRecord asset = Asset(kPc);
    // As above, 0 leaves a single row, the one filled in below.
    asset.planRowCount = 0;
    asset.planYear[0] = 2030;
    asset.planBase[0] = 123.45;
    asset.planOrdinaryPercent[0] = asset.planTotalPercent[0] = 10;
    asset.planAdjustmentPercent[0] = asset.planAnticipatedPercent[0] = 0;
    asset.planOrdinaryQuota[0] = asset.planTotalQuota[0] = 12.344951;
    asset.planAnticipatedQuota[0] = 0;
    const QStringList card = AssetCardLines(asset, "ROSSI SRL", {}, {.fullHeading = false});
    // QStringList::contains compares whole entries, so this also proves that nothing follows the
    // total, such as the mark of a registered row.
    EXPECT_TRUE(
        card.contains("2030         123,45  10,00   0,00  10,00          12,34  0,00"
                      "           0,00          12,34"))
        << card.join('\n').toStdString();
}

TEST_F(PrintsTest, TheSummaryOfTheYear) {
    RIEPBENE window;
    window.show();
    window.text1->setText("2024");
    window.command3Click();
    // Without grouping the list is a single line labelled "Totale:"; by category the closing label
    // has no colon.
    EXPECT_EQ(Items(window.List1), QStringList({Line("Totale:", "5.650,00")}));
    window.Option2->setChecked(true);
    window.command3Click();
    const QString hyphens = QString(31, ' ') + QString(24, '-');
    EXPECT_EQ(Items(window.List1),
              QStringList({Line("Mezzi", "5.500,00"), Line("Ufficio", "150,00"), hyphens,
                           Line("Totale", "5.650,00")}));
    // Counts registered rows only. Nothing is registered for 2024 yet, so the categories disappear
    // and only the hyphens and a zero total remain.
    window.Check1->setChecked(true);
    window.command3Click();
    EXPECT_EQ(Items(window.List1), QStringList({hyphens, Line("Totale", "0,00")}));
    Run2024();
    window.command3Click();
    // Mezzi is 2.500,00 for the car plus 2.000,00 for the van. The 1.000,00 missing against the
    // 5.500,00 above is the quota of the disposed Vecchio tornio, which the run does not register.
    const QStringList registered = {Line("Mezzi", "4.500,00"), Line("Ufficio", "150,00"), hyphens,
                                    Line("Totale", "4.650,00")};
    EXPECT_EQ(Items(window.List1), registered);

    // The print: the year the list was computed for, also after the field changed.
    window.text1->setText("2025");
    window.PrintDepreciationSummary();
    EXPECT_EQ(PrintedLines(), QStringList({"Ammortamento anno: 2024", ""}) + registered);
    EXPECT_EQ(previews, 0) << "no preview";

    // An empty list is computed first, after the year check.
    window.List1->clear();
    // The list must be empty for the year to be checked here: with a filled list the print uses
    // the lines already computed, as it did above.
    window.text1->setText("1939");
    beeps = 0;
    window.PrintDepreciationSummary();
    EXPECT_EQ(beeps, 1);
    window.text1->setText("2025");
    window.PrintDepreciationSummary();
    EXPECT_EQ(PrintedLines().first(), "Ammortamento anno: 2025");
    // Only 2024 was registered, so 2025 gives just the hyphens and the total.
    EXPECT_EQ(window.List1->count(), 2) << "by category, registered rows only";
    core::UnloadAntep();
}

// Six plans of 9.999.999.999.999,96 in one year add up as stored, to ...,76, in the general
// total and by category; every figure keeps a blank before it, as on the asset's card.
TEST_F(PrintsTest, TheSummaryOfTheWidestPlansAddsTheStoredFigures) {
    // In cents. The sum of six is 59.999.999.999.999,76, so a figure rounded anywhere on the way
    // would change the last digits.
    constexpr std::int64_t kQuota = 999'999'999'999'996;
    core::FixedAssetRecord wide = Asset(kPc);
    wide.planRowCount = 0;
    wide.planYear[0] = 2040;
    wide.planBase[0] = Currency::FromCents(kQuota).ToDouble();
    wide.planOrdinaryQuota[0] = Currency::FromCents(kQuota).ToDouble();
    wide.planTotalQuota[0] = Currency::FromCents(kQuota).ToDouble();
    wide.planOrdinaryPercent[0] = wide.planAdjustmentPercent[0] = wide.planTotalPercent[0] = 0;
    wide.planAnticipatedPercent[0] = wide.planAnticipatedQuota[0] = 0;
    wide.planRegistered[0] = 0;
    for (int i = 0; i < 6; ++i) {
        // The digit makes a name of 32 characters, one more than the name column holds.
        wide.category = QStringLiteral("Categoria con un nome di trenta%1").arg(i);
        PutAsset(QStringLiteral("0009%1").arg(i), wide);
    }
    const QString total = Line("Totale:", "59.999.999.999.999,76");
    EXPECT_EQ(SummariseDepreciation({.year = 2040}), QStringList({total}));
    const QStringList byCategory =
        SummariseDepreciation({.year = 2040, .grouping = SummaryGrouping::Category});
    // Six categories, the hyphens and the total. The printed names are equal once cut to 31
    // characters, so eight lines prove that grouping uses the full name.
    ASSERT_EQ(byCategory.size(), 8);
    EXPECT_EQ(byCategory[0], Line("Categoria con un nome di trenta", "9.999.999.999.999,96"));
    EXPECT_EQ(byCategory[7], Line("Totale", "59.999.999.999.999,76"));

    const QStringList card = AssetCardLines(wide, "ROSSI SRL", {}, {.fullHeading = false});
    EXPECT_TRUE(card.contains("2040 9.999.999.999.999,96   0,00   0,00   0,00 "
                              "9.999.999.999.999,96  0,00           0,00 9.999.999.999.999,96"))
        << card.join('\n').toStdString();
    EXPECT_TRUE(card.contains("Importo da ammortizzare: 9.999.999.999.999,96"));
}

TEST_F(PrintsTest, TheListAfterTheRunWithAndWithoutDisposedAssets) {
    Run2024();
    ELENBENE window;
    window.Check1->setChecked(true);
    window.PrintAssetList();
    ASSERT_EQ(pages.size(), 1u);
    // Same widths as the printed row: 30 for the name and three columns of 24.
    const auto row = [](const QString& name, const QString& a, const QString& b, const QString& c) {
        return name.leftJustified(30) + a.rightJustified(24) + b.rightJustified(24) +
               c.rightJustified(24);
    };
    const QStringList heading = {
        kListRule, QString(33, ' ') + "ELENCO BENI AMMORTIZZABILI ", "ROSSI SRL", kListRule,
        "Descrizione                   " + QString(10, ' ') + " Da ammortizz." + QString(8, ' ') +
            "  Già ammortizz." + QString(8, ' ') + " Residuo da amm."};
    const QString separator = QString(30, ' ') + QString(46 + 26, '-');
    // The heading takes five lines, the assets follow by description, and the totals add up by
    // column: 25.000 + 10.000 + 750 = 35.750.
    EXPECT_EQ(pages[0],
              heading + QStringList({row("Autovettura X", "25.000,00", "2.500,00", "22.500,00"),
                                     row("Furgone", "10.000,00", "4.000,00", "6.000,00"),
                                     row("PC", "750,00", "150,00", "600,00"), separator,
                                     row("", "35.750,00", "6.650,00", "29.100,00")}));
    window.Check2->setChecked(true);
    window.PrintAssetList();
    // Index 8 is the fourth asset row after the five heading lines. The disposed asset also enters
    // the totals, which grow by 1.000,00 in the first and last column.
    EXPECT_EQ(pages[0][8],
              row("Vecchio tornio", "1.000,00", "0,00", "1.000,00") + " dismesso");
    EXPECT_EQ(pages[0].last(), row("", "36.750,00", "6.650,00", "30.100,00"));
}

TEST_F(PrintsTest, AListPageHoldsSixtyOneAssetsAndClosesWithTheRule) {
    const core::FixedAssetRecord pc = Asset(kPc);
    {
        core::store::OpenArchives assetsOpen({core::store::Archive::Assets});
        isam::Batch many(core::store::Handle(core::store::Archive::Assets));
        for (int i = 0; i < 58; ++i) {
            core::FixedAssetRecord asset = pc;
            // Two digits keep the names in numeric order, and "Sedia" sorts between PC and Vecchio
            // tornio, so the last asset of the list is a known one.
            asset.assetDescription = QStringLiteral("Sedia %1").arg(i, 2, 10, QChar('0'));
            ASSERT_EQ(core::store::Add(QStringLiteral("1%1").arg(i, 4, 10, QChar('0')), asset), 0);
        }
        // The assets have to be committed before the print reads them; the fatal check avoids
        // counting pages over an incomplete archive.
        ASSERT_EQ(many.Commit(), 0);
        assetsOpen.Close();
    }
    PrintAssetList({.category = {}, .assetClass = {}, .withDisposed = true, .preview = true});  // 62 assets
    ASSERT_EQ(pages.size(), 2u);
    // Five heading lines, 61 assets and the closing rule.
    ASSERT_EQ(pages[0].size(), 5 + 61 + 1);
    EXPECT_EQ(pages[0].last(), kListRule);
    EXPECT_EQ(pages[1].mid(0, 5), pages[0].mid(0, 5)) << "the heading again";
    EXPECT_TRUE(pages[1][5].startsWith("Vecchio tornio"));
    // The heading, the one asset left over, the hyphens and the totals.
    EXPECT_EQ(pages[1].size(), 5 + 1 + 2);
}

}  // namespace
}  // namespace fixed_assets
