// The document of the print control: pages of text lines, each with its font and place,
// and rich-text blocks. Every length is in points (1/72 inch) from the page's top left.
// DocumentBuilder lays a report's lines out in the chosen font at the page set-up's margins.
// A report page is one sheet: the report counts its lines and asks for each new page, and
// when the lines of a page do not fit between the margins, the page's line pitch is tightened
// (the font and the lines stay) so that they do.
// When a line of a page would pass the sheet's right edge, every line of that page has its
// characters condensed by the same share (narrower glyphs, the font size kept), so that the
// widest one ends inside the sheet and the columns of the page stay aligned; never narrower
// than kNarrowestStretch, the pitch of a condensed printer, below which letters run together.
// A page that needs more is turned to landscape; when even that is not enough, its lines are
// broken into pieces of one column count (at a column where most of them have a blank), each
// piece a line of its own. A page so turned or broken keeps its lines at their natural pitch
// and continues on further sheets of the same kind when they do not fit; its sheets say what
// was done (PrintPage::turned, wrapped). Pages with rich text, tables or pictures are only
// condensed, as far as needed. Rich text flows across sheets as needed.
// Tables are grids of equal cells (the label sheets): each cell's text breaks into lines at
// its carriage returns, and the block of lines stands in the cell by the cell's alignment,
// cut at the cell's border.
// A page is A4 turned by the orientation, or of a height of its own (a label sheet) with the
// width of the printer's paper.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/page_text.h"
#include "platform/print_fonts.h"

class QTextDocument;

namespace platform {

// Points per millimetre; twips (1/20 point) per point.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kTwipsPerPoint = 20;

// A margin text of the print control ("20mm", "2.5cm", "1in", "36pt"; a bare number is in
// twips) in points; false when the text is not a length.
bool ParseMargin(const QString& text, double& points);

// A line of text of a page. Its characters are kept in the page's text (PrintPage::Text):
// a report's page is one text however many lines it has (platform/page_text.h).
struct PrintLine {
    qsizetype from = 0;    // where its characters start in the page's text
    qsizetype length = 0;  // how many they are
    TextFont font;
    double left = 0;         // left edge
    double top = 0;          // top of the line box
    double baseline = 0;     // where the glyphs stand
    bool continued = false;  // a piece of the line before, broken off by the width fit
};

// A rich-text block, or the part of one that fell on this page: the block laid out at
// `width` shows its band [sliceTop, sliceTop + height) at (left, top) of the page.
struct RichTextBlock {
    QString text;  // Qt rich text (HTML) or plain text
    TextFont baseFont;
    double left = 0;
    double top = 0;
    double width = 0;
    double sliceTop = 0;
    double height = 0;
};

// A picture drawn with its top left at (left, top) and the given size.
struct PrintPicture {
    QImage image;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The size of a picture printed at its own size, in points: its pixels at the resolution it
// carries (96 dpi when it carries none).
QSizeF NaturalPictureSize(const QImage& image);
// Where the lines of a cell stand: alignment 3 * v + h, v 0 top, 1 bottom, 2 middle; h 0 left,
// 1 centre, 2 right (0 "in alto a sinistra" ... 7 "centrato" ... 8 "centrato a destra").
constexpr int kAlignmentCount = 9;

// A grid of `columns` × `rows` equal cells with its top left corner at (left, top); the texts
// of the cells that were given one, by (row, column) from 1; all borders drawn or none.
struct PrintTable {
    double left = 0;
    double top = 0;
    double columnWidth = 0;
    double rowHeight = 0;
    int columns = 0;
    int rows = 0;
    int alignment = 0;
    bool borders = false;
    TextFont font;
    std::map<std::pair<int, int>, QString> cells;

    QRectF CellRect(int row, int column) const;
    QString Text(int row, int column) const;
};

// One line of a cell's text placed by the cell's alignment.
struct CellLine {
    QString text;
    double left = 0;
    double baseline = 0;
};
// The lines of the cell (its text broken at carriage returns), each placed in the cell and
// kept inside it: a line wider than the cell is cut to the characters that fit between its
// paddings, and the lines below the cell's bottom are left out, never drawn onto the next
// cell or off the sheet.
std::vector<CellLine> CellLines(const PrintTable& table, int row, int column);

// The space kept between a cell's border and its text, left and right.
constexpr double kCellPadding = 2;

// Its lines and their characters (lines, text, Text, AddLine) as every page of lines keeps
// them (LinesInOneText).
struct PrintPage : LinesInOneText<PrintLine> {
    QSizeF size;  // in points, already turned by the orientation
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<RichTextBlock> richTexts;
    std::vector<PrintPicture> pictures;
    std::vector<PrintTable> tables;
    // What the width fit did: the page, written for portrait, turned to landscape; its lines
    // broken in pieces, each on a line of its own.
    bool turned = false;
    bool wrapped = false;

    // The texts of the page's lines as they were written, in order ("" for an empty line):
    // the pieces of a broken line joined again.
    QStringList Texts() const;
};

struct PrintDocument {
    std::vector<PrintPage> pages;

    int PageCount() const { return static_cast<int>(pages.size()); }
    bool IsEmpty() const { return pages.empty(); }
    // Whether the width fit turned any page to landscape, or broke the lines of any page.
    bool AnyTurned() const;
    bool AnyWrapped() const;
};

// The page set-up in force for the next page.
struct PageSetup {
    double marginTop = 20 * kPointsPerMm;
    double marginLeft = 20 * kPointsPerMm;
    double marginRight = 10 * kPointsPerMm;
    double marginBottom = 10 * kPointsPerMm;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // A page of its own height (points; 0: A4 by the orientation), as wide as pageWidth.
    double pageHeight = 0;
    double pageWidth = 0;
};

// Lays a rich text out at the given width (points) with the base font; the same layout
// serves the builder's page breaks and every renderer. Its units are layout units.
std::unique_ptr<QTextDocument> LayoutRichText(const QString& text, const TextFont& baseFont,
                                              double width);
// Its layout units per point: LayoutUnitsPerPoint (platform/print_fonts.h).

// The fonts measured by the document builders of the calling thread, kept while it runs.
FontMeasures& ThreadFontMeasures();

class DocumentBuilder {
public:
    // Begins a new document, dropping the one being built.
    void Start();
    // Ends the page and begins the next one.
    void NewPage();
    // Adds one line of text at the current position in the current font and moves below it.
    // The page keeps it even past the bottom margin (its pitch is tightened when it ends),
    // unless the page's lines would then stand closer than kMinimumPitch of their height.
    // The text is copied into the page's text (a report may hand its line from a buffer that
    // it writes the next line over).
    void AddLine(QStringView text);
    void AddLine(const QString& text) { AddLine(QStringView(text)); }
    // Adds a rich-text block below the current position, across pages as needed.
    void AddRichText(const QString& text);
    // Draws a picture at its own size (NaturalPictureSize) with its top left at (left, top)
    // of the current page, wherever the lines stand; the lines' position does not move.
    void AddPicture(const QImage& image, double left, double top);
    // A table of equal cells below the current position: StartTable, then the texts of its
    // cells (row and column from 1), then EndTable, which puts it on the page with the
    // borders set at that moment and moves below it. Lengths in points.
    void StartTable(int columns, int rows, double columnWidth, double rowHeight, int alignment);
    void SetCellText(int row, int column, const QString& text);
    void SetTableBorders(bool all) { tableBorders_ = all; }
    bool TableBorders() const { return tableBorders_; }
    void EndTable();
    // Ends the document: nothing more is added until the next Start.
    void End();
    // Whether one more line in the current font ends above the current page's bottom margin
    // (true before the first page and on an empty page). A text that makes its own sheets, rather
    // than having its page tightened, starts a new page when it does not.
    bool LineFits() const;

    PageSetup& setup() { return setup_; }
    const PageSetup& setup() const { return setup_; }
    TextFont& font() { return font_; }
    const TextFont& font() const { return font_; }
    const PrintDocument& document() const { return document_; }
    bool started() const { return started_; }
    bool ended() const { return ended_; }

    // The tightest line pitch, as a share of the lines' own height, that a page is given.
    static constexpr double kMinimumPitch = 0.4;
    // How far from the sheet's right edge the widest line of a page ends at the latest.
    static constexpr double kRightEdge = 3 * kPointsPerMm;
    // The narrowest that the width fit condenses characters, per cent of their width: a
    // ten-point Courier at 17 characters an inch, a condensed printer's pitch.
    static constexpr int kNarrowestStretch = 70;

private:
    PrintPage& CurrentPage();
    void BeginPage();
    double Bottom() const;
    // The height and ascent of a line in the builder's font, kept with the font they are of:
    // a report adds its lines in one font.
    const LineMetrics& FontLine();
    // Whether the page's lines and one more of `lineHeight` fit at kMinimumPitch or wider.
    bool FitsTightened(double lineHeight) const;
    // Fits the current page's width (FitPageWidth), then moves its text lines closer, in
    // proportion, when the last one passes the bottom margin, so that it ends on it.
    void FitPage();
    // Condenses, turns or breaks the lines of the current page whose widest line passes
    // kRightEdge; true when the page was turned or its lines broken, with the number of
    // pieces of each line as written in `pieces`.
    bool FitPageWidth(std::vector<int>& pieces);
    // Breaks the current page's lines that do not fit its width at kNarrowestStretch into
    // pieces of one column count; answers the number of pieces of each line.
    std::vector<int> WrapLines();
    // Lays the current page's lines out again from the top margin at their natural pitch,
    // onto further sheets like it where they pass the bottom margin; the pieces of a line
    // (by `pieces`) stay on one sheet.
    void FlowLines(const std::vector<int>& pieces);

    PageSetup setup_;
    TextFont font_;
    PrintDocument document_;
    // The pages of the document before, emptied with their room kept: a new document's pages
    // are made in them rather than in memory taken afresh from the system (a report run again
    // writes as many pages as it wrote before); what the new document did not take is given
    // back when it ends.
    std::vector<PrintPage> spare_;
    double y_ = 0;         // top of the next line on the current page
    PageSetup pageSetup_;  // the set-up of the current page
    bool started_ = false;
    bool ended_ = false;
    std::optional<PrintTable> table_;  // the table being filled
    bool tableBorders_ = false;
    // The fonts measured on this thread, each once for the whole run (the fonts do not change
    // while the program runs): a report does not resolve its fonts again.
    FontMeasures* measures_ = &ThreadFontMeasures();
    std::optional<TextFont> lineFont_;  // the font of lineMetrics_
    LineMetrics lineMetrics_;
};

}  // namespace platform
