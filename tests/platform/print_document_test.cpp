// The print document model: margins, line layout, flow onto new pages, orientation and
// rich-text blocks across pages.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "platform/print_document.h"
#include "support/qt_printers.h"

namespace printing {
namespace {

constexpr double kEpsilon = 1e-6;

struct MarginCase {
    const char* text;
    bool valid;
    double points;
};

TEST(ParseMarginTest, ReadsTheLengthsOfThePageSetUp) {
    const MarginCase cases[] = {
        {"20mm", true, 20 * platform::kPointsPerMm},
        {"0mm", true, 0},
        {"12,5mm", true, 12.5 * platform::kPointsPerMm},
        {"2cm", true, 20 * platform::kPointsPerMm},
        {"1in", true, 72},
        {"36pt", true, 36},
        {"1440", true, 72},
        {" 15 MM ", true, 15 * platform::kPointsPerMm},
        {"", false, 0},
        {"mm", false, 0},
        {"-5mm", false, 0},
        {"20 mm x", false, 0},
    };
    for (const MarginCase& c : cases) {
        double points = -1;
        EXPECT_EQ(platform::ParseMargin(c.text, points), c.valid) << c.text;
        if (c.valid) {
            EXPECT_NEAR(points, c.points, kEpsilon) << c.text;
        }
    }
}

class DocumentBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        builder.setup().marginTop = 20 * platform::kPointsPerMm;
        builder.setup().marginLeft = 15 * platform::kPointsPerMm;
        builder.font() = platform::TextFont{"Courier New", 10, false};
        builder.Start();
    }

    // Adds numbered lines until the document has the given number of pages.
    int FillUntilPage(int pages) {
        int written = 0;
        while (builder.document().PageCount() < pages) builder.AddLine(QString::number(++written));
        return written;
    }

    platform::DocumentBuilder builder;
};

TEST_F(DocumentBuilderTest, LinesStandAtTheMarginsOneUnderTheOtherInTheirFonts) {
    builder.AddLine("Registro IVA");
    builder.AddLine("");
    builder.font().bold = true;
    builder.font().pointSize = 12;
    builder.AddLine("Totale");

    const platform::PrintDocument& document = builder.document();
    ASSERT_EQ(document.PageCount(), 1);
    const platform::PrintPage& page = document.pages[0];
    EXPECT_EQ(page.Texts(), QStringList({"Registro IVA", "", "Totale"}));
    const platform::LineMetrics ten =
        platform::MeasureLine(platform::TextFont{"Courier New", 10, false});
    EXPECT_NEAR(page.lines[0].left, 15 * platform::kPointsPerMm, kEpsilon);
    EXPECT_NEAR(page.lines[0].top, 20 * platform::kPointsPerMm, kEpsilon);
    EXPECT_NEAR(page.lines[0].baseline, page.lines[0].top + ten.ascent, kEpsilon);
    EXPECT_NEAR(page.lines[1].top, page.lines[0].top + ten.height, kEpsilon);
    EXPECT_NEAR(page.lines[2].top, page.lines[0].top + 2 * ten.height, kEpsilon);
    EXPECT_EQ(page.lines[0].font, (platform::TextFont{"Courier New", 10, false}));
    EXPECT_EQ(page.lines[2].font, (platform::TextFont{"Courier New", 12, true}));
    EXPECT_GT(platform::MeasureLine(page.lines[2].font).height, ten.height);
}

TEST_F(DocumentBuilderTest, SixtyFiveLinesOfTenPointsFitAPortraitSheetWithTheUsualMargins) {
    for (int i = 1; i <= 65; ++i) builder.AddLine(QString::number(i));
    EXPECT_EQ(builder.document().PageCount(), 1);
}

TEST_F(DocumentBuilderTest, ALineThatPassesTheBottomFlowsOntoANewPage) {
    const int written = FillUntilPage(2);
    const platform::PrintDocument& document = builder.document();
    const platform::PrintPage& first = document.pages[0];
    const platform::PrintLine& last = first.lines.back();
    EXPECT_LE(last.top + platform::MeasureLine(last.font).height,
              first.size.height() - builder.setup().marginBottom + kEpsilon);
    ASSERT_EQ(document.pages[1].lines.size(), 1u);
    EXPECT_EQ(document.pages[1].lines[0].text, QString::number(written));
    EXPECT_NEAR(document.pages[1].lines[0].top, 20 * platform::kPointsPerMm, kEpsilon);
}

TEST_F(DocumentBuilderTest, SetUpChangesTakeEffectOnTheNextPage) {
    builder.AddLine("verticale");
    builder.setup().orientation = QPageLayout::Landscape;
    builder.setup().marginLeft = 30 * platform::kPointsPerMm;
    builder.AddLine("ancora verticale");
    builder.NewPage();
    builder.AddLine("orizzontale");

    const platform::PrintDocument& document = builder.document();
    ASSERT_EQ(document.PageCount(), 2);
    EXPECT_EQ(document.pages[0].orientation, QPageLayout::Portrait);
    EXPECT_NEAR(document.pages[0].lines[1].left, 15 * platform::kPointsPerMm, kEpsilon);
    EXPECT_EQ(document.pages[1].orientation, QPageLayout::Landscape);
    EXPECT_GT(document.pages[1].size.width(), document.pages[1].size.height());
    EXPECT_NEAR(document.pages[1].lines[0].left, 30 * platform::kPointsPerMm, kEpsilon);
}

TEST_F(DocumentBuilderTest, StartDropsThePreviousDocumentAndEndStopsWriting) {
    builder.AddLine("vecchio");
    builder.NewPage();
    builder.Start();
    builder.AddLine("nuovo");
    builder.End();
    builder.AddLine("dopo la fine");
    builder.NewPage();
    ASSERT_EQ(builder.document().PageCount(), 1);
    EXPECT_EQ(builder.document().pages[0].Texts(), QStringList({"nuovo"}));
}

TEST_F(DocumentBuilderTest, ARichTextBlockLongerThanAPageIsCutBetweenLinesAcrossPages) {
    builder.AddLine("Agenda");
    QString html = "<p><b>Appuntamenti</b></p>";
    for (int i = 1; i <= 150; ++i) html += QString("<p>Riga numero %1 dell'agenda</p>").arg(i);
    builder.AddRichText(html);
    builder.AddLine("Fine");

    const platform::PrintDocument& document = builder.document();
    ASSERT_GE(document.PageCount(), 2);
    double shown = 0;
    for (const platform::PrintPage& page : document.pages) {
        for (const platform::RichTextBlock& block : page.richTexts) {
            EXPECT_NEAR(block.sliceTop, shown, kEpsilon);  // no band lost or shown twice
            EXPECT_LE(block.top + block.height,
                      page.size.height() - builder.setup().marginBottom + kEpsilon);
            shown += block.height;
        }
    }
    const auto laidOut =
        platform::LayoutRichText(html, builder.font(), document.pages[0].richTexts[0].width);
    EXPECT_NEAR(shown, laidOut->size().height() / platform::LayoutUnitsPerPoint(), 1e-3);
    EXPECT_EQ(document.pages.back().lines.back().text, "Fine");
    EXPECT_GT(document.pages.back().lines.back().top, document.pages.back().richTexts[0].top);
}

}  // namespace
}  // namespace printing
