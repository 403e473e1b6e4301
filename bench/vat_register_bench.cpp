// Building the sales VAT register's print model (BuildSalesRegister) over a month of 10,000
// and of 100,000 "iv" lines: three rows per invoice, consecutive invoice numbers, customers
// of the chart "pc". The data directory is installed and seeded outside the timed loop, in a
// fresh folder under $TMPDIR (or /tmp) removed at the end. The model holds every page in
// memory, so the time should grow linearly with the lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>

#include "company_session.h"
#include "core/dates.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/finds.h"
#include "core/value_domains.h"
#include "core/windows/print_preview_window.h"
#include "page_faults.h"
#include "vat_registers/sales_register.h"

namespace {

constexpr int kCustomers = 500;
constexpr int kRowsPerInvoice = 3;
const QString kYear = QStringLiteral("2026");

// One installed data directory with `rows` sales lines of March, open as a session.
class SeededYear {
public:
    explicit SeededYear(int rows) {
        const QString dataDir = dir_.path() + QStringLiteral("/");
        bench::InstallDataDirectory(dataDir, kYear);
        session_.emplace(dataDir, kYear);
        Seed(rows);
    }

private:
    static void Seed(int rows) {
        {
            isam::Batch batch(core::store::SessionHandle<core::ChartEntryRecord>());
            for (int c = 0; c < kCustomers; ++c) {
                core::ChartEntryRecord customer;
                customer.description = QStringLiteral("Cliente %1").arg(c);
                core::store::Store(QString::number(1000 + c).rightJustified(5, '0'), customer);
            }
            if (batch.Commit() != 0) std::abort();
        }
        const core::store::ArchiveByName sales(core::YearArchiveName(QStringLiteral("iv")),
                                               core::kArchiveSalesVat, {});
        isam::Batch batch(sales.handle());
        const char* const codes[kRowsPerInvoice] = {"22", "10", "4"};
        const double rates[kRowsPerInvoice] = {22, 10, 4};
        for (int i = 0; i < rows; ++i) {
            const int invoice = i / kRowsPerInvoice + 1;
            const int day = 1 + invoice * 31 / (rows / kRowsPerInvoice + 1);
            const QString dd = QString::number(day).rightJustified(2, '0');
            const QString number = QString::number(invoice).rightJustified(5, '0');
            core::SalesVatRowRecord row;
            row.registrationMonth = QStringLiteral("03");
            row.documentNumber = number;
            row.documentDate = dd + QStringLiteral("/03/2026");
            row.registrationDate = row.documentDate;
            row.customerId = QString::number(1000 + invoice % kCustomers).rightJustified(5, '0');
            row.taxableAmount = 100 + i % 977;
            row.vatCode = QString::fromLatin1(codes[i % kRowsPerInvoice]);
            row.vatRate = core::NumberText(rates[i % kRowsPerInvoice]);
            row.vatAmount = row.taxableAmount * rates[i % kRowsPerInvoice] / 100;
            row.registerKey = QStringLiteral("202603") + dd + number;
            core::store::Add(QStringLiteral(" %1").arg(i + 1), row, sales.handle());
        }
        if (batch.Commit() != 0) std::abort();
    }

    QTemporaryDir dir_;
    std::optional<bench::CompanySession> session_;
};

void SalesRegisterModel(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    static std::map<int, std::unique_ptr<SeededYear>> years;
    years.clear();  // one open session at a time
    years[rows] = std::make_unique<SeededYear>(rows);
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
    years.clear();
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
