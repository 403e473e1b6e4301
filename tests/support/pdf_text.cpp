/*
 * Runs the poppler command-line tools on a file and parses what they print. Each call starts its
 * own process and waits for it without a time limit; a tool that cannot start or exits non-zero
 * gives the caller the empty or -1 answer.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace testsupport {

QStringList PdfPages(const QString& fileName) {
    QProcess process;
    process.start("pdftotext", {"-layout", "-enc", "UTF-8", fileName, "-"});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split('\f');
    // A form feed ends each page, so "A\fB\f" splits into three entries and the last, empty one
    // goes. Only one is removed: a blank last page still counts.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

int PdfPageCount(const QString& fileName) {
    QProcess process;
    process.start("pdfinfo", {fileName});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) return -1;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        // "Pages:" is six characters, so "Pages:   3" leaves "3" once trimmed.
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QStringList PageLines(const QString& pageText) {
    QStringList lines = pageText.split('\n');
    for (QString& line : lines) {
        while (line.endsWith(' ')) line.chop(1);
    }
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

std::vector<PdfSheet> PdfSheets(const QString& fileName) {
    QProcess process;
    process.start("pdftotext", {"-bbox", "-enc", "UTF-8", fileName, "-"});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) return {};
    std::vector<PdfSheet> sheets;
    QXmlStreamReader xml(process.readAllStandardOutput());
    // Reads the element the reader stands on, so a word's box must be taken before readElementText
    // moves past it.
    const auto number = [&](const char* name) {
        return xml.attributes().value(QLatin1String(name)).toDouble();
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) {
            sheets.push_back({QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !sheets.empty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")),
                             QPointF(number("xMax"), number("yMax")));
            sheets.back().words.push_back({xml.readElementText(), box});
        }
    }
    return sheets;
}

}  // namespace testsupport
