#include "core/company_year_archives.h"

#include "core/archive_creation.h"
#include "core/records/bank_records.h"
#include "core/records/codec.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/records/fixed_asset_record.h"
#include "core/records/vat_row_records.h"
#include "core/records/withholding_budget_records.h"
#include "core/session.h"
#include "core/store/whole_archives.h"

namespace core {

namespace {

// Positions of the status checks of this creation.
constexpr CreationPositions kPositions{2301, 2321, 2322, 2323};

// The cash account of a new company: its description, every other field cleared.
BankAccountRecord NewCashAccount() {
    BankAccountRecord cash;
    cash.description = kCashAccountDescription;
    return cash;
}

// A counter of a new company, under `key`.
CounterRecord NewCompanyCounter(const QString& key) {
    CounterRecord counter;
    if (key == QStringLiteral("conto")) counter.counterValue = kNewCompanyChartCounter;
    return counter;
}

}  // namespace

std::map<QString, isam::Record> NewCompanyStartingRecords(const QString& suffix) {
    std::map<QString, isam::Record> records;
    if (suffix == QStringLiteral("ct"))
        records[QStringLiteral("1")] = records::Encode(CompanyYearRecord{});
    if (suffix == QStringLiteral("si"))
        records[QStringLiteral("1")] = records::Encode(VatBalancesRecord{});
    if (suffix == QStringLiteral("cc")) records[kCashAccountId] = records::Encode(NewCashAccount());
    if (suffix == QStringLiteral("pr"))
        for (const QString& key : NewCompanyCounterKeys())
            records[key] = records::Encode(NewCompanyCounter(key));
    return records;
}

QStringList NewCompanyCounterKeys() {
    QStringList keys = {"rr",       "mc",       "mm",        "ia",       "ic",     "iv",
                        "conto",    "dati",     "scaclird",  "scaclitr", "scafornrd",
                        "giornale", "codpag"};
    for (const char* prefix : {"fv", "prot", "co", "regiv", "regia"})
        for (int i = 1; i <= 9; ++i) keys << QString::fromLatin1(prefix) + QString::number(i);
    keys << "mcc" << "ba" << "mra";
    return keys;
}

bool CreateCompanyYearArchives(const QString& year, const QString& companyCode,
                               QStringList* created, WhenThere whenThere) {
    const auto name = [&](const char* suffix) {
        return YearArchiveName(year, companyCode, QString::fromLatin1(suffix));
    };
    const QString one = QStringLiteral("1");
    bool written = true;
    // Notes each archive this call made, or failed to make whole; one it did not create is
    // not its own.
    const auto note = [&](const QString& archiveName, Creation creation) {
        if (creation == Creation::Existed) return;
        if (creation != Creation::Created) written = false;
        if (creation != Creation::NotCreated && created) *created << archiveName;
    };
    const QString assets = gDataDir + companyCode + QStringLiteral("ba");

    note(name("ct"), CreateArchive<CompanyYearRecord>(
                         name("ct"), kArchiveCompanyYear, kPositions, whenThere,
                         [&](std::int32_t handle) {
                             WriteStartingRecord(handle, one, CompanyYearRecord{},
                                                 kArchiveCompanyYear, kPositions);
                         }));
    note(name("pc"),
         CreateArchive<ChartEntryRecord>(name("pc"), kArchiveChart, kPositions, whenThere));
    note(name("iv"),
         CreateArchive<SalesVatRowRecord>(name("iv"), kArchiveSalesVat, kPositions, whenThere));
    note(name("ia"), CreateArchive<PurchaseVatRowRecord>(name("ia"), kArchivePurchaseVat,
                                                         kPositions, whenThere));
    note(name("ic"), CreateArchive<ReceiptsVatRowRecord>(name("ic"), kArchiveReceiptsVat,
                                                         kPositions, whenThere));
    note(name("tt"), CreateArchive<DocumentLineRecord>(name("tt"), kArchiveDocumentLines,
                                                       kPositions, whenThere));
    note(name("si"), CreateArchive<VatBalancesRecord>(
                         name("si"), kArchiveVatBalances, kPositions, whenThere,
                         [&](std::int32_t handle) {
                             WriteStartingRecord(handle, one, VatBalancesRecord{},
                                                 kArchiveVatBalances, kPositions);
                         }));
    note(name("sd"), CreateArchive<CustomerDeadlineRecord>(name("sd"), kArchiveCustomerDeadlines,
                                                           kPositions, whenThere));
    note(name("sf"), CreateArchive<SupplierDeadlineRecord>(name("sf"), kArchiveSupplierDeadlines,
                                                           kPositions, whenThere));
    // The cash account is written from a cleared record, without status checks of its own.
    note(name("cc"), CreateArchive<BankAccountRecord>(
                         name("cc"), kArchiveBankAccounts, kPositions, whenThere,
                         [](std::int32_t handle) {
                             store::Add(kCashAccountId, NewCashAccount(), handle);
                         },
                         false));
    note(name("cx"), CreateArchive<BankCashMovementRecord>(name("cx"), kArchiveBankMovements,
                                                           kPositions, whenThere));
    note(assets, CreateArchive<FixedAssetRecord>(assets, kArchiveAssets, kPositions, whenThere));
    note(name("ra"), CreateArchive<WithholdingTaxRecord>(name("ra"), kArchiveWithholding,
                                                         kPositions, whenThere));
    note(name("pr"),
         CreateArchive<CounterRecord>(
             name("pr"), kArchiveCounters, kPositions, whenThere, [](std::int32_t handle) {
                 for (const QString& key : NewCompanyCounterKeys())
                     WriteStartingRecord(handle, key, NewCompanyCounter(key), kArchiveCounters,
                                         kPositions);
             }));

    for (const YearArchive& archive : kYearArchives)
        if (MadeWithTheYear(archive) && !store::ExistsByName(name(archive.suffix))) return false;
    return written && store::ExistsByName(assets);
}

}  // namespace core
