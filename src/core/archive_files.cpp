#include "core/archive_files.h"

#include <QFile>

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/session.h"
#include "core/window_controls.h"

namespace core {

// Status-check positions; the open and close procedures below give theirs in their one line.
constexpr int kCounterResetPosition = 3200;
constexpr int kForecastBudgetCreatePosition = 21340;
constexpr int kForecastBudgetOpenPosition = 21721;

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
    CheckIsamStatus(kOpWrite, kArchiveCounters, kCounterResetPosition);
}

// Creates a missing archive; true when the creation succeeded.
template <class R>
bool CreateMissing(const QString& name, int archive, int position) {
    CreateArchive<R>(name);
    CheckIsamStatus(kOpCreate, archive, position);
    return gIsamStatus == 0;
}

}  // namespace

void OpenParametersFile() {
    OpenChecked(CommonArchiveName("param"), gParametersFile, kArchiveParameters, 1310);
}
void CloseParametersFile() { CloseChecked(gParametersFile, kArchiveParameters, 1313); }
void OpenPaymentTermsFile() {
    OpenChecked(CommonArchiveName("cpag"), gPaymentTermsFile, kArchivePaymentTerms, 21);
}
void ClosePaymentTermsFile() { CloseChecked(gPaymentTermsFile, kArchivePaymentTerms, 40); }
void OpenNotesParametersFile() {
    OpenChecked(CommonArchiveName("parnot"), gNotesParametersFile, kArchiveNotesParameters, 1310);
}
void CloseNotesParametersFile() {
    CloseChecked(gNotesParametersFile, kArchiveNotesParameters, 1313);
}

void OpenPurchaseVatFile() {
    OpenChecked(YearArchiveName("ia"), gPurchaseVatFile, kArchivePurchaseVat, 23);
}
void ClosePurchaseVatFile() { CloseChecked(gPurchaseVatFile, kArchivePurchaseVat, 42); }
void OpenReceiptsVatFile() {
    OpenChecked(YearArchiveName("ic"), gReceiptsVatFile, kArchiveReceiptsVat, 24);
}
void CloseReceiptsVatFile() { CloseChecked(gReceiptsVatFile, kArchiveReceiptsVat, 43); }
void OpenSalesVatFile() { OpenChecked(YearArchiveName("iv"), gSalesVatFile, kArchiveSalesVat, 25); }
void CloseSalesVatFile() { CloseChecked(gSalesVatFile, kArchiveSalesVat, 44); }
void OpenCustomerDeadlineFile() {
    OpenChecked(YearArchiveName("sd"), gCustomerDeadlineFile, kArchiveCustomerDeadlines, 32);
}
void CloseCustomerDeadlineFile() {
    CloseChecked(gCustomerDeadlineFile, kArchiveCustomerDeadlines, 50);
}
void OpenSupplierDeadlineFile() {
    OpenChecked(YearArchiveName("sf"), gSupplierDeadlineFile, kArchiveSupplierDeadlines, 33);
}
void CloseSupplierDeadlineFile() {
    CloseChecked(gSupplierDeadlineFile, kArchiveSupplierDeadlines, 51);
}
void OpenVatBalancesFile() {
    OpenChecked(YearArchiveName("si"), gVatBalancesFile, kArchiveVatBalances, 34);
}
void CloseVatBalancesFile() { CloseChecked(gVatBalancesFile, kArchiveVatBalances, 52); }
void OpenDocumentLinesFile() {
    OpenChecked(YearArchiveName("tt"), gDocumentLinesFile, kArchiveDocumentLines, 36);
}
void CloseDocumentLinesFile() { CloseChecked(gDocumentLinesFile, kArchiveDocumentLines, 54); }

void OpenBankAccountFile() {
    CreateBankCashArchives();
    OpenChecked(YearArchiveName("cc"), gBankAccountFile, kArchiveBankAccounts, 1318);
}
void CloseBankAccountFile() { CloseChecked(gBankAccountFile, kArchiveBankAccounts, 1318); }
void OpenBankCashMovementFile() {
    CreateBankCashArchives();
    OpenChecked(YearArchiveName("cx"), gBankCashMovementFile, kArchiveBankMovements, 1318);
}
void CloseBankCashMovementFile() {
    CloseChecked(gBankCashMovementFile, kArchiveBankMovements, 1318);
}

void OpenAssetFile() {
    EnsureAssetFiles();
    OpenChecked(CompanyArchiveName("ba"), gAssetFile, kArchiveAssets, 9722);
}
void CloseAssetFile() { CloseChecked(gAssetFile, kArchiveAssets, 3008); }
void OpenWithholdingFile() {
    EnsureAssetFiles();
    OpenChecked(YearArchiveName("ra"), gWithholdingFile, kArchiveWithholding, 9721);
}
void CloseWithholdingFile() { CloseChecked(gWithholdingFile, kArchiveWithholding, 3008); }

void OpenForecastBudgetFile() {
    const QString name = YearArchiveName("bp");
    if (OpenArchive(name, gForecastBudgetFile) == isam::kMissing) {
        CreateArchive<ForecastBudgetRecord>(name);
        CheckIsamStatus(kOpCreate, kArchiveForecastBudget, kForecastBudgetCreatePosition);
        OpenArchive(name, gForecastBudgetFile);
        return;
    }
    CheckIsamStatus(kOpOpen, kArchiveForecastBudget, kForecastBudgetOpenPosition);
}
void CloseForecastBudgetFile() { CloseChecked(gForecastBudgetFile, kArchiveForecastBudget, 3008); }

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
