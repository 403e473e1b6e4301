#include "core/archive_files.h"

#include <QFile>

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/session.h"
#include "core/window_controls.h"

namespace core {

namespace {

void OpenChecked(const QString& name, std::int32_t& handle, int archive, int position) {
    OpenArchive(name, handle);
    CheckIsamStatus(kOpOpen, archive, position);
}

void CloseChecked(std::int32_t handle, int archive, int position) {
    CloseArchive(handle);
    CheckIsamStatus(kOpClose, archive, position);
}

// Writes a counter of the session's counters archive with the value 0 and an empty text.
void ResetCounter(const QString& key) {
    WriteRecord(gCounterFile, key, CounterRecord{}, kWriteStore);
    CheckIsamStatus(kOpWrite, kArchiveCounters, 3200);
}

// Creates a missing archive; true when the creation succeeded.
template <class R>
bool CreateMissing(const QString& name, int archive, int position) {
    CreateArchive<R>(name);
    CheckIsamStatus(kOpCreate, archive, position);
    return gIsamStatus == 0;
}

}  // namespace

void OpenParametersFile() { OpenChecked(CommonArchiveName("param"), gParametersFile, 22, 1310); }
void CloseParametersFile() { CloseChecked(gParametersFile, 22, 1313); }
void OpenPaymentTermsFile() { OpenChecked(CommonArchiveName("cpag"), gPaymentTermsFile, 20, 21); }
void ClosePaymentTermsFile() { CloseChecked(gPaymentTermsFile, 20, 40); }
void OpenNotesParametersFile() {
    OpenChecked(CommonArchiveName("parnot"), gNotesParametersFile, 47, 1310);
}
void CloseNotesParametersFile() { CloseChecked(gNotesParametersFile, 47, 1313); }

void OpenPurchaseVatFile() { OpenChecked(YearArchiveName("ia"), gPurchaseVatFile, 6, 23); }
void ClosePurchaseVatFile() { CloseChecked(gPurchaseVatFile, 6, 42); }
void OpenReceiptsVatFile() { OpenChecked(YearArchiveName("ic"), gReceiptsVatFile, 7, 24); }
void CloseReceiptsVatFile() { CloseChecked(gReceiptsVatFile, 7, 43); }
void OpenSalesVatFile() { OpenChecked(YearArchiveName("iv"), gSalesVatFile, 5, 25); }
void CloseSalesVatFile() { CloseChecked(gSalesVatFile, 5, 44); }
void OpenCustomerDeadlineFile() {
    OpenChecked(YearArchiveName("sd"), gCustomerDeadlineFile, 17, 32);
}
void CloseCustomerDeadlineFile() { CloseChecked(gCustomerDeadlineFile, 17, 50); }
void OpenSupplierDeadlineFile() {
    OpenChecked(YearArchiveName("sf"), gSupplierDeadlineFile, 19, 33);
}
void CloseSupplierDeadlineFile() { CloseChecked(gSupplierDeadlineFile, 19, 51); }
void OpenVatBalancesFile() { OpenChecked(YearArchiveName("si"), gVatBalancesFile, 11, 34); }
void CloseVatBalancesFile() { CloseChecked(gVatBalancesFile, 11, 52); }
void OpenDocumentLinesFile() { OpenChecked(YearArchiveName("tt"), gDocumentLinesFile, 25, 36); }
void CloseDocumentLinesFile() { CloseChecked(gDocumentLinesFile, 25, 54); }

void OpenBankAccountFile() {
    CreateBankCashArchives();
    OpenChecked(YearArchiveName("cc"), gBankAccountFile, 35, 1318);
}
void CloseBankAccountFile() { CloseChecked(gBankAccountFile, 35, 1318); }
void OpenBankCashMovementFile() {
    CreateBankCashArchives();
    OpenChecked(YearArchiveName("cx"), gBankCashMovementFile, 36, 1318);
}
void CloseBankCashMovementFile() { CloseChecked(gBankCashMovementFile, 36, 1318); }

void OpenAssetFile() {
    EnsureAssetFiles();
    OpenChecked(CompanyArchiveName("ba"), gAssetFile, 34, 9722);
}
void CloseAssetFile() { CloseChecked(gAssetFile, 34, 3008); }
void OpenWithholdingFile() {
    EnsureAssetFiles();
    OpenChecked(YearArchiveName("ra"), gWithholdingFile, 37, 9721);
}
void CloseWithholdingFile() { CloseChecked(gWithholdingFile, 37, 3008); }

void OpenForecastBudgetFile() {
    const QString name = YearArchiveName("bp");
    if (OpenArchive(name, gForecastBudgetFile) == isam::kMissing) {
        CreateArchive<ForecastBudgetRecord>(name);
        CheckIsamStatus(kOpCreate, kArchiveForecastBudget, 21340);
        OpenArchive(name, gForecastBudgetFile);
        return;
    }
    CheckIsamStatus(kOpOpen, kArchiveForecastBudget, 21721);
}
void CloseForecastBudgetFile() { CloseChecked(gForecastBudgetFile, 38, 3008); }

void CreateBankCashArchives() {
    const QString accounts = YearArchiveName("cc");
    const QString movements = YearArchiveName("cx");
    const bool accountsMissing = !ArchiveExists(accounts);
    const bool movementsMissing = !ArchiveExists(movements);
    const bool accountsCreated =
        accountsMissing && CreateMissing<BankAccountRecord>(accounts, 35, 678);
    const bool movementsCreated =
        movementsMissing && CreateMissing<BankCashMovementRecord>(movements, 36, 679);
    if (movementsCreated) ResetCounter(QStringLiteral("mcc"));
    if (accountsCreated) {
        std::int32_t handle = 0;
        if (OpenArchive(accounts, handle) == isam::kOk) {
            BankAccountRecord cash;
            cash.description = kCashAccountDescription;
            WriteRecord(handle, kCashAccountId, cash, kWriteAdd);
            CloseArchive(handle);
        }
    }
}

void EnsureAssetFiles() {
    const QString assets = CompanyArchiveName("ba");
    const QString withholding = YearArchiveName("ra");
    const bool assetsMissing = !ArchiveExists(assets);
    const bool withholdingMissing = !ArchiveExists(withholding);
    const bool assetsCreated = assetsMissing && CreateMissing<FixedAssetRecord>(assets, 34, 2339);
    const bool withholdingCreated =
        withholdingMissing && CreateMissing<WithholdingTaxRecord>(withholding, 37, 2340);
    if (withholdingCreated) ResetCounter(QStringLiteral("mra"));
    if (assetsCreated) ResetCounter(QStringLiteral("ba"));
}

bool CloseSessionArchives() {
    WaitCursor hourglass;
    CloseChecked(gCompanyFile, kArchiveCompanies, 85);
    CloseChecked(gVatCodeFile, kArchiveVatCodes, 86);
    CloseChecked(gCompanyYearFile, kArchiveCompanyYear, 87);
    CloseChecked(gChartFile, kArchiveChart, 88);
    CloseChecked(gCounterFile, kArchiveCounters, 89);
    QFile www(gDataDir + QStringLiteral("www"));
    const bool written =
        www.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        www.write((gCompanyReadBuffer.companyName + QStringLiteral("\r\n")).toUtf8()) >= 0;
    return written;
}

}  // namespace core
