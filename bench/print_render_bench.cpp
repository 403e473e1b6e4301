// Drawing a month's VAT register as the program's PDF printer does (platform::WritePdf): pages
// laid out by the print control's document builder in the report font (Courier New 10), each
// a register page of 65 lines of up to 98 characters (heading block with its macron rules,
// document and row lines, dashed separators), condensed to the sheet as the builder does.
// The document is built once outside the timed loop; the loop writes it to memory. The
// figure to read is per_page (processor time) and, under callgrind, the instructions of WritePdf
// divided by the pages:
//
//   valgrind --tool=callgrind --toggle-collect='platform::WritePdf(*QIODevice*'
//       build/bin/print_render_bench --benchmark_filter=RegisterPdf/40
//
// With PRINT_RENDER_BENCH_PDF set to a file name, the document is also written there once,
// to compare what pdftotext reads from it before and after a change to the drawing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QString>

#include "platform/print_document.h"
#include "platform/print_render.h"

namespace {

constexpr int kLinesPerPage = 65;
constexpr int kRuleLength = 98;

QString DocumentLine(int sequence) {
    return QStringLiteral("%1 %2/03/2026 %3    %2/03/2026  FT %4/A")
        .arg(sequence, 5)
        .arg(1 + sequence % 28, 2, 10, QLatin1Char('0'))
        .arg(sequence, 6)
        .arg(sequence * 7 % 9000);
}

QString RowLine(int sequence) {
    const double taxable = 100 + sequence % 977 + (sequence % 100) / 100.0;
    const double vat = taxable * 0.22;
    return QStringLiteral("      %1%2 22  %3 %4                 ")
        .arg(QStringLiteral("Fornitore %1 S.r.l.").arg(sequence % 500), -30)
        .arg(QLocale(QLocale::Italian).toString(taxable, 'f', 2), 14)
        .arg(QLocale(QLocale::Italian).toString(vat, 'f', 2), 10)
        .arg(QLocale(QLocale::Italian).toString(taxable + vat, 'f', 2), 10);
}

// A register of `pages` sheets as the builder lays it out.
platform::PrintDocument RegisterDocument(int pages) {
    platform::DocumentBuilder builder;
    builder.Start();
    builder.font().family = QStringLiteral("Courier New");
    builder.font().pointSize = 10;
    const QString macrons(kRuleLength, QChar(0x00AF));
    const QString dashes(kRuleLength, QLatin1Char('-'));
    int sequence = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) builder.NewPage();
        builder.AddLine(QString());
        builder.AddLine(macrons);
        builder.AddLine(
            QStringLiteral("                       REGISTRO IVA ACQUISTI    Mese: "
                           "Marzo  Anno: 2026"));
        builder.AddLine(QStringLiteral("Ditta: Ferramenta Rossi & Figli S.n.c.          "
                                       "                                   Pag.   %1")
                            .arg(page));
        builder.AddLine(QStringLiteral("Via Giuseppe Garibaldi, 112 - 40121 Bologna (BO)"));
        builder.AddLine(QStringLiteral("P.IVA 01234567890"));
        builder.AddLine(macrons);
        builder.AddLine(
            QStringLiteral("N.    Data Reg.   N.Prot. Data doc.   N.doc.         "
                           "                                     Importi "));
        builder.AddLine(
            QStringLiteral("Ragione sociale/Descrizione         Imponibile Aliq.  "
                           "Imposta     Totale Note           fuori iva"));
        for (int line = 9; line < kLinesPerPage; line += 3) {
            ++sequence;
            builder.AddLine(DocumentLine(sequence));
            builder.AddLine(RowLine(sequence));
            builder.AddLine(dashes);
        }
    }
    builder.End();
    return builder.document();
}

void RegisterPdf(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const platform::PrintDocument document = RegisterDocument(pages);
    if (document.PageCount() != pages) state.SkipWithError("pages lost");
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!platform::WritePdf(document, buffer)) state.SkipWithError("not written");
        benchmark::DoNotOptimize(buffer.data().size());
    }
    // Seconds of processor time per page.
    state.counters["per_page"] = benchmark::Counter(
        pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK(RegisterPdf)->Arg(40)->Arg(359)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString pdf = qEnvironmentVariable("PRINT_RENDER_BENCH_PDF");
    if (!pdf.isEmpty() && !platform::WritePdf(RegisterDocument(40), pdf)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
