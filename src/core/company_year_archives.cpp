#include "core/company_year_archives.h"

#include "core/archive_access.h"
#include "core/records/records.h"
#include "core/session.h"

namespace {

// Positions of the status checks of this creation.
constexpr int kCreatePosition = 2301;
constexpr int kOpenPosition = 2321;
constexpr int kWritePosition = 2322;
constexpr int kClosePosition = 2323;

// Creates the archive when it is missing; true when this call created it.
template <class R>
bool CreateIfMissing(const QString& name, int archive) {
    if (ArchiveExists(name)) return false;
    CreateArchive<R>(name);
    CheckIsamStatus(kOpCreate, archive, kCreatePosition);
    return gIsamStatus == 0;
}

// Opens a just-created archive, lets `write` add its starting records, closes it.
template <class Write>
void FillNewArchive(const QString& name, int archive, bool checked, Write write) {
    std::int32_t handle = 0;
    OpenArchive(name, handle);
    if (checked) CheckIsamStatus(kOpOpen, archive, kOpenPosition);
    if (gIsamStatus != 0) return;
    write(handle);
    CloseArchive(handle);
    if (checked) CheckIsamStatus(kOpClose, archive, kClosePosition);
}

template <class R>
void WriteChecked(std::int32_t handle, const QString& id, const R& record, int mode, int archive) {
    WriteRecord(handle, id, record, mode);
    CheckIsamStatus(kOpWrite, archive, kWritePosition);
}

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

    if (CreateIfMissing<CompanyYearRecord>(name("ct"), kArchiveCompanyYear))
        FillNewArchive(name("ct"), kArchiveCompanyYear, true, [&](std::int32_t handle) {
            WriteChecked(handle, one, CompanyYearRecord{}, kWriteStore, kArchiveCompanyYear);
        });
    CreateIfMissing<ChartEntryRecord>(name("pc"), kArchiveChart);
    CreateIfMissing<SalesVatRowRecord>(name("iv"), kArchiveSalesVat);
    CreateIfMissing<PurchaseVatRowRecord>(name("ia"), kArchivePurchaseVat);
    CreateIfMissing<ReceiptsVatRowRecord>(name("ic"), kArchiveReceiptsVat);
    CreateIfMissing<DocumentLineRecord>(name("tt"), kArchiveDocumentLines);
    if (CreateIfMissing<VatBalancesRecord>(name("si"), kArchiveVatBalances))
        FillNewArchive(name("si"), kArchiveVatBalances, true, [&](std::int32_t handle) {
            WriteChecked(handle, one, VatBalancesRecord{}, kWriteStore, kArchiveVatBalances);
        });
    CreateIfMissing<CustomerDeadlineRecord>(name("sd"), kArchiveCustomerDeadlines);
    CreateIfMissing<SupplierDeadlineRecord>(name("sf"), kArchiveSupplierDeadlines);
    if (CreateIfMissing<BankAccountRecord>(name("cc"), kArchiveBankAccounts))
        FillNewArchive(name("cc"), kArchiveBankAccounts, false, [&](std::int32_t handle) {
            BankAccountRecord cash;
            cash.description = kCashAccountDescription;
            WriteRecord(handle, kCashAccountId, cash, kWriteAdd);
        });
    CreateIfMissing<BankCashMovementRecord>(name("cx"), kArchiveBankMovements);
    CreateIfMissing<FixedAssetRecord>(gDataDir + companyCode + QStringLiteral("ba"),
                                      kArchiveAssets);
    CreateIfMissing<WithholdingTaxRecord>(name("ra"), kArchiveWithholding);
    if (CreateIfMissing<CounterRecord>(name("pr"), kArchiveCounters))
        FillNewArchive(name("pr"), kArchiveCounters, true, [&](std::int32_t handle) {
            for (const QString& key : NewCompanyCounterKeys()) {
                CounterRecord counter;
                if (key == QStringLiteral("conto")) counter.counterValue = kNewCompanyChartCounter;
                WriteChecked(handle, key, counter, kWriteStore, kArchiveCounters);
            }
        });

    for (const char* suffix : {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "cc", "cx",
                               "ra", "pr"})
        if (!ArchiveExists(name(suffix))) return false;
    return ArchiveExists(gDataDir + companyCode + QStringLiteral("ba"));
}
