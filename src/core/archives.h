// The global handle of every archive.
#pragma once

#include <cstdint>

#include "core/records/records.h"

namespace core {

// Archives that stay open: the company list and the VAT codes from the start, the
// company-year record, the chart and the counters while a company is in use.
extern std::int32_t gCompanyFile;        // "dataz"
extern std::int32_t gVatCodeFile;        // "civa"
extern std::int32_t gCompanyYearFile;    // "ct"
extern std::int32_t gChartFile;          // "pc"
extern std::int32_t gCounterFile;        // "pr"
// Archives opened per use (open and close procedures in core/archive_files.h).
extern std::int32_t gParametersFile;       // "param"
extern std::int32_t gPaymentTermsFile;     // "cpag"
extern std::int32_t gPurchaseVatFile;      // "ia"
extern std::int32_t gReceiptsVatFile;      // "ic"
extern std::int32_t gSalesVatFile;         // "iv"
extern std::int32_t gCustomerDeadlineFile; // "sd"
extern std::int32_t gSupplierDeadlineFile; // "sf"
extern std::int32_t gVatBalancesFile;      // "si"
extern std::int32_t gDocumentLinesFile;    // "tt"
extern std::int32_t gBankAccountFile;      // "cc"
extern std::int32_t gBankCashMovementFile; // "cx"
extern std::int32_t gNotesParametersFile;  // "parnot"
extern std::int32_t gAssetFile;            // "ba"
extern std::int32_t gWithholdingFile;      // "ra"
extern std::int32_t gForecastBudgetFile;   // "bp"
extern std::int32_t gAgendaFile;           // "gg"
extern std::int32_t gNotePageFile;         // "nn"

// The archive number (core/archive_status.h) of the global handle above that holds `handle`,
// so that a failure met through a handle names its archive; 0 for handle 0 and for a handle
// that none of them holds. (Every open gives a new handle, so an open handle is held by at
// most one of them.)
int ArchiveNumberOfHandle(std::int32_t handle);

}  // namespace core
