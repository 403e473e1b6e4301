/*
 * Draws print pages through QPainter and writes them as PDF. PaintPage converts a page's points to
 * device pixels, and both the preview image and the QPdfWriter route go through it. WritePdf tries
 * the direct text writer first and turns to PaintPdf only when the document is not text alone. No
 * state is kept between calls.
 */
#include "platform/print_render.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <memory>

#include "platform/pdf_text_writer.h"

namespace platform {
namespace {

// Rows and columns count from 1. The pen and brush are the ones PaintPage has set.
void PaintTable(QPainter& painter, const PrintTable& table, double pixelsPerPoint) {
    painter.setFont(table.font.ToQFont());
    for (int row = 1; row <= table.rows; ++row) {
        for (int column = 1; column <= table.columns; ++column) {
            if (table.borders) {
                const QRectF cell = table.CellRect(row, column);
                painter.drawRect(
                    QRectF(cell.topLeft() * pixelsPerPoint, cell.size() * pixelsPerPoint));
            }
            for (const CellLine& line : CellLines(table, row, column)) {
                if (line.text.isEmpty()) continue;
                painter.drawText(
                    QPointF(line.left * pixelsPerPoint, line.baseline * pixelsPerPoint), line.text);
            }
        }
    }
}

// The text is laid out in layout units, so the painter is scaled from those to pixels; save and
// restore keep the scale and clip from what is painted next.
void PaintRichText(QPainter& painter, const RichTextBlock& block, double pixelsPerPoint) {
    const std::unique_ptr<QTextDocument> document =
        LayoutRichText(block.text, block.baseFont, block.width);
    const double unit = LayoutUnitsPerPoint();
    painter.save();
    painter.translate(block.left * pixelsPerPoint, block.top * pixelsPerPoint);
    painter.scale(pixelsPerPoint / unit, pixelsPerPoint / unit);
    // Comes after the scale, so it counts in layout units. With top 50 and sliceTop 300, text 300
    // points down the document lands 50 points down the page.
    painter.translate(0, -block.sliceTop * unit);
    const QRectF band(0, block.sliceTop * unit, block.width * unit, block.height * unit);
    // Cuts off the text above and below this slice.
    painter.setClipRect(band);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = band;
    context.palette.setColor(QPalette::Text, Qt::black);
    document->documentLayout()->draw(&painter, context);
    painter.restore();
}

// Paints the pages on a paged device (PDF writer or printer) that has been set up for the
// first page; each later page takes its own paper layout.
bool PaintPages(const PrintDocument& document, QPagedPaintDevice& device) {
    if (document.IsEmpty()) return false;
    device.setPageLayout(PaperLayout(document.pages.front()));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int i = 0; i < document.PageCount(); ++i) {
        // The new layout must be set before newPage, which starts the page with it; the first
        // page's was set before begin for the same reason.
        if (i > 0) {
            device.setPageLayout(PaperLayout(document.pages[i]));
            if (!device.newPage()) return false;
        }
        PaintPage(painter, document.pages[i]);
    }
    return painter.end();
}

}  // namespace

QPageLayout PaperLayout(const PrintPage& page) {
    // A landscape page of 842 x 595 becomes 595 x 842 here, and QPageLayout turns it back by the
    // orientation. ExactMatch keeps an unusual size from becoming a near standard one.
    const QSizeF upright =
        page.orientation == QPageLayout::Landscape ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(upright, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       page.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void PaintPage(QPainter& painter, const PrintPage& page) {
    // At 96 dots an inch the factor is 1.333, so a baseline at 72 points falls on pixel 96. The
    // vertical resolution serves both axes.
    const double pixelsPerPoint = painter.device()->logicalDpiY() / 72.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    for (const PrintLine& line : page.lines) {
        if (line.length == 0) continue;
        painter.setFont(line.font.ToQFont());
        painter.drawText(QPointF(line.left * pixelsPerPoint, line.baseline * pixelsPerPoint),
                         page.Text(line).toString());
    }
    for (const RichTextBlock& block : page.richTexts) PaintRichText(painter, block, pixelsPerPoint);
    for (const PrintPicture& picture : page.pictures) {
        painter.drawImage(QRectF(picture.left * pixelsPerPoint, picture.top * pixelsPerPoint,
                                 picture.width * pixelsPerPoint, picture.height * pixelsPerPoint),
                          picture.image);
    }
    // Tables come last, so a filled cell would hide what lies beneath.
    painter.setBrush(Qt::NoBrush);
    for (const PrintTable& table : page.tables) PaintTable(painter, table, pixelsPerPoint);
    painter.restore();
}

QImage RenderPageImage(const PrintPage& page, double zoomPercent, double screenDpi) {
    const double dpi = screenDpi * zoomPercent / 100.0;
    // A4 (595 x 842) at 150% of 96 dpi gives 144 dpi and 1190 x 1684 pixels. A tiny zoom still
    // yields one pixel, as a null image cannot be painted.
    const QSize size = (page.size * dpi / 72.0).toSize().expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
    // PaintPage reads its scale from this resolution, so it is set before painting.
    const int dotsPerMeter = qMax(1, qRound(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page);
    painter.end();
    return image;
}

bool PaintPdf(const PrintDocument& document, QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setResolution(kPdfResolution);
    writer.setCreator("Vemla");
    return PaintPages(document, writer);
}

bool WritePdf(const PrintDocument& document, QIODevice& device) {
    const TextPdf direct = WriteTextPdf(document, device);
    // A failed direct write is final and is not tried again with the painter.
    if (direct != TextPdf::NotTextOnly) return direct == TextPdf::Written;
    return PaintPdf(document, device);
}

bool WritePdf(const PrintDocument& document, const QString& fileName) {
    // Checked before opening, since Truncate would empty an existing file.
    if (document.IsEmpty()) return false;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool written = WritePdf(document, file);
    file.close();
    if (!written) file.remove();
    return written;
}

}  // namespace platform
