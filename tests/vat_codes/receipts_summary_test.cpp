// RIEPCORR: the receipts of a period summed by rate.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/windows/date_field.h"
#include "core/store/record_calls.h"
#include "vat_archives.h"
#include "vat_codes/windows/receipts_summary_window.h"

namespace vat_codes {
namespace {

// Receipts stored for every test: four in March 2026 and one on 1 April. Per-rate results
// therefore come from adding rows together, and a March period has to leave the " 4" receipt out.
class RiepcorrTest : public VatArchives {
protected:
    void SetUp() override {
        VatArchives::SetUp();
        AddReceipt(QStringLiteral("20260302"), QStringLiteral(" 22"), 100, 22);
        AddReceipt(QStringLiteral("20260305"), QStringLiteral(" 10"), 50, 5);
        AddReceipt(QStringLiteral("20260310"), QStringLiteral(" 22"), 200, 44);
        // This receipt has the " 22" rate but must not enter that rate's sums. March gives 100 +
        // 200 = 300 taxable, not 330.
        AddReceipt(QStringLiteral("20260311"), QStringLiteral(" 22"), 30, 0, 30);  // outside VAT
        AddReceipt(QStringLiteral("20260401"), QStringLiteral(" 4"), 10, 0.4);
    }

    // The four cells of result row `row`: rate, total, taxable, VAT.
    static QStringList Row(const RIEPCORR& window, int row) {
        // Row number and array index are different things. Element 8 of the label arrays holds the
        // column heading, so results past the seventh row sit at a shifted index. Go through
        // ElementOfRow instead of indexing with the row.
        const int e = RIEPCORR::ElementOfRow(row);
        return {window.Aliquota[e]->text(), window.Totale[e]->text(),
                window.Imponibile[e]->text(), window.Iva[e]->text()};
    }
    // Puts both dates in by setText and clicks by code. Neither moves the focus, so the rules that
    // run on entering or leaving a date field stay out of it; tests of those rules move the focus
    // themselves.
    static void Summarise(RIEPCORR& window, const char* from, const char* to) {
        window.text1->setText(QString::fromLatin1(from));
        window.Text2->setText(QString::fromLatin1(to));
        window.command1->click();
    }
};

TEST_F(RiepcorrTest, SumsTheReceiptsOfThePeriodByRate) {
    RIEPCORR window;
    // The fixture's fixed clock supplies the 15 March start date, so the expected text does not
    // depend on the day the tests run.
    EXPECT_EQ(window.text1->text(), QStringLiteral("15/03/2026"));
    EXPECT_EQ(window.Text2->text(), QString(core::kNoDate));
    EXPECT_EQ(window.Aliquota[8]->text(), QStringLiteral("Aliquota"));

    Summarise(window, "01/03/2026", "31/03/2026");
    // Two receipts make this row: 100 + 200 taxable, 22 + 44 VAT, 366 in total. With 55 for the "
    // 10" rate the grand total below is 421.
    EXPECT_EQ(Row(window, 1), QStringList({" 22", "366,00", "300,00", "66,00"}));
    EXPECT_EQ(Row(window, 2), QStringList({" 10", "55,00", "50,00", "5,00"}));
    for (int row = 3; row <= 7; ++row) EXPECT_EQ(Row(window, row), QStringList({"", "", "", ""}));
    EXPECT_EQ(window.Label3->text(), QStringLiteral("421,00"));
    EXPECT_TRUE(messages.shown.empty());

    // A shorter period leaves no figures of the earlier one.
    Summarise(window, "05/03/2026", "05/03/2026");
    // Rows are given out anew by each summary: " 10" was in row 2 for the whole month and takes
    // row 1 when it is the only rate of the day.
    EXPECT_EQ(Row(window, 1), QStringList({" 10", "55,00", "50,00", "5,00"}));
    EXPECT_EQ(Row(window, 2), QStringList({"", "", "", ""}));
    EXPECT_EQ(window.Label3->text(), QStringLiteral("55,00"));
}

TEST_F(RiepcorrTest, RatesComeInTheOrderTheReceiptsWereRegisteredNotTheirDates) {
    // It has the earliest date of the period but the last place in the register, so sorting by
    // date would put " 4" in row 1. The April receipt of the same rate is outside the period and
    // adds nothing to the 10,00.
    AddReceipt(QStringLiteral("20260301"), QStringLiteral(" 4"), 10, 0.4);  // registered last
    RIEPCORR window;
    Summarise(window, "01/03/2026", "31/03/2026");
    EXPECT_EQ(Row(window, 1), QStringList({" 22", "366,00", "300,00", "66,00"}));
    EXPECT_EQ(Row(window, 2), QStringList({" 10", "55,00", "50,00", "5,00"}));
    EXPECT_EQ(Row(window, 3), QStringList({" 4", "10,40", "10,00", "0,40"}));
}

TEST_F(RiepcorrTest, EmptyEndDateMeansTheStartDayAndABadEndDateComputesNothing) {
    RIEPCORR window;
    // An end date holding just the year counts as empty. The start day is written into the field
    // and the period becomes that single day, which has one receipt of 100 + 22.
    Summarise(window, "02/03/2026", "__/__/2026");
    EXPECT_EQ(window.Text2->text(), QStringLiteral("02/03/2026"));
    EXPECT_EQ(Row(window, 1), QStringList({" 22", "122,00", "100,00", "22,00"}));

    // 31 February does not exist, so the summary stops at the message and the figures of the run
    // before stay on the window.
    Summarise(window, "01/03/2026", "31/02/2026");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(Row(window, 1), QStringList({" 22", "122,00", "100,00", "22,00"}));

    // Unlike a bad date, a reversed period does run: it clears the old figures and finds nothing
    // to show.
    Summarise(window, "31/03/2026", "01/03/2026");  // the end before the start: no rows
    EXPECT_EQ(Row(window, 1), QStringList({"", "", "", ""}));
    EXPECT_TRUE(window.Label3->text().isEmpty());
}

TEST_F(RiepcorrTest, EveryRateOfThePeriodIsShownBeyondTheSeventhRow) {
    // Makes the rates 3, 5, 7 and so on up to 17, with taxable amounts 100 to 800 and VAT 2 to 16.
    // With the " 4" receipt of SetUp, registered before them, April has nine rates.
    for (int rate = 1; rate <= 8; ++rate) {
        AddReceipt(QStringLiteral("20260420"), QStringLiteral(" %1").arg(rate * 2 + 1), rate * 100,
                   rate * 2);
    }
    RIEPCORR window;
    Summarise(window, "01/04/2026", "30/04/2026");
    // An ASSERT, because the checks below index labels that exist only if the window has grown to
    // nine rows.
    ASSERT_EQ(window.resultRows(), 9);
    EXPECT_EQ(Row(window, 1), QStringList({" 4", "10,40", "10,00", "0,40"}));
    // Row 1 belongs to " 4", so row 7 is the sixth rate made by the loop: 6 * 2 + 1 = 13, 600
    // taxable and 12 VAT.
    EXPECT_EQ(Row(window, 7), QStringList({" 13", "612,00", "600,00", "12,00"}));
    EXPECT_EQ(Row(window, 9), QStringList({" 17", "816,00", "800,00", "16,00"}));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Aliquota_10")), window.Aliquota[10]);
    // Taxable 3600 + 10 and VAT 72 + 0,40 give 3.682,40, so the total includes the rows added past
    // the seventh.
    EXPECT_EQ(window.Label3->text(), QStringLiteral("3.682,40"));
    // The total has to move down as rows are added, or it would cover the last of them.
    EXPECT_GT(window.Label3->y(), window.Totale[10]->y());
}

TEST_F(RiepcorrTest, ZeroSumsShowEmptyCells) {
    AddReceipt(QStringLiteral("20260501"), QStringLiteral(" 0"), 80, 0);
    RIEPCORR window;
    Summarise(window, "01/05/2026", "31/05/2026");
    // A sum of zero is shown as an empty cell, not as "0,00", while the rate " 0" itself is still
    // written.
    EXPECT_EQ(Row(window, 1), QStringList({" 0", "80,00", "80,00", ""}));
}

TEST_F(RiepcorrTest, TheRateShowsAsStoredNeverAsMarkup) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    AddReceipt(QStringLiteral("20260601"), QStringLiteral("<b>5</b>"), 10, 0.5);
    RIEPCORR window;
    Summarise(window, "01/06/2026", "30/06/2026");
    EXPECT_EQ(Row(window, 1), QStringList({"<b>5</b>", "10,50", "10,00", "0,50"}));
    // QLabel::text() returns the string as it was set even when it is drawn as rich text, so the
    // row check alone would pass with bold output. The text format is what proves the tags are
    // shown as characters.
    EXPECT_EQ(window.Aliquota[1]->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.Label3->textFormat(), Qt::PlainText);
}

TEST_F(RiepcorrTest, EnteringTheEndDateGivesTheYearPresetAndEmptiesTheResults) {
    RIEPCORR window;
    window.show();
    // Qt delivers focus events only within the active window; without this the setFocus calls
    // below would run no field rule.
    QApplication::setActiveWindow(&window);
    Summarise(window, "01/03/2026", "31/03/2026");
    ASSERT_FALSE(window.Label3->text().isEmpty());
    window.Text2->setFocus();
    EXPECT_EQ(window.Text2->text(), QStringLiteral("31/03/2026")) << "a whole date stays";
    EXPECT_TRUE(window.Label3->text().isEmpty());
    // The focus has to leave Text2 first, so that the later setFocus counts as a new entry.
    window.command1->setFocus();
    window.Text2->setText(QStringLiteral("31/__/2026"));
    window.Text2->setFocus();
    EXPECT_EQ(window.Text2->text(), QStringLiteral("__/__/2026")) << "typed in part";
    window.command1->setFocus();  // left unchanged: the start date
    EXPECT_EQ(window.Text2->text(), QStringLiteral("01/03/2026"));

    window.text1->setFocus();
    // A start date left empty falls back to today, which the fixed clock makes 15/03/2026.
    window.text1->setText(QString(core::kNoDate));
    window.command1->setFocus();
    EXPECT_EQ(window.text1->text(), QStringLiteral("15/03/2026"));
    window.text1->setFocus();
    // A real calendar date, refused because the session is open on 2026; the focus goes back to
    // the field.
    window.text1->setText(QStringLiteral("10/10/2025"));  // outside the open year
    window.command1->setFocus();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
    EXPECT_TRUE(window.text1->hasFocus());
}

TEST_F(RiepcorrTest, ABadEndDateLeftWhileTheMessageTakesTheWindowGetsTheYearPresetBack) {
    RIEPCORR window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.Text2->setFocus();
    window.Text2->setText(QStringLiteral("31/02/2026"));
    // The message took the activation; the window is activated again only after the handler.
    QApplication::setActiveWindow(nullptr);
    // Called directly because, with no active window, moving the focus would send no focus events.
    // The focus asked for by the handler can take effect only at the next activation, and the year
    // preset must come with it.
    window.Text2->Left();
    ASSERT_EQ(messages.shown.size(), 1u);
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(window.Text2->hasFocus());
    EXPECT_EQ(window.Text2->text(), QStringLiteral("__/__/2026"));
    EXPECT_EQ(window.Text2->cursorPosition(), 0);
    // Switching windows later is no new entry: the typed date stays.
    window.Text2->setText(QStringLiteral("20/03/2026"));
    // Activating a window also sends its focused field a focus-in event. That event must not be
    // taken for an entry, or 20/03/2026 would be replaced by the preset.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(window.Text2->text(), QStringLiteral("20/03/2026"));
}

TEST_F(RiepcorrTest, FocusMovesRunTheFieldRules) {
    RIEPCORR window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.text1->setFocus();
    window.Text2->setFocus();  // entering the end date: the year preset
    EXPECT_EQ(window.Text2->text(), QStringLiteral("__/__/2026"));
    window.Text2->setText(QStringLiteral("31/02/2026"));
    window.command1->setFocus();  // leaving a bad date: the message and the focus back
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
    EXPECT_TRUE(window.Text2->hasFocus());
    EXPECT_EQ(window.Text2->text(), QStringLiteral("__/__/2026"));
    // After a refusal the untouched preset is not turned into the start date, as it is when the
    // field is simply entered and left. The user must type a date.
    window.command1->setFocus();  // left again as preset: refused again, no date put in
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(window.Text2->hasFocus());
    EXPECT_EQ(window.Text2->text(), QStringLiteral("__/__/2026"));
    window.Text2->setCursorPosition(0);
    // Typed digits fill the blanks from the left and pass over the slash, so "2003" turns
    // "__/__/2026" into 20/03/2026.
    QTest::keyClicks(window.Text2, QStringLiteral("2003"));  // typed: it stands
    window.command1->setFocus();
    EXPECT_EQ(window.Text2->text(), QStringLiteral("20/03/2026"));
    EXPECT_EQ(messages.shown.size(), 2u);
}

}  // namespace
}  // namespace vat_codes
