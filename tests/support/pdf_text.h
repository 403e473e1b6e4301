// Reads a PDF file back as text, one entry per page, with pdftotext (poppler-utils) keeping
// the layout, so that tests can check what a printed document says and on which page.
#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// The pages' texts; empty when the file cannot be read.
QStringList PdfPages(const QString& fileName);

// The number of sheets of the file, as pdfinfo counts them; -1 when it cannot be read.
int PdfPageCount(const QString& fileName);

// The lines of a page's text with trailing blanks removed and empty lines kept.
QStringList PageLines(const QString& pageText);

}  // namespace testsupport
