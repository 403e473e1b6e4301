// The print document model: margins, line layout, a page tightened onto its sheet, orientation
// and rich-text blocks across pages.
#include "platform/print_document.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QTextDocument>

#include "support/qt_printers.h"

namespace printing {
namespace {

// In points. It absorbs the rounding of sums of margins and line heights, and is far below
// anything visible on paper.
constexpr double kEpsilon = 1e-6;

// The points are compared only for valid texts; for the others the 0 is a filler.
struct MarginCase {
    const char* text;
    bool valid;
    double points;
};

TEST(ParseMarginTest, ReadsTheLengthsOfThePageSetUp) {
    // A comma is read as the decimal sign, and case and outer blanks don't matter. A bare number
    // counts twentieths of a point: 1440 / 20 = 72, the same as 1in. A unit without a number, a
    // negative length or text after the unit is refused.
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
        // Starts at a value that no case expects, so a parser that answers true without setting
        // the length fails the comparison.
        double points = -1;
        EXPECT_EQ(platform::ParseMargin(c.text, points), c.valid) << c.text;
        if (c.valid) {
            EXPECT_NEAR(points, c.points, kEpsilon) << c.text;
        }
    }
}

class DocumentBuilderTest : public ::testing::Test {
protected:
    // Margins and font are set before Start because a page takes its set-up when it opens; set
    // afterwards, they would leave the first page with the defaults.
    void SetUp() override {
        builder.setup().marginTop = 20 * platform::kPointsPerMm;
        builder.setup().marginLeft = 15 * platform::kPointsPerMm;
        builder.font() = platform::TextFont{"Courier New", 10, false};
        builder.Start();
    }

    // Adds numbered lines until the document has the given number of pages.
    int FillUntilPage(int pages) {
        // Each line's text is its own number, and the count returned includes the line that opened
        // the last page. A caller can therefore compare that line's text with the result.
        int written = 0;
        while (builder.document().PageCount() < pages) builder.AddLine(QString::number(++written));
        return written;
    }

    platform::DocumentBuilder builder;
};

TEST_F(DocumentBuilderTest, LinesStandAtTheMarginsOneUnderTheOtherInTheirFonts) {
    builder.AddLine("Registro IVA");
    builder.AddLine("");
    // A font change applies to lines added from here on; the two lines above keep the 10 points
    // they were added with.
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
    // A line's top depends on the heights of the lines above it, not on its own: the 12 point line
    // stands two 10 point heights down. The empty line takes up a full height like the others.
    EXPECT_NEAR(page.lines[2].top, page.lines[0].top + 2 * ten.height, kEpsilon);
    EXPECT_EQ(page.lines[0].font, (platform::TextFont{"Courier New", 10, false}));
    EXPECT_EQ(page.lines[2].font, (platform::TextFont{"Courier New", 12, true}));
    EXPECT_GT(platform::MeasureLine(page.lines[2].font).height, ten.height);
}

TEST_F(DocumentBuilderTest, SixtyFiveLinesOfTenPointsFitAPortraitSheetWithTheUsualMargins) {
    for (int i = 1; i <= 65; ++i) builder.AddLine(QString::number(i));
    EXPECT_EQ(builder.document().PageCount(), 1);
}

TEST_F(DocumentBuilderTest, APageWhoseLinesPassTheBottomIsTightenedOntoItsSheet) {
    // Landscape at 12 points: 71 lines stand far taller than the sheet.
    builder.setup().orientation = QPageLayout::Landscape;
    builder.font().pointSize = 12;
    // Orientation and margins are read when a page opens, so a new page is needed for them to
    // count. The first page stays behind, empty and upright.
    builder.NewPage();
    for (int i = 1; i <= 71; ++i) builder.AddLine(QString::number(i));
    builder.NewPage();
    builder.AddLine("seconda");
    builder.End();

    const platform::PrintDocument& document = builder.document();
    ASSERT_EQ(document.PageCount(), 3) << "the empty first page, the 71 lines, the next page";
    const platform::PrintPage& page = document.pages[1];
    ASSERT_EQ(page.lines.size(), 71u) << "no line dropped";
    // The height a line of this font takes when nothing is tightened, used as the yardstick for
    // the pitch.
    const double natural = platform::MeasureLine(page.lines[0].font).height;
    const double pitch = page.lines[1].top - page.lines[0].top;
    EXPECT_LT(pitch, natural);
    for (std::size_t i = 1; i < page.lines.size(); ++i) {
        EXPECT_NEAR(page.lines[i].top - page.lines[i - 1].top, pitch, kEpsilon) << i;
        EXPECT_EQ(page.lines[i].font.pointSize, 12) << "the font stays";
    }
    EXPECT_NEAR(page.lines[0].top, 20 * platform::kPointsPerMm, kEpsilon);
    const platform::PrintLine& last = page.lines.back();
    // The last line keeps its natural height and ends exactly at the bottom margin, so the 70 gaps
    // between the 71 lines share what is left: pitch = (bottom - first top - natural height) / 70.
    EXPECT_NEAR(last.top + natural, page.size.height() - builder.setup().marginBottom, 1e-3);
    // The tightening moves lines closer but leaves each baseline at the font's full ascent below
    // its line's top.
    EXPECT_NEAR(last.baseline - last.top, platform::MeasureLine(last.font).ascent, kEpsilon);
    EXPECT_NEAR(document.pages[2].lines[0].top, 20 * platform::kPointsPerMm, kEpsilon)
        << "the next page starts at the margin";
}

// A report hands its lines from one buffer that it writes over for the next line: the page
// keeps each line's text as it was handed, past the room the page took at its start.
TEST_F(DocumentBuilderTest, ALineHandedFromABufferKeepsItsTextWhenTheBufferIsWrittenOver) {
    QString buffer = QStringLiteral("prima riga");
    builder.AddLine(QStringView(buffer));
    buffer.fill(QLatin1Char('x'));
    // The view covers 3 characters of a longer buffer. The page must store the view's length and
    // not read on to the end of the string, hence \"xxx\".
    builder.AddLine(QStringView(buffer).first(3));
    builder.AddLine(QStringView());
    const QString longLine(5000, QLatin1Char('y'));
    builder.AddLine(QStringView(longLine).first(40));
    builder.NewPage();
    // The room for text is taken page by page, so the same copying is tried again on a page that
    // has just opened.
    builder.AddLine(QStringView(longLine).first(40));  // the second page's room
    builder.AddLine(QStringView(buffer).first(5));

    const platform::PrintDocument& document = builder.document();
    ASSERT_EQ(document.PageCount(), 2);
    EXPECT_EQ(document.pages[0].Texts(),
              QStringList({"prima riga", "xxx", "", QString(40, QLatin1Char('y'))}));
    EXPECT_EQ(document.pages[1].Texts(), QStringList({QString(40, QLatin1Char('y')), "xxxxx"}));
}

TEST_F(DocumentBuilderTest, OnlyLinesTooManyForTheTightestPitchFlowOntoANewSheet) {
    const int written = FillUntilPage(2);
    const platform::PrintDocument& document = builder.document();
    const double natural = platform::MeasureLine(document.pages[0].lines[0].font).height;
    // 65 lines fit at the natural pitch, so at the tightest about 65 / kMinimumPitch should fit
    // before a new sheet opens. The factor 0.9 leaves slack for margins and for whole lines.
    EXPECT_GT(written, 65 / platform::DocumentBuilder::kMinimumPitch * 0.9);
    const platform::PrintPage& first = document.pages[0];
    EXPECT_GE(first.lines[1].top - first.lines[0].top,
              natural * platform::DocumentBuilder::kMinimumPitch - kEpsilon);
    // Filling stopped with the line that opened the second sheet, so that line stands there alone,
    // and its text is the number of lines written.
    ASSERT_EQ(document.pages[1].lines.size(), 1u);
    EXPECT_EQ(document.pages[1].Text(document.pages[1].lines[0]), QString::number(written));
}

TEST_F(DocumentBuilderTest, ALinePastTheSheetsRightEdgeSetsEveryLineOfItsPageCloser) {
    builder.setup().marginLeft = 5 * platform::kPointsPerMm;  // the installed margin
    builder.NewPage();
    // At about 6 points a character, 98 columns take 588 points; with the left margin of about 14
    // they end near 602, past the 595 points of an upright A4 sheet. The 95 columns below end near
    // 584.
    builder.AddLine(QString(98, 'X'));  // 98 columns of Courier New 10 pass an A4 sheet
    builder.AddLine("00001 12/03/2026");
    builder.NewPage();
    builder.AddLine(QString(95, 'X'));  // 95 columns fit: nothing changes
    builder.End();

    const platform::PrintDocument& document = builder.document();
    ASSERT_EQ(document.PageCount(), 3);
    const platform::PrintPage& wide = document.pages[1];
    QImage device(1, 1, QImage::Format_RGB32);  // 72 dpi: one pixel is one point
    // 72 dots an inch is 72 / 0.0254, or 2835 dots a metre once rounded. The font metrics below
    // then come out in points and can be added to line.left directly.
    device.setDotsPerMeterX(qRound(72 / 0.0254));
    device.setDotsPerMeterY(qRound(72 / 0.0254));
    // Where a line's text ends on the sheet, measured with the font the page settled on, its
    // stretch included.
    const auto end = [&](const platform::PrintLine& line) {
        return line.left + QFontMetricsF(line.font.ToQFont(), &device)
                               .horizontalAdvance(wide.Text(line).toString());
    };
    EXPECT_LT(wide.lines[0].font.stretch, 100);
    EXPECT_EQ(wide.lines[1].font.stretch, wide.lines[0].font.stretch)
        << "one share for the page, so that its columns stay aligned";
    EXPECT_LE(end(wide.lines[0]), wide.size.width() - platform::DocumentBuilder::kRightEdge + 0.01);
    // Closer by no more than needed: the stretch goes by whole per cents.
    const double room = wide.size.width() - platform::DocumentBuilder::kRightEdge;
    // One per cent of stretch changes a line's width by about 1/s of it, where s is the stretch.
    // Allowing a 64th of the room therefore permits a single whole step for any stretch from 64
    // up, and fails if the page was squeezed further than it had to be.
    EXPECT_GT(end(wide.lines[0]), room - (room - wide.lines[0].left) / 64);
    EXPECT_EQ(wide.lines[0].font.pointSize, 10);
    EXPECT_EQ(document.pages[2].lines[0].font.stretch, 100);
}

// A report page of `count` lines of `width` characters in columns of 26 (25 letters and a
// blank), under a title line of its own.
void AddColumnPage(platform::DocumentBuilder& builder, int width, int count) {
    // The date is 16 characters and the page number 6, so width - 22 blanks between them make the
    // title exactly as wide as the rows. Below 22 the padding stops at none and the title is wider
    // than asked.
    builder.AddLine("Data: 05/03/2024" + QString(std::max(0, width - 22), ' ') + "Pag. 1");
    // The letter follows from the column's position: size / 26 gives the column, and the second %
    // 26 starts again at A after Z. For a width of 80, three columns take 78 characters and two
    // D's fill the rest. The rows are all alike.
    for (int i = 0; i < count; ++i) {
        QString line;
        while (line.size() < width)
            line += QString(25, QChar(static_cast<char16_t>('A' + line.size() / 26 % 26))) + ' ';
        builder.AddLine(line.left(width));
    }
}

struct WidthCase {
    int width;  // characters of Courier New 10 a line, with a 15 mm left margin
    QPageLayout::Orientation orientation;
    bool wrapped;
};

TEST_F(DocumentBuilderTest, AWidePageIsCondensedReadablyThenTurnedThenItsLinesBroken) {
    // At about 6 points a character and a margin of about 43, an upright A4 sheet leaves some 552
    // points and a turned one some 799, less the right edge. 120 characters need 720, or about
    // three quarters of their width when upright; 159 need 954, which would take under 60 per cent
    // upright but over 80 turned; 263 need 1578, about half even when turned.
    const WidthCase cases[] = {
        {80, QPageLayout::Portrait, false},    // fits as written
        {120, QPageLayout::Portrait, false},   // condensed on the upright sheet
        {159, QPageLayout::Landscape, false},  // past the narrowest upright: turned
        {263, QPageLayout::Landscape, true},   // past the narrowest turned: broken in two
        {400, QPageLayout::Landscape, true},   // in three
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.width);
        // Starting again on the same builder drops the last case's document but keeps the set-up
        // and font, so each case begins upright with the fixture's margins.
        builder.Start();
        AddColumnPage(builder, c.width, 10);
        builder.End();
        const platform::PrintDocument& document = builder.document();
        ASSERT_EQ(document.PageCount(), 1);
        const platform::PrintPage& page = document.pages[0];
        EXPECT_EQ(page.orientation, c.orientation);
        EXPECT_EQ(page.size.width() > page.size.height(), c.orientation == QPageLayout::Landscape);
        EXPECT_EQ(page.turned, c.orientation == QPageLayout::Landscape);
        EXPECT_EQ(page.wrapped, c.wrapped);
        EXPECT_EQ(document.AnyTurned(), page.turned);
        EXPECT_EQ(document.AnyWrapped(), page.wrapped);
        // 263 characters break into two pieces and 400 into three. The title is as wide as the
        // rows and breaks like them, so the page holds 11 times as many lines: 22 or 33.
        const int pieces = c.wrapped ? (c.width > 300 ? 3 : 2) : 1;
        EXPECT_EQ(page.lines.size(), 11u * pieces);
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            const platform::PrintLine& line = page.lines[i];
            EXPECT_GE(line.font.stretch, platform::DocumentBuilder::kNarrowestStretch);
            // One stretch for the whole page, broken pieces included; otherwise the columns of one
            // row would no longer stand under those of the next.
            EXPECT_EQ(line.font.stretch, page.lines[0].font.stretch);
            EXPECT_LE(line.left + platform::TextWidth(line.font, page.Text(line).toString()),
                      page.size.width() - platform::DocumentBuilder::kRightEdge + 1e-3);
            if (i > 0) {  // one under the other, never overlapping
                EXPECT_GE(line.top, page.lines[i - 1].top +
                                        platform::MeasureLine(page.lines[i - 1].font).height -
                                        kEpsilon);
            }
        }
        // Two arguments: whether the page was condensed, and whether the case is wider than 80.
        // Just the first case keeps its full width; a broken page may still be condensed.
        EXPECT_EQ(page.lines[0].font.stretch<100, c.width> 80);
        if (c.wrapped) {
            // Broken after a column, in pieces as even as the columns allow, in order.
            const platform::PrintLine& first = page.lines[pieces];
            EXPECT_EQ(first.length % 26, 0) << page.Text(first).toString().toStdString();
            // At most the even share, rounded up, plus one column, since a break may wait for the
            // end of a column: for 263 characters (263 + 1) / 2 + 26 = 158, for 400 it is 134 + 26
            // = 160.
            EXPECT_LE(first.length, (c.width + pieces - 1) / pieces + 26);
            // Putting the pieces back together must give the full width, so a break neither drops
            // the blank between columns nor repeats one. Every piece after the first is marked as
            // continued.
            QString joined;
            for (int piece = 0; piece < pieces; ++piece) {
                joined += page.Text(page.lines[pieces + piece]);
                EXPECT_EQ(page.lines[pieces + piece].continued, piece > 0);
            }
            EXPECT_EQ(joined.size(), c.width);
            EXPECT_EQ(page.Texts().value(1), joined) << "the line as written";
            // Texts joins continued pieces again, so it counts lines as they were written, 11,
            // whatever the number of pieces on paper.
            EXPECT_EQ(page.Texts().size(), 11);
            // The row's last piece ends in its last, cut column. For 263 characters, 262 / 26 = 10
            // gives K and 262 % 26 + 1 = 3 gives three of them; for 400 it is ten P's.
            EXPECT_TRUE(page.Text(page.lines[2 * pieces - 1])
                            .endsWith(QString(25, QChar(static_cast<char16_t>('A' + (c.width - 1) /
                                                                                        26 % 26)))
                                          .left((c.width - 1) % 26 + 1)));
        }
    }
}

TEST_F(DocumentBuilderTest, ATurnedPageKeepsItsLinesApartAndContinuesOnAFurtherSheet) {
    builder.NewPage();
    // The title makes 65 lines of 159 characters. That width gets the page turned, and the turned
    // sheet is lower than the upright one.
    AddColumnPage(builder, 159, 64);  // 65 lines: more than a turned sheet holds
    builder.NewPage();
    builder.AddLine("seconda");
    builder.End();

    const platform::PrintDocument& document = builder.document();
    ASSERT_EQ(document.PageCount(), 4) << "the empty first page, two sheets, the next page";
    const double natural = platform::MeasureLine(document.pages[1].lines[0].font).height;
    std::size_t lines = 0;
    for (int sheet : {1, 2}) {
        const platform::PrintPage& page = document.pages[sheet];
        EXPECT_EQ(page.orientation, QPageLayout::Landscape);
        EXPECT_TRUE(page.turned);
        EXPECT_NEAR(page.lines[0].top, 20 * platform::kPointsPerMm, kEpsilon);
        // Lines on a turned page keep their natural distance and the surplus goes to another
        // sheet, unlike the page set up as landscape with 71 lines, which is tightened.
        for (std::size_t i = 1; i < page.lines.size(); ++i)
            EXPECT_NEAR(page.lines[i].top - page.lines[i - 1].top, natural, kEpsilon);
        EXPECT_LE(page.lines.back().top + natural,
                  page.size.height() - builder.setup().marginBottom + kEpsilon);
        lines += page.lines.size();
    }
    // The two sheets together hold every line once: none is lost or repeated at the break.
    EXPECT_EQ(lines, 65u);
    // The rows below the title are identical, so the last row on the second sheet must read like
    // the first row on the first. Index 1 skips the title.
    EXPECT_EQ(document.pages[2].Text(document.pages[2].lines.back()),
              document.pages[1].Text(document.pages[1].lines[1]));
    EXPECT_EQ(document.pages[3].orientation, QPageLayout::Portrait) << "the next page as set up";
    EXPECT_FALSE(document.pages[3].turned);
}

TEST_F(DocumentBuilderTest, APageSetUpLandscapeIsBrokenWithoutTurningAndAPictureOnlyCondensed) {
    builder.setup().orientation = QPageLayout::Landscape;
    // Opens a page with the landscape set-up. The 263 characters are too wide even for this sheet,
    // as in the width cases above.
    builder.NewPage();
    AddColumnPage(builder, 263, 3);
    builder.setup().orientation = QPageLayout::Portrait;
    builder.NewPage();
    AddColumnPage(builder, 263, 3);
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // The picture comes after the wide lines and still decides their layout, so turning and
    // breaking have to wait until the page is complete.
    builder.AddPicture(picture, 0, 0);
    builder.End();

    const platform::PrintDocument& document = builder.document();
    ASSERT_EQ(document.PageCount(), 3);
    const platform::PrintPage& landscape = document.pages[1];
    EXPECT_EQ(landscape.orientation, QPageLayout::Landscape);
    // The turned mark means that the builder changed the orientation by itself; a page that was
    // asked for in landscape doesn't carry it, though its lines are broken.
    EXPECT_FALSE(landscape.turned);
    EXPECT_TRUE(landscape.wrapped);
    const platform::PrintPage& withPicture = document.pages[2];
    EXPECT_EQ(withPicture.orientation, QPageLayout::Portrait);
    EXPECT_FALSE(withPicture.turned || withPicture.wrapped);
    // The title and three rows, each still one line. With turning and breaking both ruled out by
    // the picture, the stretch may go below the limit that holds for other pages.
    EXPECT_EQ(withPicture.lines.size(), 4u);
    EXPECT_LT(withPicture.lines[0].font.stretch, platform::DocumentBuilder::kNarrowestStretch);
}

TEST_F(DocumentBuilderTest, SetUpChangesTakeEffectOnTheNextPage) {
    builder.AddLine("verticale");
    builder.setup().orientation = QPageLayout::Landscape;
    builder.setup().marginLeft = 30 * platform::kPointsPerMm;
    // Added after the change but to the page already open, so it still stands at the old 15 mm
    // margin.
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
    // Starts over without an End: both open pages are dropped, and the new document has a single
    // page.
    builder.Start();
    builder.AddLine("nuovo");
    builder.End();
    // After End neither a line nor a new page reaches the document, which keeps one page and one
    // text.
    builder.AddLine("dopo la fine");
    builder.NewPage();
    ASSERT_EQ(builder.document().PageCount(), 1);
    EXPECT_EQ(builder.document().pages[0].Texts(), QStringList({"nuovo"}));
}

// The pages of a new document are made in the memory of the document before: nothing of its
// lines, blocks, tables, pictures or turns is left on them.
TEST_F(DocumentBuilderTest, ANewDocumentsPagesHoldNothingOfTheDocumentBefore) {
    // The first page gets one of everything a page can collect here: a line, a rich-text block, a
    // table and a picture. Whatever a reused page failed to clear would show up below.
    builder.AddLine("vecchio");
    builder.AddRichText("<b>blocco</b>");
    builder.StartTable(2, 1, 40, 20, 0);
    builder.SetCellText(1, 1, "cella");
    builder.EndTable();
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    builder.AddPicture(picture, 10, 10);
    builder.NewPage();
    builder.AddLine(QString(400, 'x'));  // turned or broken
    builder.End();
    ASSERT_EQ(builder.document().PageCount(), 2);
    // Makes sure that the old document really had a turned or broken page; otherwise the check
    // that the new pages have neither would prove nothing.
    ASSERT_TRUE(builder.document().AnyTurned() || builder.document().AnyWrapped());

    builder.Start();
    // Three pages follow a document of two, so at least one page is made beyond those that the
    // earlier document had.
    builder.AddLine("nuovo");
    builder.NewPage();
    builder.AddLine("seconda");
    builder.NewPage();
    builder.AddLine("terza");
    builder.End();
    const std::vector<platform::PrintPage>& pages = builder.document().pages;
    ASSERT_EQ(pages.size(), 3u);
    const QStringList texts[] = {{"nuovo"}, {"seconda"}, {"terza"}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].Texts(), texts[i]);
        // Compares the page's whole stored text, not just what its lines point to, so characters
        // left over from the earlier document would be found even if no line used them.
        EXPECT_EQ(pages[i].text, texts[i].first());
        EXPECT_TRUE(pages[i].richTexts.empty() && pages[i].tables.empty() &&
                    pages[i].pictures.empty());
        EXPECT_EQ(pages[i].orientation, QPageLayout::Portrait);
        EXPECT_FALSE(pages[i].turned || pages[i].wrapped);
        EXPECT_EQ(pages[i].lines.at(0).font.stretch, 100);
    }
}

TEST_F(DocumentBuilderTest, ARichTextBlockLongerThanAPageIsCutBetweenLinesAcrossPages) {
    builder.AddLine("Agenda");
    QString html = "<p><b>Appuntamenti</b></p>";
    // 150 paragraphs after the heading are more than one sheet can hold, so the block must be cut
    // at least once.
    for (int i = 1; i <= 150; ++i) html += QString("<p>Riga numero %1 dell'agenda</p>").arg(i);
    builder.AddRichText(html);
    builder.AddLine("Fine");

    const platform::PrintDocument& document = builder.document();
    ASSERT_GE(document.PageCount(), 2);
    // The height of the block shown so far, over all its slices. Each slice must begin in the
    // layout exactly where the one before it ended, and the final sum is the height of the whole
    // block.
    double shown = 0;
    for (const platform::PrintPage& page : document.pages) {
        for (const platform::RichTextBlock& block : page.richTexts) {
            EXPECT_NEAR(block.sliceTop, shown, kEpsilon);  // no band lost or shown twice
            EXPECT_LE(block.top + block.height,
                      page.size.height() - builder.setup().marginBottom + kEpsilon);
            shown += block.height;
        }
    }
    // Lays the same HTML out again, uncut, at the width the builder used. The width must match,
    // since another one would wrap the paragraphs differently and change the total height. The
    // layout's own units are divided down to points.
    const auto laidOut =
        platform::LayoutRichText(html, builder.font(), document.pages[0].richTexts[0].width);
    EXPECT_NEAR(shown, laidOut->size().height() / platform::LayoutUnitsPerPoint(), 1e-3);
    EXPECT_EQ(document.pages.back().Texts().back(), "Fine");
    // The line added after the block goes below its last slice, on the sheet where the block ends.
    EXPECT_GT(document.pages.back().lines.back().top, document.pages.back().richTexts[0].top);
}

}  // namespace
}  // namespace printing
