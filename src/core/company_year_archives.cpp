#include "core/company_year_archives.h"

#include "core/archive_creation.h"
#include "core/records/bank_records.h"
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

}  // namespace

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
                               QStringList* created) {
    const auto name = [&](const char* suffix) {
        return YearArchiveName(year, companyCode, QString::fromLatin1(suffix));
    };
    const QString one = QStringLiteral("1");
    bool written = true;
    // Notes each archive this call made, or failed to make whole.
    const auto note = [&](const QString& archiveName, Creation creation) {
        if (creation == Creation::Existed) return;
        if (created) *created << archiveName;
        if (creation == Creation::Failed) written = false;
    };
    const QString assets = gDataDir + companyCode + QStringLiteral("ba");

    note(name("ct"), CreateMissingArchive<CompanyYearRecord>(
                         name("ct"), kArchiveCompanyYear, kPositions, [&](std::int32_t handle) {
                             WriteStartingRecord(handle, one, CompanyYearRecord{},
                                                 kArchiveCompanyYear, kPositions);
                         }));
    note(name("pc"), CreateMissingArchive<ChartEntryRecord>(name("pc"), kArchiveChart, kPositions));
    note(name("iv"),
         CreateMissingArchive<SalesVatRowRecord>(name("iv"), kArchiveSalesVat, kPositions));
    note(name("ia"),
         CreateMissingArchive<PurchaseVatRowRecord>(name("ia"), kArchivePurchaseVat, kPositions));
    note(name("ic"),
         CreateMissingArchive<ReceiptsVatRowRecord>(name("ic"), kArchiveReceiptsVat, kPositions));
    note(name("tt"),
         CreateMissingArchive<DocumentLineRecord>(name("tt"), kArchiveDocumentLines, kPositions));
    note(name("si"), CreateMissingArchive<VatBalancesRecord>(
                         name("si"), kArchiveVatBalances, kPositions, [&](std::int32_t handle) {
                             WriteStartingRecord(handle, one, VatBalancesRecord{},
                                                 kArchiveVatBalances, kPositions);
                         }));
    note(name("sd"), CreateMissingArchive<CustomerDeadlineRecord>(
                         name("sd"), kArchiveCustomerDeadlines, kPositions));
    note(name("sf"), CreateMissingArchive<SupplierDeadlineRecord>(
                         name("sf"), kArchiveSupplierDeadlines, kPositions));
    // The cash account is written from a cleared record, without status checks of its own.
    note(name("cc"), CreateMissingArchive<BankAccountRecord>(
                         name("cc"), kArchiveBankAccounts, kPositions,
                         [](std::int32_t handle) {
                             BankAccountRecord cash;
                             cash.description = kCashAccountDescription;
                             store::Add(kCashAccountId, cash, handle);
                         },
                         false));
    note(name("cx"), CreateMissingArchive<BankCashMovementRecord>(name("cx"), kArchiveBankMovements,
                                                                  kPositions));
    note(assets, CreateMissingArchive<FixedAssetRecord>(assets, kArchiveAssets, kPositions));
    note(name("ra"),
         CreateMissingArchive<WithholdingTaxRecord>(name("ra"), kArchiveWithholding, kPositions));
    note(name("pr"), CreateMissingArchive<CounterRecord>(
                         name("pr"), kArchiveCounters, kPositions, [](std::int32_t handle) {
                             for (const QString& key : NewCompanyCounterKeys()) {
                                 CounterRecord counter;
                                 if (key == QStringLiteral("conto"))
                                     counter.counterValue = kNewCompanyChartCounter;
                                 WriteStartingRecord(handle, key, counter, kArchiveCounters,
                                                     kPositions);
                             }
                         }));

    for (const char* suffix : {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "cc", "cx",
                               "ra", "pr"})
        if (!store::ExistsByName(name(suffix))) return false;
    return written && store::ExistsByName(assets);
}

}  // namespace core
