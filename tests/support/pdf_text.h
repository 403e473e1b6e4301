// Reads a PDF file back as text, one entry per page, with pdftotext (poppler-utils) keeping
// the layout, so that tests can check what a printed document says and on which page; and as
// the words of each page with their boxes, to check where they stand on the sheet.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace testsupport {

// The pages' texts; empty when the file cannot be read.
QStringList PdfPages(const QString& fileName);

// The number of sheets of the file, as pdfinfo counts them; -1 when it cannot be read.
int PdfPageCount(const QString& fileName);

// The lines of a page's text with trailing blanks removed and empty lines kept.
QStringList PageLines(const QString& pageText);

// A word of a page and its box, in points from the sheet's top left.
struct PdfWord {
    QString text;
    QRectF box;
};
// A sheet as it stands (wider than tall when landscape) and its words in reading order.
struct PdfSheet {
    QSizeF size;
    std::vector<PdfWord> words;
};
// The sheets of the file; empty when it cannot be read.
std::vector<PdfSheet> PdfSheets(const QString& fileName);

}  // namespace testsupport
