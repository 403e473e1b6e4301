// Named counters of the company-year archive "pr" (open on gCounterFile while a company is in
// use): drawing new keys, the store procedures that write a new record under the first free
// key, the counter locks, and the two warnings on printed registers.
#pragma once

#include <QString>
#include <cstdint>

// Copies the count of gCounterReadBuffer into gCounterWriteBuffer (the text stays).
void CopyCounterValue();

// Draws the next value of a counter: reads it (status check 5, 4, readPosition), adds 1,
// writes it back (status check 4, 4, writePosition) and returns the new value.
std::int32_t DrawCounter(const QString& counterKey, int readPosition, int writePosition);

// Key forms of new records: the value after one blank (" 17": VAT register rows and document
// lines), or zero-padded to a width (5: "00017" chart entries, bank accounts, assets;
// 8: "00000017" deadlines, movements, withholding entries).
QString BlankDigitsKey(std::int32_t value);
QString ZeroPaddedKey(std::int32_t value, int width);

// Takes the record lock of a counter for the caller's draws and writes, trying again (with a
// short pause) while another workstation holds it. Other failures end the wait and are left
// in gIsamStatus. UnlockCounter releases it; its status goes into gIsamStatus.
void LockCounter(const QString& counterKey);
void UnlockCounter(const QString& counterKey);

// Each writes its archive's write record under a key drawn from its counter, drawing again
// while the key is taken; the status of the last add is left in gIsamStatus (0 stored).
void StoreDocumentLineRetry();      // "tt" from "dati"
void StoreCustomerDeadlineRetry();  // "sd" from "scaclird"
void StoreSupplierDeadlineRetry();  // "sf" from "scafornrd"
void StorePurchaseVatRowRetry();    // "ia" from "iv"
void StoreReceiptsVatRowRetry();    // "ic" from "iv"
void StoreSalesVatRowRetry();       // "iv" from "iv"

// Advice when a registration date ("dd/mm/yyyy") falls in a month already printed in the
// purchase VAT register, or on or before the date up to which the journal was printed.
void WarnPurchaseRegisterPrinted(const QString& documentDate);
void WarnJournalPrinted(const QString& documentDate);
