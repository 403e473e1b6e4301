// The account card's model: the rows of one account collected from the three VAT registers
// and the card written into a print control (no preview, the document handed to a printer
// that drops it). The registers hold N rows on the account of the card and N on another
// account, dates over the year, a third in each register; they are seeded once per N,
// outside the timed loop, in a fresh folder under $TMPDIR (or /tmp) removed at the end. The
// first card after the seeding is timed apart (first_ms): it fills the connections' caches.
//
//   build/bin/account_card_bench
//
// The card should grow linearly: N = 100,000 should cost at most 11 times N = 10,000 (the
// cards after the first).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>

#include "account_reports/account_card.h"
#include "company_session.h"
#include "core/dates.h"
#include "core/records/company_year_records.h"
#include "core/report_watch.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "isam/isam.h"
#include "page_faults.h"
#include "platform/print_control.h"
#include "platform/printers.h"
#include "seeded.h"

namespace {

const QString kYear = QStringLiteral("2024");
const QString kAccount = QStringLiteral("00071");
const QString kOtherAccount = QStringLiteral("00072");

// A company's session with the chart (a supplier and a customer) and the three registers.
class Registers {
public:
    explicit Registers(int rowsPerAccount) {
        const QString dataDir = dir_.path() + QStringLiteral("/");
        bench::InstallDataDirectory(dataDir, kYear);
        session_.emplace(dataDir, kYear);
        core::ChartEntryRecord party;
        party.description = QStringLiteral("Rossi & C. srl");
        party.entryType = QStringLiteral("f");
        bench::Seeded(core::store::Add(QStringLiteral("00080"), party), "supplier");
        party.description = QStringLiteral("Bianchi spa");
        party.entryType = QStringLiteral("c");
        bench::Seeded(core::store::Add(QStringLiteral("00081"), party), "customer");
        Seed<core::PurchaseVatRowRecord>("ia", rowsPerAccount, 0);
        Seed<core::SalesVatRowRecord>("iv", rowsPerAccount, 1);
        Seed<core::ReceiptsVatRowRecord>("ic", rowsPerAccount, 2);
    }

private:
    // The rows n = register, register + 3, ... of both accounts, in one batch.
    template <class R>
    void Seed(const char* suffix, int rowsPerAccount, int first) {
        const core::store::ArchiveByName archive(
            core::YearArchiveName(QString::fromLatin1(suffix)),
            core::store::Number(core::store::ArchiveOf<R>::kArchive), {});
        {
            isam::Batch batch(archive.handle());
            for (int n = first; n < 2 * rowsPerAccount; n += 3) {
                const QString account = n % 2 == 0 ? kAccount : kOtherAccount;
                const QDate date = QDate(2024, 1, 1).addDays((n / 2) % 366);
                R row;
                Fill(row, account, date, n);
                bench::Seeded(core::store::Add(QStringLiteral(" %1").arg(n, 7, 10, QLatin1Char('0')),
                                               row, archive.handle()),
                              suffix, n);
            }
            bench::Seeded(batch.Commit(), suffix);
        }
    }

    static void Fill(core::PurchaseVatRowRecord& row, const QString& account, QDate date, int n) {
        row.protocol = QStringLiteral("%1").arg(n % 100000, 5, 10, QLatin1Char('0'));
        row.documentNumber = QStringLiteral("FA/%1").arg(n);
        row.documentDate = date.toString(QStringLiteral("dd/MM/yyyy"));
        row.supplierId = QStringLiteral("00080");
        row.taxableAmount = 100 + n % 997 * 0.01;
        row.registrationDate = row.documentDate;
        row.accountId = account;
        row.registerKey = core::DateToKey(row.registrationDate) + row.protocol;
    }
    static void Fill(core::SalesVatRowRecord& row, const QString& account, QDate date, int n) {
        // Five digits, as the sales save keys its register (documents::FiveDigits).
        row.documentNumber = QStringLiteral("%1").arg(n % 100000, 5, 10, QLatin1Char('0'));
        row.documentDate = date.toString(QStringLiteral("dd/MM/yyyy"));
        row.customerId = QStringLiteral("00081");
        row.taxableAmount = 200 + n % 991 * 0.01;
        row.registrationDate = row.documentDate;
        row.accountId = account;
        row.registerKey = core::DateToKey(row.registrationDate) + row.documentNumber;
    }
    static void Fill(core::ReceiptsVatRowRecord& row, const QString& account, QDate date, int n) {
        row.dateKey = date.toString(QStringLiteral("yyyyMMdd"));
        row.description = QStringLiteral("Corrispettivi");
        row.taxableAmount = 50 + n % 983 * 0.01;
        row.accountId = account;
    }

    QTemporaryDir dir_;
    std::optional<bench::CompanySession> session_;
};

// The card of the whole year, printed into `control`; its rows.
std::size_t PrintCard(platform::PrintControl& control) {
    const core::ReportWatch watch;
    const account_reports::AccountCardRows card =
        account_reports::CollectAccountCardRows(kAccount, {.from = "20240101", .last = "20241231"});
    control.SetPreview(false);
    control.StartDoc();
    account_reports::WriteAccountCard(control, card,
                                      {.date = QStringLiteral("31/12/2024"),
                                       .accountName = QStringLiteral("Merci c/acquisti"),
                                       .companyName = QStringLiteral("ROSSI SRL"),
                                       .linesPerPage = 65});
    watch.EndDocument(control);
    return card.size();
}

void AccountCard(benchmark::State& state) {
    const int rowsPerAccount = static_cast<int>(state.range(0));
    Registers registers(rowsPerAccount);
    platform::SetPrintTarget([](const platform::PrintDocument&, const QString&) { return true; });
    platform::PrintControl control;
    // The first card after the registers were written reads their pages into the connections'
    // caches, once a session: it is timed apart (first_ms), and the benchmark's time is that of
    // the cards after it, as a user prints them in a session that has read the registers.
    const auto start = std::chrono::steady_clock::now();
    std::size_t rows = PrintCard(control);
    state.counters["first_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::int64_t faults = bench::PageFaults();
    for (auto _ : state) rows = PrintCard(control);
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["pages"] = control.PageCount();
    // The page faults of a run (the process's minor and major faults around the timed runs).
    state.counters["faults"] = benchmark::Counter(double(bench::PageFaults() - faults),
                                                  benchmark::Counter::kAvgIterations);
    platform::SetPrintTarget(nullptr);
}

// Reads R's register whole in the order of `index`, counting its rows into n.
template <class R>
void ScanWhole(int index, int& n) {
    const core::store::OpenArchives open({core::store::ArchiveOf<R>::kArchive});
    core::store::ForEachInOrder<R>(index, [&](const R&) { ++n; });
}

// For comparison, the archive library's share of the card: the three registers read whole
// on their date indexes, with nothing done with the rows.
void RegisterScan(benchmark::State& state) {
    Registers registers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int n = 0;
        ScanWhole<core::PurchaseVatRowRecord>(core::PurchaseVatRowRecord::kRegisterKeyIndex, n);
        ScanWhole<core::SalesVatRowRecord>(core::SalesVatRowRecord::kRegisterKeyIndex, n);
        ScanWhole<core::ReceiptsVatRowRecord>(core::ReceiptsVatRowRecord::kDateKeyIndex, n);
        benchmark::DoNotOptimize(n);
    }
}
}  // namespace

BENCHMARK(AccountCard)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RegisterScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
