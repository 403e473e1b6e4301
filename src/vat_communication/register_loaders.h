// Loading the three resident lists from the year's VAT registers: the register read in the
// order of its document numbers and summed as it is read (inside one read snapshot, without
// holding the register in memory), the rows of other years and of the excluded VAT codes left
// out, the rest summed document by document in the currency type, and one row per document
// that reaches the threshold and whose party is of the list's kind (each party looked up once
// per load).
//
//   LoadResidentSales      "iv", parties with a VAT number        -> XPLV1
//   LoadResidentPurchases  "ia", parties with a VAT number        -> FXPLV1
//   LoadConsumerSales      "iv", parties with only a tax code     -> XPLV2
//
// The threshold: 25000 euro in 2010, 3000 later, 1 when smaller invoices are included; a
// document is measured by its summed taxable amount. Sums are cut down to the whole euro.
// A document whose party the chart does not hold gives no row and is named in `missing`.
// A register that cannot be opened or read, or a party the chart could not give (in use, a
// disk error), is reported (open: by its opener; read: archive 5 or 6 at 1265 or 1266, the
// chart at 1267) and answers read == false: the caller keeps its list as it was.
// A sum that leaves the currency type answers read == false and outOfRange, without rows:
// the caller refuses the load (core::RefuseAmountsOutOfRange) and keeps its list as it was,
// so that no document is left out and no row holds a figure the sum did not give.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "vat_communication/transaction_list.h"

namespace vat_communication {

struct LoadOptions {
    QString year;                // the registration year, "2011"
    QStringList excludedCodes;   // the texts of the exclusion boxes that are not empty
    bool includeSmall = false;   // "Includi anche fatture < 3000 euro"
};

struct LoadResult {
    bool read = false;
    bool outOfRange = false;           // a sum left the currency type: nothing is loaded
    std::vector<TransactionRow> rows;  // their cells as loaded, the alignments of all the list's
    QStringList missing;         // document numbers whose party is not in the chart
};

LoadResult LoadResidentSales(const LoadOptions& options);
LoadResult LoadResidentPurchases(const LoadOptions& options);
LoadResult LoadConsumerSales(const LoadOptions& options);

// "Documenti non caricati (cliente o fornitore non presente nel piano dei conti): 12, 15"
QString MissingPartiesMessage(const QStringList& documents);

// Status-check positions of the register reads.
inline constexpr int kSalesReadPosition = 1265;
inline constexpr int kPurchasesReadPosition = 1266;
inline constexpr int kPartyReadPosition = 1267;  // a document's party in the chart

}  // namespace vat_communication
