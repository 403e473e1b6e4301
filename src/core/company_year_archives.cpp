#include "core/company_year_archives.h"

#include "core/archive_creation.h"
#include "core/records/records.h"
#include "core/session.h"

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

bool CreateCompanyYearArchives(const QString& year, const QString& companyCode) {
    const auto name = [&](const char* suffix) {
        return YearArchiveName(year, companyCode, QString::fromLatin1(suffix));
    };
    const QString one = QStringLiteral("1");

    CreateMissingArchive<CompanyYearRecord>(
        name("ct"), kArchiveCompanyYear, kPositions, [&](std::int32_t handle) {
            WriteStartingRecord(handle, one, CompanyYearRecord{}, kWriteStore,
                                kArchiveCompanyYear, kPositions);
        });
    CreateMissingArchive<ChartEntryRecord>(name("pc"), kArchiveChart, kPositions);
    CreateMissingArchive<SalesVatRowRecord>(name("iv"), kArchiveSalesVat, kPositions);
    CreateMissingArchive<PurchaseVatRowRecord>(name("ia"), kArchivePurchaseVat, kPositions);
    CreateMissingArchive<ReceiptsVatRowRecord>(name("ic"), kArchiveReceiptsVat, kPositions);
    CreateMissingArchive<DocumentLineRecord>(name("tt"), kArchiveDocumentLines, kPositions);
    CreateMissingArchive<VatBalancesRecord>(
        name("si"), kArchiveVatBalances, kPositions, [&](std::int32_t handle) {
            WriteStartingRecord(handle, one, VatBalancesRecord{}, kWriteStore,
                                kArchiveVatBalances, kPositions);
        });
    CreateMissingArchive<CustomerDeadlineRecord>(name("sd"), kArchiveCustomerDeadlines,
                                                 kPositions);
    CreateMissingArchive<SupplierDeadlineRecord>(name("sf"), kArchiveSupplierDeadlines,
                                                 kPositions);
    // The cash account is written from a cleared record, without status checks.
    CreateMissingArchive<BankAccountRecord>(
        name("cc"), kArchiveBankAccounts, kPositions,
        [](std::int32_t handle) {
            BankAccountRecord cash;
            cash.description = kCashAccountDescription;
            WriteRecord(handle, kCashAccountId, cash, kWriteAdd);
        },
        false);
    CreateMissingArchive<BankCashMovementRecord>(name("cx"), kArchiveBankMovements, kPositions);
    CreateMissingArchive<FixedAssetRecord>(gDataDir + companyCode + QStringLiteral("ba"),
                                           kArchiveAssets, kPositions);
    CreateMissingArchive<WithholdingTaxRecord>(name("ra"), kArchiveWithholding, kPositions);
    CreateMissingArchive<CounterRecord>(
        name("pr"), kArchiveCounters, kPositions, [](std::int32_t handle) {
            for (const QString& key : NewCompanyCounterKeys()) {
                CounterRecord counter;
                if (key == QStringLiteral("conto")) counter.counterValue = kNewCompanyChartCounter;
                WriteStartingRecord(handle, key, counter, kWriteStore, kArchiveCounters,
                                    kPositions);
            }
        });

    for (const char* suffix : {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "cc", "cx",
                               "ra", "pr"})
        if (!ArchiveExists(name(suffix))) return false;
    return ArchiveExists(gDataDir + companyCode + QStringLiteral("ba"));
}

}  // namespace core
