// Building the sales VAT register's print model (BuildSalesRegister) over a month of 10,000
// and of 100,000 "iv" lines: sales invoices of three rows each (22, 10 and 4 %), consecutive
// numbers, registered in March by the program's own document save (documents::RegisterDocument)
// for the customers of the chart that the reports' benchmark gives a year
// (bench/company_year_builder.h), so that the register holds what the saves write. The data
// directory is installed and seeded once a run, outside the timed loop, in a fresh folder under
// $TMPDIR (or /tmp) removed at the end; every save seeded is looked at (bench/seeded.h). The model holds
// every page in memory, so the time should grow linearly with the lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "company_session.h"
#include "company_year_builder.h"
#include "core/windows/print_preview_window.h"
#include "documents/document_save.h"
#include "page_faults.h"
#include "seeded.h"
#include "vat_registers/sales_register.h"

namespace {

constexpr int kRowsPerInvoice = 3;

// Sales invoice `number` of `invoices`, its registration date spread over March.
documents::DocumentData SalesInvoice(int number, int invoices) {
    struct Code {
        const char* code;
        double rate;
    };
    static const Code kCodes[kRowsPerInvoice] = {{"22", 22}, {"10", 10}, {"4", 4}};
    const QDate date(bench::kBenchYear.toInt(), 3, 1 + (number - 1) * 31 / invoices);
    documents::DocumentData document;
    document.kind = documents::DocumentKind::SalesInvoice;
    document.registrationDate = bench::building::DateText(date);
    document.documentDate = document.registrationDate;
    document.documentNumber = QString::number(number);
    document.party = bench::CustomerName(number % bench::kCustomers);
    for (int k = 0; k < kRowsPerInvoice; ++k) {
        const auto taxable = platform::Currency::FromCents(10000 + (number * 3LL + k) % 977 * 100);
        document.rows.push_back(
            bench::building::Row("Ricavi vendite", taxable, kCodes[k].code, kCodes[k].rate));
        document.total += document.rows.back().taxable + document.rows.back().vat;
    }
    return document;
}

// One installed data directory with `rows` sales lines of March (rounded up to whole
// invoices), seeded once in a run through the saves, in a session of its own closed after.
class SeededYear {
public:
    explicit SeededYear(int rows) {
        bench::InstallDataDirectory(folder(), bench::kBenchYear);
        const bench::CompanySession session(folder(), bench::kBenchYear);
        bench::building::RegisterChart();
        const int invoices = (rows + kRowsPerInvoice - 1) / kRowsPerInvoice;
        const bench::building::YearHandles year({"ia", "iv", "ic", "tt", "sd", "sf"});
        bench::building::OuterBatch batch(year.handles(), bench::kDocumentsPerBatch);
        for (int number = 1; number <= invoices; ++number) {
            bench::Seeded(documents::RegisterDocument(SalesInvoice(number, invoices)).outcome ==
                              documents::SaveOutcome::Saved,
                          "sales invoice", number);
            batch.Saved();
        }
    }
    QString folder() const { return dir_.path() + QStringLiteral("/"); }

private:
    QTemporaryDir dir_;
};

void SalesRegisterModel(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    // Seeded once for every call of the benchmark with these rows (Google Benchmark calls it
    // again to settle the iterations, and once a repetition); a session of its own each call.
    static std::map<int, std::unique_ptr<SeededYear>> years;
    std::unique_ptr<SeededYear>& year = years[rows];
    if (!year) year = std::make_unique<SeededYear>(rows);
    const bench::CompanySession session(year->folder(), bench::kBenchYear);
    vat_registers::RegisterPrintOptions options;
    options.month = 3;
    const std::int64_t faults = bench::PageFaults();
    for (auto _ : state) {
        const vat_registers::RegisterPrintModel model = vat_registers::BuildSalesRegister(options);
        if (model.lastSequenceNumber != (rows + kRowsPerInvoice - 1) / kRowsPerInvoice)
            state.SkipWithError("lines lost");
        benchmark::DoNotOptimize(model.pages.size());
    }
    state.SetItemsProcessed(state.iterations() * rows);
    // The page faults of a run (the process's minor and major faults around the runs).
    state.counters["faults"] = benchmark::Counter(double(bench::PageFaults() - faults),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(SalesRegisterModel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
