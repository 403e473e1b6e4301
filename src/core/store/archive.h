// The archives the program keeps, by the names the store gives them. A record type declares
// its own archive beside its fields (SalesVatRowRecord::kArchive), so that a unit compiles
// only the records it uses; what the store knows of each archive is in archive_list.h.
#pragma once

namespace core::store {

enum class Archive {
    // Open for the whole session (from the start, or while a company is in use).
    Companies,    // "dataz"
    VatCodes,     // "civa"
    CompanyYear,  // "ct"
    Chart,        // "pc"
    Counters,     // "pr"
    // Opened per use.
    Parameters,         // "param"
    PaymentTerms,       // "cpag"
    NotesParameters,    // "parnot"
    Agenda,             // "gg"
    NotePages,          // "nn"
    PurchaseVat,        // "ia"
    ReceiptsVat,        // "ic"
    SalesVat,           // "iv"
    CustomerDeadlines,  // "sd"
    SupplierDeadlines,  // "sf"
    VatBalances,        // "si"
    DocumentLines,      // "tt"
    BankAccounts,       // "cc"  (created with "cx" when missing)
    BankMovements,      // "cx"  (created with "cc" when missing)
    Assets,             // company + "ba" (created with "ra" when missing)
    Withholding,        // "ra"  (created with "ba" when missing)
    ForecastBudget,     // "bp"  (created when missing)
};

}  // namespace core::store
