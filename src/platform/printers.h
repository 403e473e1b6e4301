// The printers the program can print on: the system's (CUPS) printers that Qt sees, plus a
// PDF printer that always exists, so that the program starts and prints on a machine without
// a printer. Printing on the PDF printer writes a new PDF file into its folder (the data
// directory's "Temp"), never over an existing file. The print target is replaceable in tests.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/print_document.h"

namespace platform {

// The name under which the PDF printer is listed.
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

// Sends the document to the named printer; false when it could not be printed. The PDF
// printer answers the path of the file it wrote in `writtenFile`.
bool SendToPrinter(const PrintDocument& document, const QString& printer,
                   QString* writtenFile = nullptr);

// A test replaces the printers with its own target (empty: the real printers).
using PrintTarget = std::function<bool(const PrintDocument& document, const QString& printer)>;
void SetPrintTarget(PrintTarget target);

// The printers' font list for the start-up check: the font families Qt knows, with "Courier
// New" and "Arial" also listed where fontconfig maps them to an installed face.
QStringList PrinterFontFamilies();

}  // namespace platform
