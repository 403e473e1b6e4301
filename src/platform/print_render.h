// The renderers of the print document: one page painter on QPainter, used for the preview
// images and the PDF file (which is also what goes to a printer), and the direct PDF writer
// of documents of text lines.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>

#include "platform/print_document.h"

class QIODevice;
class QPagedPaintDevice;
class QPainter;

namespace platform {

// The paper of a page: its size standing upright, turned by its orientation, no margins.
QPageLayout PaperLayout(const PrintPage& page);

// Paints a page on the painter, whose device has the paper's top left at (0, 0).
void PaintPage(QPainter& painter, const PrintPage& page);

// The page as an image for the preview: white paper at the zoom (per cent of its real size
// on a screen of the given resolution).
QImage RenderPageImage(const PrintPage& page, double zoomPercent, double screenDpi = 96);

// Writes the document as a PDF file (or onto an open device); false on failure or when the
// document has no page.
bool WritePdf(const PrintDocument& document, const QString& fileName);
bool WritePdf(const PrintDocument& document, QIODevice& device);
// The PDF as the page painter draws it on QPdfWriter. WritePdf writes a document of text
// lines directly (platform/pdf_text_writer.h), the same file in fewer items, and the others so.
bool PaintPdf(const PrintDocument& document, QIODevice& device);

}  // namespace platform
