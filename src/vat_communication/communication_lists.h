// The six lists of the communication and what each one is: its control name, its tab, its
// working file, its columns (the six SetUp...Columns), where its amounts and its payment mode
// stand. Every other part addresses a value by list and cell number through these facts.
//
//   XPLV1   resident sales         (ResidentSaleRow)      9 columns, party code
//   FXPLV1  resident purchases     (ResidentPurchaseRow) 10 columns, party code
//   XPLV2   consumer sales         (ConsumerSaleRow)      8 columns, party code
//   XPLV6   non-residents          (NonResidentRow)      17 columns
//   XPLV7   resident notes         (ResidentNoteRow)     11 columns
//   XPLV8   non-resident notes     (NonResidentNoteRow)  18 columns
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "vat_communication/transaction_list.h"

namespace vat_communication {

enum ListId : int {
    kResidentSales = 0,     // XPLV1
    kResidentPurchases,     // FXPLV1
    kConsumerSales,         // XPLV2
    kNonResidents,          // XPLV6
    kResidentNotes,         // XPLV7
    kNonResidentNotes,      // XPLV8
};
inline constexpr int kListCount = 6;

// The six lists of one communication, columns set up.
struct CommunicationLists {
    CommunicationLists();
    std::array<TransactionList, kListCount> lists;
    TransactionList& operator[](ListId id) { return lists[id]; }
    const TransactionList& operator[](ListId id) const { return lists[id]; }
    bool operator==(const CommunicationLists& other) const { return lists == other.lists; }
};

struct ListFacts {
    const char* control;        // "XPLV1"
    const char* tabCaption;     // "Residenti con P.IVA (vendite)"
    const char* filePrefix;     // "SP1"
    bool partyCode;             // rows carry a party code (the resident lists)
    bool multiSelect;
    std::vector<int> amountCells;  // right-aligned
    int modeCell;               // "Modalità di pagamento"; 0 when the list has none
};
const ListFacts& Facts(ListId id);

// The column set-ups of the six lists.
void SetUpResidentSaleColumns(TransactionList& list);
void SetUpResidentPurchaseColumns(TransactionList& list);
void SetUpConsumerSaleColumns(TransactionList& list);
void SetUpNonResidentColumns(TransactionList& list);
void SetUpResidentNoteColumns(TransactionList& list);
void SetUpNonResidentNoteColumns(TransactionList& list);

// The heading of cell n (the column it belongs to); "" for cell N.
QString CellHeading(const TransactionList& list, int cell);

// PaymentMode: the three texts of the payment mode, 1 to 3 at 0 to 2.
extern const std::array<QString, 3> kPaymentModes;

// A name in the lists' form: every "&" doubled.
QString DoubleAmpersands(const QString& text);
// Back from the lists' form: each "&&", taken from the left, to one "&".
QString SingleAmpersands(const QString& text);

// The alignment of cell n of a row of the list: right for its amounts.
Alignment CellAlignment(ListId id, int cell);

// The widest whole-euro figure an amount cell shows: a loaded document's sum, cut down to the
// euro, within the money type ("-922337203685477"); a typed one holds at most WholeEuros.
QString WidestEurosText();

}  // namespace vat_communication
