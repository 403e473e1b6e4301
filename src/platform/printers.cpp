#include "platform/printers.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPageSize>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/cups_job.h"
#include "platform/print_render.h"

namespace platform {
namespace {

QString gChosenPrinter;
QString gLastSystemPrinter;  // the system printer CurrentPrinter() answered last
std::function<QString()> gPdfFolder;
PrintTarget gTarget;

QStringList SystemPrinters() { return QPrinterInfo::availablePrinterNames(); }

// Opens a new file in the folder that no existing file is overwritten by.
bool OpenNewPdfFile(const QString& folder, QFile& file) {
    const QString stem =
        "Stampa_" + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss");
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const QString name =
            attempt == 1 ? stem + ".pdf" : QString("%1_%2.pdf").arg(stem).arg(attempt);
        file.setFileName(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
        if (!file.exists()) return false;  // the folder is not writable
    }
    return false;
}

PrintOutcome PrintOnPdfPrinter(const PrintDocument& document) {
    PrintOutcome outcome;
    outcome.printer = PdfPrinterName();
    const QString folder = PdfPrinterFolder();
    if (!QDir().mkpath(folder)) return outcome;
    QFile file;
    if (!OpenNewPdfFile(folder, file)) return outcome;
    const bool written = WritePdf(document, file);
    file.close();
    if (!written) {
        file.remove();
        return outcome;
    }
    outcome.printed = true;
    outcome.writtenFile = file.fileName();
    return outcome;
}

// The PDF printer takes the document of a system printer that is no longer there; the
// document does not count as printed.
PrintOutcome PrintInPlaceOf(const PrintDocument& document, const QString& missing) {
    PrintOutcome outcome = PrintOnPdfPrinter(document);
    outcome.printed = false;
    outcome.printer = missing;
    outcome.missingPrinter = missing;
    return outcome;
}

// The document as one PDF job, with the paper and orientation of its first page.
PrintOutcome PrintOnSystemPrinter(const PrintDocument& document, const QString& name,
                                  const QString& title) {
    PrintOutcome outcome;
    outcome.printer = name;
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly) || !WritePdf(document, buffer)) return outcome;
    const QPageLayout paper = PaperLayout(document.pages.front());
    std::vector<std::pair<QByteArray, QByteArray>> options = {
        {"media", paper.pageSize().key().toUtf8()}};
    if (paper.orientation() == QPageLayout::Landscape) options.emplace_back("landscape", "");
    switch (SubmitCupsJob(name, pdf, title.isEmpty() ? QStringLiteral("Vemla") : title,
                          options)) {
        case CupsJob::Taken:
            outcome.printed = true;
            break;
        case CupsJob::NoSuchQueue:
            return PrintInPlaceOf(document, name);
        case CupsJob::Refused:
            break;
    }
    return outcome;
}

// The system printer the documents went to that is no longer listed: the one chosen, else
// the one last answered as current; "" when none is missing or the PDF printer was chosen.
QString MissingPrinter() {
    if (gChosenPrinter == PdfPrinterName()) return {};
    const QString expected = gChosenPrinter.isEmpty() ? gLastSystemPrinter : gChosenPrinter;
    if (expected.isEmpty() || SystemPrinters().contains(expected)) return {};
    return expected;
}

// Whether fontconfig resolves the name to a face of its own rather than the generic fallback.
bool MappedToInstalledFace(const QString& family) {
    QFont requested(family);
    const QString resolved = QFontInfo(requested).family();
    static const QString fallback = QFontInfo(QFont("Vemla-no-such-font")).family();
    return !resolved.isEmpty() && resolved != fallback;
}

}  // namespace

QString PdfPrinterName() { return QStringLiteral("File PDF"); }

QStringList PrinterNames() { return SystemPrinters() << PdfPrinterName(); }

double PrinterPaperWidth(const QString& printer) {
    const double a4 = QPageSize(QPageSize::A4).size(QPageSize::Point).width();
    if (printer == PdfPrinterName()) return a4;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull()) return a4;
    const QSizeF paper = info.defaultPageSize().size(QPageSize::Point);
    return paper.isValid() && paper.width() > 0 ? std::min(paper.width(), paper.height()) : a4;
}

QString CurrentPrinter() {
    const QStringList system = SystemPrinters();
    QString current;
    if (gChosenPrinter == PdfPrinterName() || system.contains(gChosenPrinter)) {
        current = gChosenPrinter;
    } else if (const QString systemDefault = QPrinterInfo::defaultPrinterName();
               !systemDefault.isEmpty()) {
        current = systemDefault;
    } else {
        current = system.isEmpty() ? PdfPrinterName() : system.front();
    }
    if (current != PdfPrinterName()) gLastSystemPrinter = current;
    return current;
}

void SetCurrentPrinter(const QString& name) {
    gChosenPrinter = name;
    gLastSystemPrinter.clear();
}

void SetPdfPrinterFolder(std::function<QString()> folder) { gPdfFolder = std::move(folder); }

QString PdfPrinterFolder() {
    const QString folder = gPdfFolder ? gPdfFolder() : QString();
    return folder.isEmpty() ? QDir::temp().filePath("Vemla") : folder;
}

PrintOutcome SendToPrinter(const PrintDocument& document, const QString& printer,
                           const QString& title) {
    PrintOutcome outcome;
    outcome.printer = printer;
    if (document.IsEmpty()) return outcome;
    if (gTarget) {
        outcome.printed = gTarget(document, printer);
        return outcome;
    }
    if (printer == PdfPrinterName()) return PrintOnPdfPrinter(document);
    return PrintOnSystemPrinter(document, printer, title);
}

PrintOutcome SendToCurrentPrinter(const PrintDocument& document, const QString& title) {
    const QString printer = CurrentPrinter();
    if (printer == PdfPrinterName() && !gTarget && !document.IsEmpty()) {
        const QString missing = MissingPrinter();
        if (!missing.isEmpty()) return PrintInPlaceOf(document, missing);
    }
    return SendToPrinter(document, printer, title);
}

void SetPrintTarget(PrintTarget target) { gTarget = std::move(target); }

QStringList PrinterFontFamilies() {
    QStringList families = QFontDatabase::families();
    for (const QString& alias : {QStringLiteral("Courier New"), QStringLiteral("Arial")}) {
        if (!families.contains(alias) && MappedToInstalledFace(alias)) families << alias;
    }
    families.sort(Qt::CaseInsensitive);
    return families;
}

}  // namespace platform
