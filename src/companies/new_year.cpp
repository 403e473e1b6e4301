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
    core::CreateArchive<R>(name);
    core::CheckIsamStatus(core::kOpCreate, archive, kCreatePosition);
    return core::gIsamStatus == isam::kOk;
}

// Opens the archive, lets `write` fill it, closes it; every call checked.
template <class Write>
void FillArchive(const QString& name, int archive, Write write) {
    std::int32_t handle = 0;
    core::OpenArchive(name, handle);
    core::CheckIsamStatus(core::kOpOpen, archive, kOpenPosition);
    if (core::gIsamStatus != isam::kOk) return;
    write(handle);
    core::CloseArchive(handle);
    core::CheckIsamStatus(core::kOpClose, archive, kClosePosition);
}

// The value of a counter of the year in use; 0 when it cannot be read.
std::int32_t CurrentCounter(const QString& key, bool checked) {
    core::CounterRecord counter;
    const int status = core::ReadRecord(core::gCounterFile, 0, core::kReadFind, key, counter);
    if (checked) core::CheckIsamStatus(core::kOpRead, core::kArchiveCounters, kContoReadPosition);
    return status == isam::kOk ? counter.counterValue : 0;
}

// Commits a batch of copies; a failed commit (every copy undone) is reported.
void CommitChecked(isam::Batch& batch, int archive, int position) {
    core::gIsamStatus = static_cast<std::int16_t>(batch.Commit());
    core::CheckIsamStatus(core::kOpWrite, archive, position);
}

// Every entry of the chart in use, under its own id, into the next year's chart.
void CarryChart(const QString& target) {
    FillArchive(target, core::kArchiveChart, [](std::int32_t handle) {
        isam::Batch batch(handle);
        core::ChartEntryRecord entry;
        core::ForEachRecord(core::gChartFile, 0, entry, [&](const QString& id) {
            core::gChartEntryWriteBuffer = entry;
            core::WriteRecord(handle, id, core::gChartEntryWriteBuffer, core::kWriteAdd);
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, kChartWritePosition);
        });
        CommitChecked(batch, core::kArchiveChart, kChartWritePosition);
    });
}

// Every bank account and the cash account, in description order, with the movements'
// total and the opening amount started again from zero.
void CarryBankAccounts(const QString& target) {
    std::int32_t handle = 0;
    const int opened = core::OpenArchive(target, handle);
    core::CheckIsamStatus(core::kOpOpen, core::kArchiveBankAccounts, kOpenPosition);
    core::OpenBankAccountFile();
    if (opened == isam::kOk && core::gIsamStatus == isam::kOk) {
        isam::Batch batch(handle);
        core::BankAccountRecord account;
        core::ForEachRecord(core::gBankAccountFile, 1, account, [&](const QString& id) {
            core::gBankAccountWriteBuffer = account;
            core::gBankAccountWriteBuffer.movementsTotal = 0;
            core::gBankAccountWriteBuffer.openingBalance = 0;
            core::WriteRecord(handle, id, core::gBankAccountWriteBuffer, core::kWriteAdd);
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveBankAccounts, kBankWritePosition);
        });
        CommitChecked(batch, core::kArchiveBankAccounts, kBankWritePosition);
    }
    core::CloseBankAccountFile();
    if (opened == isam::kOk) core::CloseArchive(handle);
}

}  // namespace

QString NextYear(const QString& year) {
    return QString::number(year.toInt() + 1).rightJustified(4, QLatin1Char('0'));
}

NewYearResult OpenNextYear() {
    const QString next = NextYear(core::gYear);
    const auto name = [&](const char* suffix) {
        return core::YearArchiveName(next, core::gCompanyCode, QString::fromLatin1(suffix));
    };

    std::int32_t probe = 0;
    const int status = core::OpenArchive(name("ct"), probe);
    if (status == isam::kOk) {
        core::CloseArchive(probe);
        return NewYearResult::AlreadyOpen;
    }
    if (status != isam::kMissing) {
        core::CheckIsamStatus(core::kOpOpen, core::kArchiveCompanyYear, kProbePosition);
        return NewYearResult::ProbeFailed;
    }

    core::WaitCursor wait;
    core::gChartEntryWriteBuffer = core::ChartEntryRecord{};
    core::gVatBalancesWriteBuffer = core::VatBalancesRecord{};
    core::gCompanyYearWriteBuffer = core::CompanyYearRecord{};
    const QString one = QStringLiteral("1");

    if (CreateChecked<core::CompanyYearRecord>(name("ct"), core::kArchiveCompanyYear))
        FillArchive(name("ct"), core::kArchiveCompanyYear, [&](std::int32_t handle) {
            core::WriteRecord(handle, one, core::gCompanyYearWriteBuffer, core::kWriteStore);
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveCompanyYear, kWritePosition);
        });
    const bool chartCreated =
        CreateChecked<core::ChartEntryRecord>(name("pc"), core::kArchiveChart);
    CreateChecked<core::SalesVatRowRecord>(name("iv"), core::kArchiveSalesVat);
    CreateChecked<core::PurchaseVatRowRecord>(name("ia"), core::kArchivePurchaseVat);
    CreateChecked<core::ReceiptsVatRowRecord>(name("ic"), core::kArchiveReceiptsVat);
    CreateChecked<core::DocumentLineRecord>(name("tt"), core::kArchiveDocumentLines);
    const bool banksCreated =
        CreateChecked<core::BankAccountRecord>(name("cc"), core::kArchiveBankAccounts);
    CreateChecked<core::BankCashMovementRecord>(name("cx"), core::kArchiveBankMovements);
    CreateChecked<core::WithholdingTaxRecord>(name("ra"), core::kArchiveWithholding);
    if (CreateChecked<core::VatBalancesRecord>(name("si"), core::kArchiveVatBalances))
        FillArchive(name("si"), core::kArchiveVatBalances, [&](std::int32_t handle) {
            core::WriteRecord(handle, one, core::gVatBalancesWriteBuffer, core::kWriteStore);
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveVatBalances, kWritePosition);
        });
    CreateChecked<core::CustomerDeadlineRecord>(name("sd"), core::kArchiveCustomerDeadlines);
    CreateChecked<core::SupplierDeadlineRecord>(name("sf"), core::kArchiveSupplierDeadlines);
    const bool countersCreated =
        CreateChecked<core::CounterRecord>(name("pr"), core::kArchiveCounters);
    const std::int32_t conto = CurrentCounter(QStringLiteral("conto"), true);
    const std::int32_t assets = CurrentCounter(QStringLiteral("ba"), false);
    if (countersCreated)
        FillArchive(name("pr"), core::kArchiveCounters, [&](std::int32_t handle) {
            for (const QString& key : NewYearCounterKeys()) {
                core::CounterRecord counter;
                if (key == QLatin1String("conto")) counter.counterValue = conto;
                if (key == QLatin1String("ba")) counter.counterValue = assets;
                core::WriteRecord(handle, key, counter, core::kWriteStore);
                core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, kWritePosition);
            }
        });

    if (chartCreated) CarryChart(name("pc"));
    if (banksCreated) CarryBankAccounts(name("cc"));
    return NewYearResult::Created;
}

}  // namespace companies
