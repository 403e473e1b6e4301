/*
 * Holds the handles of the open archives as globals shared by the program, and maps a handle back
 * to the archive number that the status check uses in its messages. All handles start at 0, which
 * the lookup treats as no archive.
 */
#include "core/archives.h"

#include "core/archive_status.h"

namespace core {

std::int32_t gCompanyFile = 0;
std::int32_t gVatCodeFile = 0;
std::int32_t gCompanyYearFile = 0;
std::int32_t gChartFile = 0;
std::int32_t gCounterFile = 0;
std::int32_t gParametersFile = 0;
std::int32_t gPaymentTermsFile = 0;
std::int32_t gPurchaseVatFile = 0;
std::int32_t gReceiptsVatFile = 0;
std::int32_t gSalesVatFile = 0;
std::int32_t gCustomerDeadlineFile = 0;
std::int32_t gSupplierDeadlineFile = 0;
std::int32_t gVatBalancesFile = 0;
std::int32_t gDocumentLinesFile = 0;
std::int32_t gBankAccountFile = 0;
std::int32_t gBankCashMovementFile = 0;
std::int32_t gNotesParametersFile = 0;
std::int32_t gAssetFile = 0;
std::int32_t gWithholdingFile = 0;
std::int32_t gForecastBudgetFile = 0;
std::int32_t gAgendaFile = 0;
std::int32_t gNotePageFile = 0;

int ArchiveNumberOfHandle(std::int32_t handle) {
    // The table keeps the addresses of the globals, not their values, so although it is built
    // once, each call compares with the handles as they are at that moment. A new handle global
    // needs a row here to be recognised.
    static const struct {
        const std::int32_t* handle;
        int archive;
    } kHandles[] = {
        {&gCompanyFile, kArchiveCompanies},
        {&gVatCodeFile, kArchiveVatCodes},
        {&gCompanyYearFile, kArchiveCompanyYear},
        {&gChartFile, kArchiveChart},
        {&gCounterFile, kArchiveCounters},
        {&gParametersFile, kArchiveParameters},
        {&gPaymentTermsFile, kArchivePaymentTerms},
        {&gPurchaseVatFile, kArchivePurchaseVat},
        {&gReceiptsVatFile, kArchiveReceiptsVat},
        {&gSalesVatFile, kArchiveSalesVat},
        {&gCustomerDeadlineFile, kArchiveCustomerDeadlines},
        {&gSupplierDeadlineFile, kArchiveSupplierDeadlines},
        {&gVatBalancesFile, kArchiveVatBalances},
        {&gDocumentLinesFile, kArchiveDocumentLines},
        {&gBankAccountFile, kArchiveBankAccounts},
        {&gBankCashMovementFile, kArchiveBankMovements},
        {&gNotesParametersFile, kArchiveNotesParameters},
        {&gAssetFile, kArchiveAssets},
        {&gWithholdingFile, kArchiveWithholding},
        {&gForecastBudgetFile, kArchiveForecastBudget},
        {&gAgendaFile, kArchiveAgenda},
        {&gNotePageFile, kArchiveNotePages},
    };
    // Without this test, 0 would match the first global still at 0: gCompanyFile, for example,
    // would give archive 3.
    if (handle == 0) return 0;
    for (const auto& entry : kHandles) {
        if (*entry.handle == handle) return entry.archive;
    }
    // A handle held in none of these globals, such as a caller's local one, has no number;
    // ArchiveText(0) is empty.
    return 0;
}

}  // namespace core
