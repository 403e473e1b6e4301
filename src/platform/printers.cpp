#include "platform/printers.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPageSize>
#include <algorithm>

#include "platform/cups_job.h"
#include "platform/data_folder_files.h"
#include "platform/font_faces.h"
#include "platform/print_render.h"

namespace platform {
namespace {

QString gChosenPrinter;
QString gLastSystemPrinter;  // the system printer CurrentPrinter() answered last
std::function<QString()> gPdfFolder;
PrintTarget gTarget;

QStringList SystemPrinters() { return CupsPrinters().names; }

// The server's printers when choosing the printer in use needs them: none asked for when the
// PDF printer is the one chosen, which neither the choice nor a missing printer depends on.
CupsPrinterList PrintersForTheChoice() {
    return gChosenPrinter == PdfPrinterName() ? CupsPrinterList() : CupsPrinters();
}

PrintOutcome PrintOnPdfPrinter(const PrintDocument& document) {
    PrintOutcome outcome;
    outcome.printer = PdfPrinterName();
    const QString stem =
        "Stampa_" + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss");
    // A new file that no existing file is overwritten by, made in the folder reached without
    // a link.
    QFile file;
    const DataWrite created = CreateNewDataFile(
        file, PdfPrinterFolder(),
        [&stem](int attempt) {
            return attempt == 1 ? stem + ".pdf" : QString("%1_%2.pdf").arg(stem).arg(attempt);
        },
        9999);
    if (!created.written()) {
        if (created.standsInItsPlace()) outcome.refusal = created.Refusal();
        return outcome;
    }
    const bool written = WritePdf(document, file);
    file.close();
    if (!written) {
        RemoveDataFile(created.path);
        return outcome;
    }
    outcome.printed = true;
    outcome.writtenFile = created.path;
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
                                  const QString& title, const JobFollower& follow) {
    PrintOutcome outcome;
    outcome.printer = name;
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly) || !WritePdf(document, buffer)) return outcome;
    const QPageLayout paper = PaperLayout(document.pages.front());
    std::vector<std::pair<QByteArray, QByteArray>> options = {
        {"media", paper.pageSize().key().toUtf8()}};
    if (paper.orientation() == QPageLayout::Landscape) options.emplace_back("landscape", "");
    const CupsSubmission submission =
        SubmitCupsJob(name, pdf, title.isEmpty() ? QStringLiteral("Vemla") : title, options);
    switch (submission.result) {
        case CupsJob::Taken:
            outcome.printed =
                !follow || follow(name, [job = submission.job] { return QueryCupsJob(job); });
            break;
        case CupsJob::NoSuchQueue:
            return PrintInPlaceOf(document, name);
        case CupsJob::Refused:
            break;
    }
    return outcome;
}

// The printer the documents go to among the system's `printers`: the one chosen, else the
// system's default, else the first, else the PDF printer.
QString PrinterInUse(const CupsPrinterList& printers) {
    QString current;
    if (gChosenPrinter == PdfPrinterName() || printers.names.contains(gChosenPrinter)) {
        current = gChosenPrinter;
    } else if (!printers.defaultName.isEmpty()) {
        current = printers.defaultName;
    } else {
        current = printers.names.isEmpty() ? PdfPrinterName() : printers.names.front();
    }
    if (current != PdfPrinterName()) gLastSystemPrinter = current;
    return current;
}

// The system printer the documents are meant for that is no longer among the system's
// `printers`: the one chosen (never replaced by another), else the one last answered as
// current when no system printer is left; "" when none is missing or the PDF printer was
// chosen.
QString MissingPrinter(const CupsPrinterList& printers) {
    if (gChosenPrinter == PdfPrinterName()) return {};
    if (!gChosenPrinter.isEmpty()) {
        return printers.names.contains(gChosenPrinter) ? QString() : gChosenPrinter;
    }
    if (gLastSystemPrinter.isEmpty() || !printers.names.isEmpty()) return {};
    return gLastSystemPrinter;
}

// Whether fontconfig resolves the name to a face of its own rather than the generic fallback:
// asked of fontconfig, as Qt resolves a family it does not list, without loading either face
// or sorting every installed font for the faces Qt would merge in.
bool MappedToInstalledFace(const QString& family) {
    const QString resolved = ResolvedFamily(family);
    static const QString fallback = ResolvedFamily(QStringLiteral("Vemla-no-such-font"));
    return !resolved.isEmpty() && resolved != fallback;
}

// Those of the families the printers' font list adds that fontconfig maps to a face of their
// own.
QStringList AliasesMappedToInstalledFaces() {
    QStringList mapped;
    for (const QString& alias : {QStringLiteral("Courier New"), QStringLiteral("Arial")}) {
        if (MappedToInstalledFace(alias)) mapped << alias;
    }
    return mapped;
}

}  // namespace

QString PdfPrinterName() { return QStringLiteral("File PDF"); }

QStringList PrinterNames() { return SystemPrinters() << PdfPrinterName(); }

double PrinterPaperWidth(const QString& printer) {
    const double a4 = QPageSize(QPageSize::A4).size(QPageSize::Point).width();
    if (printer == PdfPrinterName()) return a4;
    const double width = CupsPaperWidth(printer);
    return width > 0 ? width : a4;
}

QString CurrentPrinter() { return PrinterInUse(PrintersForTheChoice()); }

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
                           const QString& title, const JobFollower& follow) {
    PrintOutcome outcome;
    outcome.printer = printer;
    if (document.IsEmpty()) return outcome;
    if (gTarget) {
        outcome.printed = gTarget(document, printer);
        return outcome;
    }
    if (printer == PdfPrinterName()) return PrintOnPdfPrinter(document);
    return PrintOnSystemPrinter(document, printer, title, follow);
}

PrintOutcome SendToCurrentPrinter(const PrintDocument& document, const QString& title,
                                  const JobFollower& follow) {
    const CupsPrinterList printers = PrintersForTheChoice();
    const QString printer = PrinterInUse(printers);
    if (!gTarget && !document.IsEmpty()) {
        const QString missing = MissingPrinter(printers);
        if (!missing.isEmpty()) return PrintInPlaceOf(document, missing);
    }
    return SendToPrinter(document, printer, title, follow);
}

void SetPrintTarget(PrintTarget target) { gTarget = std::move(target); }

QStringList PrinterFontFamilies() {
    QStringList families = QFontDatabase::families();
    for (const QString& alias : AliasesMappedToInstalledFaces()) {
        if (!families.contains(alias)) families << alias;
    }
    families.sort(Qt::CaseInsensitive);
    return families;
}

}  // namespace platform
