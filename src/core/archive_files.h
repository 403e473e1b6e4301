// The open and close procedures of the archives used per operation, the creation of the
// bank and cash, fixed-asset and withholding archives when they are missing, and the close
// of the archives that stay open for the session. Each open and close reports its status
// through CheckIsamStatus (operation 2 or 3) and leaves it in gIsamStatus.
#pragma once

namespace core {

// Common archives.
void OpenParametersFile();        // "param", archive 22
void CloseParametersFile();
void OpenPaymentTermsFile();      // "cpag", archive 20
void ClosePaymentTermsFile();
void OpenNotesParametersFile();   // "parnot", archive 47
void CloseNotesParametersFile();
// Archives of the company and year.
void OpenPurchaseVatFile();       // "ia", archive 6
void ClosePurchaseVatFile();
void OpenReceiptsVatFile();       // "ic", archive 7
void CloseReceiptsVatFile();
void OpenSalesVatFile();          // "iv", archive 5
void CloseSalesVatFile();
void OpenCustomerDeadlineFile();  // "sd", archive 17
void CloseCustomerDeadlineFile();
void OpenSupplierDeadlineFile();  // "sf", archive 19
void CloseSupplierDeadlineFile();
void OpenVatBalancesFile();       // "si", archive 11
void CloseVatBalancesFile();
void OpenDocumentLinesFile();     // "tt", archive 25
void CloseDocumentLinesFile();
// The bank openers first create the bank archives that are missing.
void OpenBankAccountFile();       // "cc", archive 35
void CloseBankAccountFile();
void OpenBankCashMovementFile();  // "cx", archive 36
void CloseBankCashMovementFile();
// The asset and withholding openers first create the archives that are missing.
void OpenAssetFile();             // company + "ba", archive 34
void CloseAssetFile();
void OpenWithholdingFile();       // "ra", archive 37
void CloseWithholdingFile();
// The budget opener creates "bp" when it is missing.
void OpenForecastBudgetFile();    // "bp", archive 38
void CloseForecastBudgetFile();

// Creates whichever of "cc" and "cx" of the company and year is missing: a new "cx" with the
// counter "mcc" at 0, a new "cc" with the cash account "99999" "Cassa contante". An archive
// that exists is left as it is. Needs the counters open on gCounterFile.
void CreateBankCashArchives();
// Creates whichever of the company's "ba" and the year's "ra" is missing, with its counter
// ("ba" or "mra") at 0. Needs the counters open on gCounterFile.
void EnsureAssetFiles();

// At the exit: closes "dataz", "civa", "ct", "pc" and "pr", then writes the name of the
// company in use into the file "www" of the data directory. False when "www" could not be
// written.
bool CloseSessionArchives();

}  // namespace core
