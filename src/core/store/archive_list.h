// Every archive the program keeps, as the store names it: the session handle it is open on,
// its number in the status check, how its name is built, and the open and close positions
// its procedures report with. The record type of each archive names it too, so that a typed
// call needs no handle:
//
//   store::Handle(store::Archive::SalesVat)          // core::gSalesVatFile
//   store::ArchiveOf<core::ChartEntryRecord>::kArchive  // store::Archive::Chart
//   store::Number(store::Archive::Chart)             // core::kArchiveChart (1)
#pragma once

#include <QString>
#include <cstdint>

#include "core/records/records.h"

namespace core::store {

enum class Archive {
    // Open for the whole session (from the start, or while a company is in use).
    Companies,         // "dataz"
    VatCodes,          // "civa"
    CompanyYear,       // "ct"
    Chart,             // "pc"
    Counters,          // "pr"
    // Opened per use.
    Parameters,        // "param"
    PaymentTerms,      // "cpag"
    NotesParameters,   // "parnot"
    Agenda,            // "gg"
    NotePages,         // "nn"
    PurchaseVat,       // "ia"
    ReceiptsVat,       // "ic"
    SalesVat,          // "iv"
    CustomerDeadlines, // "sd"
    SupplierDeadlines, // "sf"
    VatBalances,       // "si"
    DocumentLines,     // "tt"
    BankAccounts,      // "cc"  (created with "cx" when missing)
    BankMovements,     // "cx"  (created with "cc" when missing)
    Assets,            // company + "ba" (created with "ra" when missing)
    Withholding,       // "ra"  (created with "ba" when missing)
    ForecastBudget,    // "bp"  (created when missing)
};

// The global handle the archive is open on (core/archives.h).
std::int32_t& Handle(Archive archive);
// Its number in the status check (core/archive_status.h).
int Number(Archive archive);
// True for the archives that stay open for the session: a scope uses them as they are.
bool StaysOpen(Archive archive);
// The archive's file name for the company and year in use.
QString FileName(Archive archive);

// The archive of each record type.
template <class R>
struct ArchiveOf;

#define VEMLA_STORE_ARCHIVE_OF(Record, Name)                  \
    template <>                                             \
    struct ArchiveOf<Record> {                              \
        static constexpr Archive kArchive = Archive::Name;  \
    };
VEMLA_STORE_ARCHIVE_OF(CompanyRecord, Companies)
VEMLA_STORE_ARCHIVE_OF(VatCodeRecord, VatCodes)
VEMLA_STORE_ARCHIVE_OF(CompanyYearRecord, CompanyYear)
VEMLA_STORE_ARCHIVE_OF(ChartEntryRecord, Chart)
VEMLA_STORE_ARCHIVE_OF(CounterRecord, Counters)
VEMLA_STORE_ARCHIVE_OF(ParametersRecord, Parameters)
VEMLA_STORE_ARCHIVE_OF(PaymentTermRecord, PaymentTerms)
VEMLA_STORE_ARCHIVE_OF(NotesParametersRecord, NotesParameters)
VEMLA_STORE_ARCHIVE_OF(AgendaNoteRecord, Agenda)
VEMLA_STORE_ARCHIVE_OF(NotePageRecord, NotePages)
VEMLA_STORE_ARCHIVE_OF(PurchaseVatRowRecord, PurchaseVat)
VEMLA_STORE_ARCHIVE_OF(ReceiptsVatRowRecord, ReceiptsVat)
VEMLA_STORE_ARCHIVE_OF(SalesVatRowRecord, SalesVat)
VEMLA_STORE_ARCHIVE_OF(CustomerDeadlineRecord, CustomerDeadlines)
VEMLA_STORE_ARCHIVE_OF(SupplierDeadlineRecord, SupplierDeadlines)
VEMLA_STORE_ARCHIVE_OF(VatBalancesRecord, VatBalances)
VEMLA_STORE_ARCHIVE_OF(DocumentLineRecord, DocumentLines)
VEMLA_STORE_ARCHIVE_OF(BankAccountRecord, BankAccounts)
VEMLA_STORE_ARCHIVE_OF(BankCashMovementRecord, BankMovements)
VEMLA_STORE_ARCHIVE_OF(FixedAssetRecord, Assets)
VEMLA_STORE_ARCHIVE_OF(WithholdingTaxRecord, Withholding)
VEMLA_STORE_ARCHIVE_OF(ForecastBudgetRecord, ForecastBudget)
#undef VEMLA_STORE_ARCHIVE_OF

// The session handle of R's archive.
template <class R>
std::int32_t SessionHandle() {
    return Handle(ArchiveOf<R>::kArchive);
}

}  // namespace core::store
