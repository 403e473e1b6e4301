// The printers the program can print on: the system's (CUPS) printers that Qt sees, plus a
// PDF printer of its own that always exists, so that the program starts and prints on a
// machine without a printer. Printing on the PDF printer writes a new PDF file into its folder
// (the data directory's "Temp"), never over an existing file. A document goes to a system
// printer as a PDF job handed to CUPS under the report's title, and counts as printed only
// when CUPS took the job. A system printer that is no longer there is replaced by the PDF
// printer, and the outcome names it. The print target is replaceable in tests.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/print_document.h"

namespace platform {

// The name under which the program's own PDF printer is listed: a name that no CUPS queue can
// take (CUPS names hold no blank), so that a queue named "PDF" is listed beside it.
QString PdfPrinterName();

// The system's printers, then the PDF printer.
QStringList PrinterNames();

// The width of the printer's paper standing upright, in points: the default paper of a
// system printer, A4 on the PDF printer (and for a printer that answers none).
double PrinterPaperWidth(const QString& printer);

// The printer the documents go to: the one chosen last, else the system's default printer,
// else the PDF printer.
QString CurrentPrinter();
void SetCurrentPrinter(const QString& name);  // empty: back to the default

// The folder into which the PDF printer writes (without one, or when it answers "", a
// folder in the system's temporary folder).
void SetPdfPrinterFolder(std::function<QString()> folder);
QString PdfPrinterFolder();

// What became of a document sent to a printer.
struct PrintOutcome {
    bool printed = false;
    QString printer;      // the printer asked for
    QString writtenFile;  // the file the PDF printer wrote, else ""
    // The system printer asked for that was no longer there: the PDF printer took the
    // document in its place (writtenFile, when it could), and it does not count as printed.
    QString missingPrinter;
};

// Sends the document to the named printer as a job titled `title` (the program's name when
// empty).
PrintOutcome SendToPrinter(const PrintDocument& document, const QString& printer,
                           const QString& title = {});
// Sends the document to the current printer. When that is the PDF printer only because the
// system printer chosen, or used last, is no longer there, the outcome names that printer.
PrintOutcome SendToCurrentPrinter(const PrintDocument& document, const QString& title = {});

// A test replaces the printers with its own target (empty: the real printers).
using PrintTarget = std::function<bool(const PrintDocument& document, const QString& printer)>;
void SetPrintTarget(PrintTarget target);

// The printers' font list for the start-up check: the font families Qt knows, with "Courier
// New" and "Arial" also listed where fontconfig maps them to an installed face.
QStringList PrinterFontFamilies();

}  // namespace platform
