// The printers the program can print on: the system's (CUPS) printers that Qt sees, plus a
// PDF printer of its own that always exists, so that the program starts and prints on a
// machine without a printer. Printing on the PDF printer writes a new PDF file into its folder
// (the data directory's "Temp"), never over an existing file. A document goes to a system
// printer as a PDF job handed to CUPS under the report's title, and counts as printed when CUPS
// took the job; a print whose success stores something follows the job further (JobFollower).
// A system printer that is no longer there is never replaced by another system printer: the
// PDF printer takes the document in its place, and the outcome names the missing printer. The
// print target is replaceable in tests.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/cups_job.h"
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
    // Why the PDF printer wrote nothing when its folder is a link or not a folder, else "".
    QString refusal;
};

// How a print whose success stores something follows its job once CUPS took it: given the
// printer and a query of the job's state, it answers whether the pages came out. Without one a
// job CUPS took counts as printed.
using JobFollower =
    std::function<bool(const QString& printer, const std::function<CupsJobState()>& state)>;

// Sends the document to the named printer as a job titled `title` (the program's name when
// empty).
PrintOutcome SendToPrinter(const PrintDocument& document, const QString& printer,
                           const QString& title = {}, const JobFollower& follow = {});
// Sends the document to the current printer. When the system printer chosen is no longer
// there (or, without a choice, the one used last and no other is left), the PDF printer takes
// the document and the outcome names the missing printer.
PrintOutcome SendToCurrentPrinter(const PrintDocument& document, const QString& title = {},
                                  const JobFollower& follow = {});

// A test replaces the printers with its own target (empty: the real printers).
using PrintTarget = std::function<bool(const PrintDocument& document, const QString& printer)>;
void SetPrintTarget(PrintTarget target);

// The printers' font list for the start-up check: the font families Qt knows, with "Courier
// New" and "Arial" also listed where fontconfig maps them to an installed face.
QStringList PrinterFontFamilies();

}  // namespace platform
