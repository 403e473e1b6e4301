#include "companies/new_year.h"

#include <QStringList>

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/session.h"
#include "core/window_controls.h"

namespace companies {
namespace {

// Status-check positions of the new year.
constexpr int kProbePosition = 701;
constexpr int kCreatePosition = 702;
constexpr int kOpenPosition = 703;
constexpr int kWritePosition = 704;
constexpr int kClosePosition = 705;
constexpr int kContoReadPosition = 706;
constexpr int kChartWritePosition = 707;
constexpr int kBankWritePosition = 708;

// The counters of the new year in the order they are written. "conto" and "ba" carry the
// value of the year in use; every other counter starts again from 0.
QStringList NewYearCounterKeys() {
    QStringList keys = {"of", "co", "bp", "bv", "fp", "or", "bc", "rr", "mc", "mm", "ia", "iv",
                        "ic", "conto", "dati", "xx", "yy", "scaclird", "scaclitr", "agente",
                        "scafornrd", "giornale", "mp", "mcc", "ba", "mra"};
    for (const char* prefix : {"fv", "prot", "co", "regiv", "regia"})
        for (int i = 1; i <= 9; ++i) keys << QString::fromLatin1(prefix) + QString::number(i);
    return keys;
}

// Creates one archive of the next year; true when this call created it. An archive that is
// there already is reported and left as it is: no starting record or copy goes into it.
template <class R>
bool CreateChecked(const QString& name, int archive) {
    CreateArchive<R>(name);
    CheckIsamStatus(kOpCreate, archive, kCreatePosition);
    return gIsamStatus == isam::kOk;
}

// Opens the archive, lets `write` fill it, closes it; every call checked.
template <class Write>
void FillArchive(const QString& name, int archive, Write write) {
    std::int32_t handle = 0;
    OpenArchive(name, handle);
    CheckIsamStatus(kOpOpen, archive, kOpenPosition);
    if (gIsamStatus != isam::kOk) return;
    write(handle);
    CloseArchive(handle);
    CheckIsamStatus(kOpClose, archive, kClosePosition);
}

// The value of a counter of the year in use; 0 when it cannot be read.
std::int32_t CurrentCounter(const QString& key, bool checked) {
    CounterRecord counter;
    const int status = ReadRecord(gCounterFile, 0, kReadFind, key, counter);
    if (checked) CheckIsamStatus(kOpRead, kArchiveCounters, kContoReadPosition);
    return status == isam::kOk ? counter.counterValue : 0;
}

// Commits a batch of copies; a failed commit (every copy undone) is reported.
void CommitChecked(isam::Batch& batch, int archive, int position) {
    gIsamStatus = static_cast<std::int16_t>(batch.Commit());
    CheckIsamStatus(kOpWrite, archive, position);
}

// Every entry of the chart in use, under its own id, into the next year's chart.
void CarryChart(const QString& target) {
    FillArchive(target, kArchiveChart, [](std::int32_t handle) {
        isam::Batch batch(handle);
        ChartEntryRecord entry;
        QString id;
        PositionBeforeFirst(gChartFile, 0);
        while (ReadRecord(gChartFile, 0, kReadNext, QString(), entry, &id) == isam::kOk) {
            gChartEntryWriteBuffer = entry;
            WriteRecord(handle, id, gChartEntryWriteBuffer, kWriteAdd);
            CheckIsamStatus(kOpWrite, kArchiveChart, kChartWritePosition);
        }
        CommitChecked(batch, kArchiveChart, kChartWritePosition);
    });
}

// Every bank account and the cash account, in description order, with the movements'
// total and the opening amount started again from zero.
void CarryBankAccounts(const QString& target) {
    std::int32_t handle = 0;
    const int opened = OpenArchive(target, handle);
    CheckIsamStatus(kOpOpen, kArchiveBankAccounts, kOpenPosition);
    OpenBankAccountFile();
    if (opened == isam::kOk && gIsamStatus == isam::kOk) {
        isam::Batch batch(handle);
        BankAccountRecord account;
        QString id;
        PositionBeforeFirst(gBankAccountFile, 1);
        while (ReadRecord(gBankAccountFile, 1, kReadNext, QString(), account, &id) ==
               isam::kOk) {
            gBankAccountWriteBuffer = account;
            gBankAccountWriteBuffer.movementsTotal = 0;
            gBankAccountWriteBuffer.openingBalance = 0;
            WriteRecord(handle, id, gBankAccountWriteBuffer, kWriteAdd);
            CheckIsamStatus(kOpWrite, kArchiveBankAccounts, kBankWritePosition);
        }
        CommitChecked(batch, kArchiveBankAccounts, kBankWritePosition);
    }
    CloseBankAccountFile();
    if (opened == isam::kOk) CloseArchive(handle);
}

}  // namespace

QString NextYear(const QString& year) {
    return QString::number(year.toInt() + 1).rightJustified(4, QLatin1Char('0'));
}

NewYearResult OpenNextYear() {
    const QString next = NextYear(gYear);
    const auto name = [&](const char* suffix) {
        return YearArchiveName(next, gCompanyCode, QString::fromLatin1(suffix));
    };

    std::int32_t probe = 0;
    const int status = OpenArchive(name("ct"), probe);
    if (status == isam::kOk) {
        CloseArchive(probe);
        return NewYearResult::AlreadyOpen;
    }
    if (status != isam::kMissing) {
        CheckIsamStatus(kOpOpen, kArchiveCompanyYear, kProbePosition);
        return NewYearResult::ProbeFailed;
    }

    WaitCursor wait;
    gChartEntryWriteBuffer = ChartEntryRecord{};
    gVatBalancesWriteBuffer = VatBalancesRecord{};
    gCompanyYearWriteBuffer = CompanyYearRecord{};
    const QString one = QStringLiteral("1");

    if (CreateChecked<CompanyYearRecord>(name("ct"), kArchiveCompanyYear))
        FillArchive(name("ct"), kArchiveCompanyYear, [&](std::int32_t handle) {
            WriteRecord(handle, one, gCompanyYearWriteBuffer, kWriteStore);
            CheckIsamStatus(kOpWrite, kArchiveCompanyYear, kWritePosition);
        });
    const bool chartCreated = CreateChecked<ChartEntryRecord>(name("pc"), kArchiveChart);
    CreateChecked<SalesVatRowRecord>(name("iv"), kArchiveSalesVat);
    CreateChecked<PurchaseVatRowRecord>(name("ia"), kArchivePurchaseVat);
    CreateChecked<ReceiptsVatRowRecord>(name("ic"), kArchiveReceiptsVat);
    CreateChecked<DocumentLineRecord>(name("tt"), kArchiveDocumentLines);
    const bool banksCreated = CreateChecked<BankAccountRecord>(name("cc"), kArchiveBankAccounts);
    CreateChecked<BankCashMovementRecord>(name("cx"), kArchiveBankMovements);
    CreateChecked<WithholdingTaxRecord>(name("ra"), kArchiveWithholding);
    if (CreateChecked<VatBalancesRecord>(name("si"), kArchiveVatBalances))
        FillArchive(name("si"), kArchiveVatBalances, [&](std::int32_t handle) {
            WriteRecord(handle, one, gVatBalancesWriteBuffer, kWriteStore);
            CheckIsamStatus(kOpWrite, kArchiveVatBalances, kWritePosition);
        });
    CreateChecked<CustomerDeadlineRecord>(name("sd"), kArchiveCustomerDeadlines);
    CreateChecked<SupplierDeadlineRecord>(name("sf"), kArchiveSupplierDeadlines);
    const bool countersCreated = CreateChecked<CounterRecord>(name("pr"), kArchiveCounters);
    const std::int32_t conto = CurrentCounter(QStringLiteral("conto"), true);
    const std::int32_t assets = CurrentCounter(QStringLiteral("ba"), false);
    if (countersCreated) FillArchive(name("pr"), kArchiveCounters, [&](std::int32_t handle) {
        for (const QString& key : NewYearCounterKeys()) {
            CounterRecord counter;
            if (key == QLatin1String("conto")) counter.counterValue = conto;
            if (key == QLatin1String("ba")) counter.counterValue = assets;
            WriteRecord(handle, key, counter, kWriteStore);
            CheckIsamStatus(kOpWrite, kArchiveCounters, kWritePosition);
        }
    });

    if (chartCreated) CarryChart(name("pc"));
    if (banksCreated) CarryBankAccounts(name("cc"));
    return NewYearResult::Created;
}

}  // namespace companies
