#include "companies/new_year.h"

#include <QStringList>

#include "companies/archives_in_the_way.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/records/vat_row_records.h"
#include "core/records/withholding_budget_records.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/store/whole_archives.h"
#include "core/wait_cursor.h"

namespace companies {
namespace {

namespace store = core::store;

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

// The archives the new year makes, by suffix.
constexpr const char* kYearSuffixes[] = {"ct", "pc", "iv", "ia", "ic", "tt", "cc",
                                         "cx", "ra", "si", "sd", "sf", "pr"};

// Creates one archive of the next year; true when this call created it. An archive that is
// there already is reported and left as it is: no starting record or copy goes into it.
template <class R>
bool CreateChecked(const QString& name, int archive) {
    return core::CheckStatus(store::CreateByName<R>(name), core::kOpCreate, archive,
                             kCreatePosition) == isam::kOk;
}

// Opens the archive, lets `write` fill it, closes it; every call checked.
template <class Write>
void FillArchive(const QString& name, int archive, Write write) {
    const store::ArchiveByName target(name, archive, {kOpenPosition, kClosePosition});
    if (target.opened()) write(target.handle());
}

// The value of a counter of the year in use; 0 when it cannot be read.
std::int32_t CurrentCounter(const QString& key, bool checked) {
    const auto counter = store::FindId<core::CounterRecord>(key);
    if (checked)
        core::CheckStatus(counter.status, core::kOpRead, core::kArchiveCounters, kContoReadPosition);
    return counter ? counter->counterValue : 0;
}

// Commits a batch of copies; a failed commit (every copy undone) is reported.
void CommitChecked(isam::Batch& batch, int archive, int position) {
    core::CheckStatus(batch.Commit(), core::kOpWrite, archive, position);
}

// Every entry of the chart in use, under its own id, into the next year's chart.
void CarryChart(const QString& target) {
    FillArchive(target, core::kArchiveChart, [](std::int32_t handle) {
        isam::Batch batch(handle);
        store::ForEachInOrder<core::ChartEntryRecord>(
            core::kIdIndex, [&](const core::ChartEntryRecord& entry, const QString& id) {
                core::CheckStatus(store::Add(id, entry, handle), core::kOpWrite,
                                  core::kArchiveChart, kChartWritePosition);
            });
        CommitChecked(batch, core::kArchiveChart, kChartWritePosition);
    });
}

// Every bank account and the cash account, in description order, with the movements'
// total and the opening amount started again from zero.
void CarryBankAccounts(const QString& target) {
    const store::ArchiveByName next(target, core::kArchiveBankAccounts, {kOpenPosition, 0});
    const store::OpenArchives current({store::Archive::BankAccounts});
    if (!next.opened() || !current.opened()) return;
    isam::Batch batch(next.handle());
    store::ForEachInOrder<core::BankAccountRecord>(
        core::BankAccountRecord::kDescriptionIndex,
        [&](core::BankAccountRecord account, const QString& id) {
            account.movementsTotal = 0;
            account.openingBalance = 0;
            core::CheckStatus(store::Add(id, account, next.handle()), core::kOpWrite,
                              core::kArchiveBankAccounts, kBankWritePosition);
        });
    CommitChecked(batch, core::kArchiveBankAccounts, kBankWritePosition);
}

}  // namespace

QString NextYear(const QString& year) {
    return QString::number(year.toInt() + 1).rightJustified(4, QLatin1Char('0'));
}

NewYearResult OpenNextYear(QStringList* inTheWay) {
    const QString next = NextYear(core::gYear);
    const auto name = [&](const char* suffix) {
        return core::YearArchiveName(next, core::gCompanyCode, QString::fromLatin1(suffix));
    };

    {
        const store::ArchiveByName probe(name("ct"), core::kArchiveCompanyYear, {});
        if (probe.opened()) return NewYearResult::AlreadyOpen;
        if (probe.status() != isam::kMissing) {
            core::CheckStatus(probe.status(), core::kOpOpen, core::kArchiveCompanyYear, kProbePosition);
            return NewYearResult::ProbeFailed;
        }
    }

    // Nothing is made while anything stands at the names of the year's archives: another
    // office's files are not taken into the year, and what is there is left as it is. A
    // create of this program that did not finish is no hindrance: it is made again.
    QStringList archives;
    for (const char* suffix : kYearSuffixes) archives << name(suffix);
    if (const QStringList files = FilesInTheWay(archives); !files.isEmpty()) {
        if (inTheWay) *inTheWay = files;
        return NewYearResult::FilesInTheWay;
    }

    core::WaitCursor wait;
    const QString one = QStringLiteral("1");
    // Stores the empty starting record "1" of a new archive.
    const auto storeEmpty = [&](auto record, int archive) {
        return [=](std::int32_t handle) {
            core::CheckStatus(store::Store(one, record, handle), core::kOpWrite, archive,
                              kWritePosition);
        };
    };

    if (CreateChecked<core::CompanyYearRecord>(name("ct"), core::kArchiveCompanyYear))
        FillArchive(name("ct"), core::kArchiveCompanyYear,
                    storeEmpty(core::CompanyYearRecord{}, core::kArchiveCompanyYear));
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
        FillArchive(name("si"), core::kArchiveVatBalances,
                    storeEmpty(core::VatBalancesRecord{}, core::kArchiveVatBalances));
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
                core::CheckStatus(store::Store(key, counter, handle), core::kOpWrite,
                                  core::kArchiveCounters, kWritePosition);
            }
        });

    if (chartCreated) CarryChart(name("pc"));
    if (banksCreated) CarryBankAccounts(name("cc"));
    return NewYearResult::Created;
}

}  // namespace companies
