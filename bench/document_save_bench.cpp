// The document save as the program runs it: a purchase invoice of 1, 10 and 100 rows (100 is
// beyond the window's 14) with a two-instalment payment term, registered through
// documents::RegisterDocument in a data directory made by the installer. Counters per save:
// the syncs (fsync, fdatasync) from the library's sync count, which stay the same whatever
// the rows because the save is one transaction, and the archive write calls. The data
// directory goes under $TMPDIR (or /tmp): put it on the disk to be measured.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/records/company_year_records.h"
#include "core/store/finds.h"
#include "core/store/last_status.h"
#include "core/store/open_archives.h"
#include "documents/document_save.h"
#include "isam/fault_hook.h"
#include "isam/sync_count.h"
#include "platform/amounts.h"
#include "seeded.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/payment_term.h"

namespace {

using platform::Currency;

void PrepareCompany() {
    const core::PaymentTermRecord term = StandardPaymentTerm();
    {
        const core::store::OpenArchives open({core::store::Archive::PaymentTerms});
        bench::Seeded(core::store::Add(QStringLiteral("0999"), term), "payment term");
    }
    core::ChartEntryRecord supplier;
    supplier.description = QStringLiteral("BIANCHI SPA");
    supplier.entryType = QStringLiteral("f");
    supplier.paymentTerm = term.description;
    bench::Seeded(core::store::Add(QStringLiteral("00101"), supplier), "supplier");
    core::ChartEntryRecord account;
    account.description = QStringLiteral("Merci c/acquisti");
    account.entryType = QStringLiteral("cc");
    bench::Seeded(core::store::Add(QStringLiteral("00201"), account), "account");
}

documents::DocumentData Invoice(const QString& year, int rows, int protocol) {
    documents::DocumentData document;
    document.registrationDate = QStringLiteral("15/03/") + year;
    document.documentDate = QStringLiteral("10/03/") + year;
    document.protocol = QString::number(protocol);
    document.documentNumber = QStringLiteral("FT ") + document.protocol;
    document.party = QStringLiteral("BIANCHI SPA");
    for (int i = 0; i < rows; ++i) {
        documents::DocumentRow row{QStringLiteral("Merci c/acquisti"), Currency::FromCents(10000),
                                   QStringLiteral("100,00"), QStringLiteral("22"),
                                   Currency::FromCents(2200), QStringLiteral("22,00")};
        document.rows.push_back(row);
        document.total += row.taxable + row.vat;
    }
    return document;
}

void Save_PurchaseInvoice(benchmark::State& state) {
    DataDirFixture data;
    data.OpenSession(QStringLiteral("AB"));
    MessageRecorder messages;
    bench::SetRefusalWords([] { return core::store::RefusedValue().toStdString(); });
    PrepareCompany();
    const int rows = static_cast<int>(state.range(0));
    int protocol = 0;
    std::uint64_t syncs = 0;
    std::uint64_t writes = 0;
    std::int64_t saves = 0;
    for (auto _ : state) {
        const documents::DocumentData document = Invoice(data.year(), rows, ++protocol);
        isam::testing::StartSyncCount();
        isam::testing::WriteFault count(0, isam::kOk);
        if (documents::RegisterDocument(document).outcome != documents::SaveOutcome::Saved)
            state.SkipWithError("the save failed");
        syncs += isam::testing::SyncCount();
        writes += static_cast<std::uint64_t>(count.calls());
        isam::testing::StopSyncCount();
        ++saves;
    }
    state.counters["syncs_per_save"] = static_cast<double>(syncs) / static_cast<double>(saves);
    state.counters["writes_per_save"] = static_cast<double>(writes) / static_cast<double>(saves);
}
BENCHMARK(Save_PurchaseInvoice)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
