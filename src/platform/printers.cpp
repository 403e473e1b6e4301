#include "platform/printers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPrinter>
#include <QPageSize>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/print_render.h"

namespace platform {
namespace {

QString gChosenPrinter;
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

bool PrintOnPdfPrinter(const PrintDocument& document, QString* writtenFile) {
    const QString folder = PdfPrinterFolder();
    if (!QDir().mkpath(folder)) return false;
    QFile file;
    if (!OpenNewPdfFile(folder, file)) return false;
    const bool written = WritePdf(document, file);
    file.close();
    if (!written) {
        file.remove();
        return false;
    }
    if (writtenFile) *writtenFile = file.fileName();
    return true;
}

bool PrintOnSystemPrinter(const PrintDocument& document, const QString& name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) return false;
    QPrinter printer(info, QPrinter::HighResolution);
    return PrintOn(document, printer);
}

// Whether fontconfig resolves the name to a face of its own rather than the generic fallback.
bool MappedToInstalledFace(const QString& family) {
    QFont requested(family);
    const QString resolved = QFontInfo(requested).family();
    static const QString fallback = QFontInfo(QFont("Vemla-no-such-font")).family();
    return !resolved.isEmpty() && resolved != fallback;
}

}  // namespace

QString PdfPrinterName() { return "PDF"; }

QStringList PrinterNames() {
    QStringList names = SystemPrinters();
    names.removeAll(PdfPrinterName());
    names << PdfPrinterName();
    return names;
}

double PrinterPaperWidth(const QString& printer) {
    const double a4 = QPageSize(QPageSize::A4).size(QPageSize::Point).width();
    if (printer == PdfPrinterName()) return a4;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull()) return a4;
    const QSizeF paper = info.defaultPageSize().size(QPageSize::Point);
    return paper.isValid() && paper.width() > 0 ? std::min(paper.width(), paper.height()) : a4;
}

QString CurrentPrinter() {
    if (!gChosenPrinter.isEmpty() && PrinterNames().contains(gChosenPrinter)) {
        return gChosenPrinter;
    }
    const QString systemDefault = QPrinterInfo::defaultPrinterName();
    if (!systemDefault.isEmpty()) return systemDefault;
    const QStringList system = SystemPrinters();
    return system.isEmpty() ? PdfPrinterName() : system.front();
}

void SetCurrentPrinter(const QString& name) { gChosenPrinter = name; }

void SetPdfPrinterFolder(std::function<QString()> folder) { gPdfFolder = std::move(folder); }

QString PdfPrinterFolder() {
    const QString folder = gPdfFolder ? gPdfFolder() : QString();
    return folder.isEmpty() ? QDir::temp().filePath("Vemla") : folder;
}

bool SendToPrinter(const PrintDocument& document, const QString& printer, QString* writtenFile) {
    if (document.IsEmpty()) return false;
    if (gTarget) return gTarget(document, printer);
    if (printer == PdfPrinterName()) return PrintOnPdfPrinter(document, writtenFile);
    return PrintOnSystemPrinter(document, printer);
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
