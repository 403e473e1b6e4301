#include "platform/print_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace platform {
namespace {

QSizeF PaperSize(const PageSetup& setup) {
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    if (setup.pageHeight > 0)
        return QSizeF(setup.pageWidth > 0 ? setup.pageWidth : a4.width(), setup.pageHeight);
    return setup.orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

}  // namespace

namespace {

bool ReadMargin(const QString& text, double& points) {
    static const QRegularExpression pattern(R"(^\s*(\d+(?:[.,]\d+)?)\s*(mm|cm|in|pt)?\s*$)",
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return false;
    const double value = match.captured(1).replace(',', '.').toDouble();
    const QString unit = match.captured(2).toLower();
    if (unit == "mm") {
        points = value * kPointsPerMm;
    } else if (unit == "cm") {
        points = value * 10 * kPointsPerMm;
    } else if (unit == "in") {
        points = value * 72;
    } else if (unit == "pt") {
        points = value;
    } else {
        points = value / 20;  // twips
    }
    return true;
}

}  // namespace

bool ParseMargin(const QString& text, double& points) {
    // Every report sets the top and the left margin from the parameters as it starts: the
    // last texts read are kept with what they gave, rather than matched again each time.
    struct Read {
        QString text;
        double points = 0;
        bool length = false;
    };
    thread_local Read kept[2];
    thread_local int next = 0;
    for (const Read& read : kept) {
        if (!read.text.isNull() && read.text == text) {
            if (read.length) points = read.points;
            return read.length;
        }
    }
    Read& read = kept[next];
    next = 1 - next;
    read.text = text;
    read.length = ReadMargin(text, read.points);
    if (read.length) points = read.points;
    return read.length;
}

QStringList PrintPage::Texts() const {
    QStringList texts;
    for (const PrintLine& line : lines) {
        if (line.continued && !texts.isEmpty()) {
            texts.last() += Text(line);
        } else {
            texts << Text(line).toString();
        }
    }
    return texts;
}

bool PrintDocument::AnyTurned() const {
    return std::any_of(pages.begin(), pages.end(),
                       [](const PrintPage& page) { return page.turned; });
}

bool PrintDocument::AnyWrapped() const {
    return std::any_of(pages.begin(), pages.end(),
                       [](const PrintPage& page) { return page.wrapped; });
}

namespace {
// A document that loads no file and no address: an image or style sheet a rich text names
// is left out of the print. An image gets an empty picture, as the layout would otherwise
// read a named file itself.
class ClosedTextDocument : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl&) override {
        if (type == QTextDocument::ImageResource) {
            QImage nothing(1, 1, QImage::Format_ARGB32);
            nothing.fill(Qt::transparent);
            return nothing;
        }
        return QByteArray();
    }
};
}  // namespace

std::unique_ptr<QTextDocument> LayoutRichText(const QString& text, const TextFont& baseFont,
                                              double width) {
    auto document = std::make_unique<ClosedTextDocument>();
    document->documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(LayoutDevice()));
    document->setDefaultFont(baseFont.ToQFont());
    document->setDocumentMargin(0);
    if (Qt::mightBeRichText(text)) {
        document->setHtml(text);
    } else {
        document->setPlainText(text);
    }
    document->setTextWidth(width * LayoutUnitsPerPoint());
    return document;
}

FontMeasures& ThreadFontMeasures() {
    thread_local FontMeasures measures;
    return measures;
}

QRectF PrintTable::CellRect(int row, int column) const {
    return QRectF(left + (column - 1) * columnWidth, top + (row - 1) * rowHeight, columnWidth,
                  rowHeight);
}

QString PrintTable::Text(int row, int column) const {
    const auto it = cells.find({row, column});
    return it == cells.end() ? QString() : it->second;
}

std::vector<CellLine> CellLines(const PrintTable& table, int row, int column) {
    const auto it = table.cells.find({row, column});
    if (it == table.cells.end()) return {};
    QString text = it->second;
    text.remove(QLatin1Char('\n'));
    const QStringList texts = text.split(QLatin1Char('\r'));
    const QRectF cell = table.CellRect(row, column);
    const LineMetrics metrics = MeasureLine(table.font);
    // The lines that fit the cell's height; a block taller than the cell starts at its top.
    const auto fitting = static_cast<qsizetype>(
        metrics.height > 0 ? std::floor(cell.height() / metrics.height + 1e-9) : 0);
    const qsizetype count = std::min(texts.size(), fitting);
    const double blockHeight = metrics.height * static_cast<double>(count);
    const int vertical = texts.size() > count ? 0 : table.alignment / 3;
    const int horizontal = table.alignment % 3;
    double top = cell.top();
    if (vertical == 1) top = cell.bottom() - blockHeight;
    if (vertical == 2) top = cell.top() + (cell.height() - blockHeight) / 2;
    const double room = cell.width() - 2 * kCellPadding;
    std::vector<CellLine> lines;
    for (qsizetype i = 0; i < count; ++i) {
        QString line = texts[i];
        double width = TextWidth(table.font, line);
        // A line wider than the cell keeps the characters that fit, from the cell's left.
        const bool cut = width > room;
        while (width > room && !line.isEmpty()) {
            line.chop(1);
            width = TextWidth(table.font, line);
        }
        double x = cell.left() + kCellPadding;
        if (!cut && horizontal == 1) x = cell.left() + (cell.width() - width) / 2;
        if (!cut && horizontal == 2) x = cell.right() - kCellPadding - width;
        lines.push_back({line, x, top + metrics.ascent});
        top += metrics.height;
    }
    return lines;
}

void DocumentBuilder::StartTable(int columns, int rows, double columnWidth, double rowHeight,
                                 int alignment) {
    if (ended_) return;
    CurrentPage();
    PrintTable table;
    table.left = pageSetup_.marginLeft;
    table.top = y_;
    table.columnWidth = columnWidth;
    table.rowHeight = rowHeight;
    table.columns = columns;
    table.rows = rows;
    table.alignment = alignment;
    table.font = font_;
    table_ = std::move(table);
}

void DocumentBuilder::SetCellText(int row, int column, const QString& text) {
    if (!table_ || row < 1 || column < 1 || row > table_->rows || column > table_->columns) return;
    table_->cells[{row, column}] = text;
}

void DocumentBuilder::EndTable() {
    if (!table_ || ended_) return;
    table_->borders = tableBorders_;
    y_ = table_->top + table_->rows * table_->rowHeight;
    document_.pages.back().tables.push_back(std::move(*table_));
    table_.reset();
}

void DocumentBuilder::Start() {
    // The pages of the document before, emptied with their room kept, for this one's pages.
    for (PrintPage& page : document_.pages) {
        page.lines.clear();
        page.text.resize(0);  // keeps its room
        page.richTexts.clear();
        page.pictures.clear();
        page.tables.clear();
        page.turned = false;
        page.wrapped = false;
        spare_.push_back(std::move(page));
    }
    document_ = PrintDocument{};
    table_.reset();
    started_ = true;
    ended_ = false;
    BeginPage();
}

void DocumentBuilder::NewPage() {
    if (!started_ || ended_) return;
    EndTable();
    BeginPage();
}

void DocumentBuilder::End() {
    if (!started_ || ended_) return;
    EndTable();
    FitPage();
    ended_ = true;
    spare_.clear();
}

bool DocumentBuilder::FitsTightened(double lineHeight) const {
    const double top = pageSetup_.marginTop;
    if (y_ <= top) return true;
    return (Bottom() - top - lineHeight) / (y_ - top) >= kMinimumPitch;
}

void DocumentBuilder::FitPage() {
    if (document_.pages.empty()) return;
    std::vector<int> pieces;
    if (FitPageWidth(pieces)) {
        FlowLines(pieces);
        return;
    }
    PrintPage& page = document_.pages.back();
    if (page.lines.empty() || !page.richTexts.empty() || !page.tables.empty()) return;
    const double top = pageSetup_.marginTop;
    const PrintLine& last = page.lines.back();
    const double lastHeight = measures_->Line(last.font).height;
    if (last.top + lastHeight <= Bottom() + 1e-6 || last.top <= top) return;
    const double pitch = (Bottom() - top - lastHeight) / (last.top - top);
    for (PrintLine& line : page.lines) {
        const double ascent = line.baseline - line.top;
        line.top = top + (line.top - top) * pitch;
        line.baseline = line.top + ascent;
    }
    y_ = top + (y_ - top) * pitch;
}

namespace {

// The room a line has from its left edge to where the lines of the page must end.
double Room(const PrintPage& page, const PrintLine& line) {
    return page.size.width() - DocumentBuilder::kRightEdge - line.left;
}

// The widths of a page's lines as FontMeasures::Width gives them, each text told plain or not
// once for the page however many stretches the fit measures it at: a line of plain characters
// in a font of one pitch is its count times the pitch.
class LineWidths {
public:
    LineWidths(const PrintPage& page, FontMeasures& measures)
        : page_(page), measures_(measures), plain_(page.lines.size()) {
        for (std::size_t i = 0; i < plain_.size(); ++i)
            plain_[i] = IsPlainText(page.Text(page.lines[i]));
    }
    const PrintPage& page() const { return page_; }
    double Of(std::size_t i) const {
        const PrintLine& line = page_.lines[i];
        const double pitch = plain_[i] ? PitchOf(line.font) : 0;
        if (pitch > 0) return pitch * static_cast<double>(line.length) / unitsPerPoint_;
        return measures_.Width(line.font, page_.Text(line));
    }

private:
    // The pitch of the font, kept for the font asked last: the lines of a page share one.
    double PitchOf(const TextFont& font) const {
        if (!pitchFont_ || !(*pitchFont_ == font)) {
            pitchFont_ = font;
            pitch_ = measures_.Pitch(font);
        }
        return pitch_;
    }

    const PrintPage& page_;
    FontMeasures& measures_;
    std::vector<char> plain_;
    const double unitsPerPoint_ = LayoutUnitsPerPoint();
    mutable std::optional<TextFont> pitchFont_;
    mutable double pitch_ = 0;
};

// The largest share of its room that a line of the page takes (0 for a page without lines).
double WidestShare(const LineWidths& widths) {
    const PrintPage& page = widths.page();
    double widest = 0;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const double room = Room(page, page.lines[i]);
        if (room > 0) widest = std::max(widest, widths.Of(i) / room);
    }
    return widest;
}

// Whether the lines of the page, condensed by `share`, stay at or above the narrowest stretch.
bool CondensedReadably(const PrintPage& page, double share) {
    return std::all_of(page.lines.begin(), page.lines.end(), [&](const PrintLine& line) {
        return line.font.stretch / share >= DocumentBuilder::kNarrowestStretch;
    });
}

// Condenses every line of the page by one share, in whole per cents, so that the widest ends
// inside its room.
void Condense(PrintPage& page, double share, const LineWidths& widths) {
    if (share <= 1) return;
    for (PrintLine& line : page.lines)
        line.font.stretch = std::max(1, static_cast<int>(line.font.stretch / share));
    // The glyphs' advances round at the layout's resolution: one step more where they still pass.
    while (WidestShare(widths) > 1) {
        bool narrowed = false;
        for (PrintLine& line : page.lines) {
            if (line.font.stretch > 1) {
                --line.font.stretch;
                narrowed = true;
            }
        }
        if (!narrowed) return;
    }
}

// How many characters of the text, from its start, fit the room in the font.
int FittingCharacters(const TextFont& font, QStringView text, double room, FontMeasures& measures) {
    int low = 0;
    int high = static_cast<int>(text.size());
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (measures.Width(font, text.left(middle)) <= room) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

}  // namespace

bool DocumentBuilder::FitPageWidth(std::vector<int>& pieces) {
    PrintPage& page = document_.pages.back();
    pieces.assign(page.lines.size(), 1);
    const LineWidths widths(page, *measures_);
    double share = WidestShare(widths);
    if (share <= 1) return false;
    const bool linesOnly = page.richTexts.empty() && page.tables.empty() && page.pictures.empty() &&
                           pageSetup_.pageHeight <= 0;
    if (!linesOnly || CondensedReadably(page, share)) {
        Condense(page, share, widths);
        return false;
    }
    if (page.orientation == QPageLayout::Portrait) {
        page.orientation = QPageLayout::Landscape;
        page.size.transpose();
        page.turned = true;
        share = WidestShare(widths);
        if (CondensedReadably(page, share)) {
            Condense(page, share, widths);
            return true;
        }
    }
    pieces = WrapLines();
    const LineWidths wrapped(page, *measures_);
    Condense(page, WidestShare(wrapped), wrapped);
    return true;
}

std::vector<int> DocumentBuilder::WrapLines() {
    PrintPage& page = document_.pages.back();
    std::vector<int> pieces(page.lines.size(), 1);
    // The fewest characters that fit at the narrowest stretch among the lines that need more,
    // and the longest line.
    int limit = std::numeric_limits<int>::max();
    int longest = 0;
    for (const PrintLine& line : page.lines) {
        longest = std::max(longest, static_cast<int>(line.length));
        TextFont narrowest = line.font;
        narrowest.stretch = kNarrowestStretch;
        const double room = Room(page, line);
        const QStringView text = page.Text(line);
        if (measures_->Width(narrowest, text) <= room) continue;
        limit = std::min(limit, std::max(1, FittingCharacters(narrowest, text, room, *measures_)));
    }
    if (limit == std::numeric_limits<int>::max()) return pieces;
    // As few pieces as the limit allows, as even as a column boundary lets them be: the cut
    // goes after the column where most of the long lines have a blank, the first of those
    // from an even share on.
    const int most = (longest + limit - 1) / limit;
    const int even = (longest + most - 1) / most;
    int cut = limit;
    int mostBlanks = -1;
    for (int column = even; column <= limit; ++column) {
        const auto blanks = std::count_if(
            page.lines.begin(), page.lines.end(), [&page, column](const PrintLine& line) {
                return line.length > column && page.Text(line).at(column - 1) == QLatin1Char(' ');
            });
        if (blanks > mostBlanks) {
            mostBlanks = static_cast<int>(blanks);
            cut = column;
        }
    }
    // The pieces keep their characters where they are in the page's text.
    std::vector<PrintLine> lines;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        PrintLine& line = page.lines[i];
        if (line.length <= cut) {
            lines.push_back(std::move(line));
            continue;
        }
        pieces[i] = 0;
        for (qsizetype from = 0; from < line.length; from += cut) {
            PrintLine piece = line;
            piece.from = line.from + from;
            piece.length = std::min<qsizetype>(cut, line.length - from);
            piece.continued = from > 0;
            lines.push_back(std::move(piece));
            ++pieces[i];
        }
    }
    page.lines = std::move(lines);
    page.wrapped = true;
    return pieces;
}

void DocumentBuilder::FlowLines(const std::vector<int>& pieces) {
    std::vector<PrintLine> lines = std::move(document_.pages.back().lines);
    const QString text = std::move(document_.pages.back().text);
    document_.pages.back().lines.clear();
    document_.pages.back().text.clear();
    const PrintPage sheet = document_.pages.back();  // a further sheet of the same kind
    const double top = pageSetup_.marginTop;
    double y = top;
    std::size_t next = 0;
    for (const int count : pieces) {
        double height = 0;
        for (int i = 0; i < count; ++i) height += measures_->Line(lines[next + i].font).height;
        if (y > top + 1e-6 && y + height > Bottom() + 1e-6) {
            document_.pages.push_back(sheet);
            y = top;
        }
        for (int i = 0; i < count; ++i, ++next) {
            PrintLine& line = lines[next];
            const LineMetrics metrics = measures_->Line(line.font);
            line.top = y;
            line.baseline = y + metrics.ascent;
            const QStringView characters = QStringView(text).sliced(line.from, line.length);
            document_.pages.back().AddLine(std::move(line), characters);
            y += metrics.height;
        }
    }
    y_ = y;
}

void DocumentBuilder::BeginPage() {
    FitPage();
    pageSetup_ = setup_;
    PrintPage page;
    if (!spare_.empty()) {
        page = std::move(spare_.back());
        spare_.pop_back();
    }
    // Room for as many lines and characters as the page before held: the pages of a report
    // are alike.
    if (!document_.pages.empty()) {
        page.lines.reserve(document_.pages.back().lines.size());
        page.text.reserve(document_.pages.back().text.size());
    }
    // A page of its own height stands upright on the printer's paper.
    page.orientation = pageSetup_.pageHeight > 0 ? QPageLayout::Portrait : pageSetup_.orientation;
    page.size = PaperSize(pageSetup_);
    document_.pages.push_back(std::move(page));
    y_ = pageSetup_.marginTop;
}

PrintPage& DocumentBuilder::CurrentPage() {
    if (!started_) Start();
    return document_.pages.back();
}

bool DocumentBuilder::LineFits() const {
    if (!started_ || ended_ || document_.pages.empty()) return true;
    if (y_ <= pageSetup_.marginTop + 1e-6) return true;  // a new page would hold no more
    return y_ + measures_->Line(font_).height <= Bottom() + 1e-6;
}

const LineMetrics& DocumentBuilder::FontLine() {
    if (!lineFont_ || !(*lineFont_ == font_)) {
        lineFont_ = font_;
        lineMetrics_ = measures_->Line(font_);
    }
    return lineMetrics_;
}

double DocumentBuilder::Bottom() const {
    return document_.pages.back().size.height() - pageSetup_.marginBottom;
}

QSizeF NaturalPictureSize(const QImage& image) {
    const auto dpi = [](int dotsPerMeter) {
        return dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
    };
    return QSizeF(image.width() * 72.0 / dpi(image.dotsPerMeterX()),
                  image.height() * 72.0 / dpi(image.dotsPerMeterY()));
}

void DocumentBuilder::AddPicture(const QImage& image, double left, double top) {
    if (ended_ || image.isNull()) return;
    const QSizeF size = NaturalPictureSize(image);
    CurrentPage().pictures.push_back({image, left, top, size.width(), size.height()});
}

void DocumentBuilder::AddLine(QStringView text) {
    if (ended_) return;
    CurrentPage();
    const LineMetrics metrics = FontLine();
    // A page holds every line the report gives it; lines that pass the bottom margin have
    // their pitch tightened when the page ends (FitPage). Only a page that could not hold
    // them even so flows onto a new sheet.
    if (y_ + metrics.height > Bottom() && !FitsTightened(metrics.height)) BeginPage();
    document_.pages.back().AddLine(
        {.font = font_, .left = pageSetup_.marginLeft, .top = y_, .baseline = y_ + metrics.ascent},
        text);
    y_ += metrics.height;
}

void DocumentBuilder::AddRichText(const QString& text) {
    if (ended_ || text.isEmpty()) return;
    CurrentPage();
    FitPage();
    const double width = std::max(
        1.0, document_.pages.back().size.width() - pageSetup_.marginLeft - pageSetup_.marginRight);
    const std::unique_ptr<QTextDocument> laidOut = LayoutRichText(text, font_, width);
    const double unit = LayoutUnitsPerPoint();
    const double total = laidOut->size().height() / unit;

    // Where the block may be cut between pages: the tops of its lines.
    std::vector<double> breaks;
    for (QTextBlock block = laidOut->begin(); block.isValid(); block = block.next()) {
        const double blockTop = laidOut->documentLayout()->blockBoundingRect(block).top();
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            breaks.push_back((blockTop + layout->lineAt(i).y()) / unit);
        }
    }
    breaks.push_back(total);
    std::sort(breaks.begin(), breaks.end());

    double sliceTop = 0;
    while (sliceTop < total - 1e-6) {
        const double available = Bottom() - y_;
        const bool pageEmpty = y_ <= pageSetup_.marginTop + 1e-6;
        double cut = total;
        if (sliceTop + available < total) {
            auto it = std::upper_bound(breaks.begin(), breaks.end(), sliceTop + available + 1e-6);
            cut = it == breaks.begin() ? sliceTop : *std::prev(it);
            if (cut <= sliceTop + 1e-6) {
                if (!pageEmpty) {
                    BeginPage();
                    continue;
                }
                cut = sliceTop + std::max(available, 1.0);  // a line taller than the page
            }
        }
        RichTextBlock block;
        block.text = text;
        block.baseFont = font_;
        block.left = pageSetup_.marginLeft;
        block.top = y_;
        block.width = width;
        block.sliceTop = sliceTop;
        block.height = cut - sliceTop;
        document_.pages.back().richTexts.push_back(std::move(block));
        y_ += cut - sliceTop;
        sliceTop = cut;
        if (sliceTop < total - 1e-6) BeginPage();
    }
}

}  // namespace platform
