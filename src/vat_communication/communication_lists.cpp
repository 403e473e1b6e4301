/*
 * Defines the columns of the six communication lists and the facts that say which of their cells
 * hold amounts and the payment mode. Cells are counted like columns, from 0 for the name, so the
 * numbers in Facts depend on the order in the set-up functions: a column inserted or moved there
 * means changing them too. CommunicationLists applies each set-up to the list of its ListId. The
 * remaining functions serve the texts and alignment of single cells.
 */
#include "vat_communication/communication_lists.h"

#include "core/value_domains.h"

namespace vat_communication {

namespace {

// A column of width 0 gets 0 as its last member too; the others get 30.
ListColumn Col(const char* heading, int width, Alignment alignment = Alignment::Left) {
    return {QString::fromUtf8(heading), width, alignment, width == 0 ? 0 : 30};
}
constexpr Alignment kCentre = Alignment::Centre;
// Room for the longest payment mode, "3 - Corrispettivi periodici", whole in the lists' font.
constexpr int kPaymentModeWidth = 240;

// The columns of the two non-resident lists up to "Codice stato domicilio".
std::vector<ListColumn> NonResidentParty() {
    // These ten columns take cells 0 to 9, so what the two callers append starts at cell 10.
    return {Col("Ragione sociale", 120), Col("Indirizzo", 100),  Col("Città sede", 90),
            Col("Codice stato", 90),     Col("Cognome", 90),     Col("Nome", 90),
            Col("Data nascita", 90),     Col("Comune nascita", 90), Col("Prov. nascita", 90),
            Col("Codice stato domicilio", 90)};
}

// Takes the columns by value so they can be moved into the list; the change is made between
// Suspend and Resume.
void SetUp(TransactionList& list, std::vector<ListColumn> columns) {
    list.Suspend();
    list.SetColumns(std::move(columns));
    list.Resume();
}

}  // namespace

// Mode n stands at index n - 1.
const std::array<QString, 3> kPaymentModes = {QStringLiteral("1 - Importo non frazionato"),
                                              QStringLiteral("2 - Importo frazionato"),
                                              QStringLiteral("3 - Corrispettivi periodici")};

// The taxable sum and the VAT land in cells 4 and 5 and the payment mode in 6, as Facts has them.
void SetUpResidentSaleColumns(TransactionList& list) {
    SetUp(list, {Col("Nominativo", 220), Col("P.IVA", 100), Col("Data", 80),
                 Col("N. fattura", 90), Col("Imponibile", 80, kCentre), Col("Imposta", 70, kCentre),
                 Col("Modalità di pagamento", kPaymentModeWidth), Col("Registro", 0), Col("", 30)});
}

// There is no invoice number before the amounts here, so they stand one cell earlier than in the
// sales list, at 3 and 4.
void SetUpResidentPurchaseColumns(TransactionList& list) {
    SetUp(list, {Col("Nominativo", 220), Col("P.IVA", 100), Col("Data", 80),
                 Col("Imponibile", 80, kCentre), Col("Imposta", 70, kCentre),
                 Col("Modalità di pagamento", kPaymentModeWidth), Col("Protocollo", 120), Col("N. fattura", 120),
                 Col("Registro", 0), Col("", 30)});
}

// One amount with VAT included, in cell 3, takes the place of the separate taxable sum and VAT.
void SetUpConsumerSaleColumns(TransactionList& list) {
    SetUp(list, {Col("Nominativo", 220), Col("C.F.", 150), Col("Data", 80),
                 Col("Importo con IVA", 120, kCentre), Col("Modalità di pagamento", kPaymentModeWidth),
                 Col("N. doc.", 120), Col("", 0), Col("", 30)});
}

// Seven columns after the ten of the party make 17; the amounts are cells 13 and 14, the payment
// mode 15.
void SetUpNonResidentColumns(TransactionList& list) {
    std::vector<ListColumn> columns = NonResidentParty();
    for (ListColumn c : {Col("Tipologia", 90), Col("Data operazione", 90), Col("Numero", 90),
                         Col("Imponibile", 90, kCentre), Col("Imposta", 90, kCentre),
                         Col("Modalità di pagamento", kPaymentModeWidth), Col("", 30)})
        columns.push_back(c);
    SetUp(list, std::move(columns));
}

void SetUpResidentNoteColumns(TransactionList& list) {
    SetUp(list, {Col("Nominativo", 220), Col("P.IVA", 100), Col("C.F.", 100), Col("Data", 80),
                 Col("Numero", 90), Col("Imponibile", 80, kCentre), Col("Imposta", 70, kCentre),
                 Col("Variazione", 110), Col("Data fattura", 90), Col("N. fattura", 90),
                 Col("", 30)});
}

// Eight columns after the ten of the party make 18; with no "Tipologia" the amounts come at 12 and
// 13, one cell earlier than in the non-residents list.
void SetUpNonResidentNoteColumns(TransactionList& list) {
    std::vector<ListColumn> columns = NonResidentParty();
    for (ListColumn c : {Col("Data", 90), Col("Numero", 90), Col("Imponibile", 90, kCentre),
                         Col("Imposta", 90, kCentre), Col("Data fatt.", 90),
                         Col("Numero fatt.", 90), Col("Variazione", 90), Col("", 30)})
        columns.push_back(c);
    SetUp(list, std::move(columns));
}

CommunicationLists::CommunicationLists() {
    SetUpResidentSaleColumns(lists[kResidentSales]);
    SetUpResidentPurchaseColumns(lists[kResidentPurchases]);
    SetUpConsumerSaleColumns(lists[kConsumerSales]);
    SetUpNonResidentColumns(lists[kNonResidents]);
    SetUpResidentNoteColumns(lists[kResidentNotes]);
    SetUpNonResidentNoteColumns(lists[kNonResidentNotes]);
}

// The entries stand in the order of ListId, which indexes them. The table is built once, so the
// returned reference stays valid, and an id outside the six makes at() throw. Mode cell 0 can mean
// "none" because cell 0 is always the name.
const ListFacts& Facts(ListId id) {
    static const std::array<ListFacts, kListCount> facts = {{
        {"XPLV1", "Residenti con P.IVA (vendite)", "SP1", true, true, {4, 5}, 6},
        {"FXPLV1", "Residenti con P.IVA (acquisti)", "SP2", true, true, {3, 4}, 5},
        {"XPLV2", "Residenti senza P.IVA  (vendite)", "SP3", true, true, {3}, 4},
        {"XPLV6", "Non residenti", "SP4", false, false, {13, 14}, 15},
        {"XPLV7", "Note variazione residenti", "SP5", false, false, {5, 6}, 0},
        {"XPLV8", "Note variazione non residenti", "SP6", false, false, {12, 13}, 0},
    }};
    return facts.at(id);
}

// Cell numbers run one past the last column, and the test keeps that one off the column index.
QString CellHeading(const TransactionList& list, int cell) {
    return cell < list.ColumnCount() ? list.columns().at(cell).heading : QString();
}

// Works on a copy, since replace changes the string in place: "A & B" becomes "A && B".
QString DoubleAmpersands(const QString& text) {
    QString doubled = text;
    return doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Undoes DoubleAmpersands exactly, but a text that was never doubled can change: "A && B" becomes
// "A & B", while a lone "&" stays.
QString SingleAmpersands(const QString& text) {
    QString single = text;
    return single.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Negative, so that the minus sign is counted in the width.
QString WidestEurosText() {
    return QString::number(-core::LargestValue(core::Domain::ShownTotal).Euros());
}

// Amount cells are right-aligned although their columns are set up as centred: in XPLV2 cell 3
// gives Right and cell 4 Left.
Alignment CellAlignment(ListId id, int cell) {
    for (int amount : Facts(id).amountCells)
        if (amount == cell) return Alignment::Right;
    return Alignment::Left;
}

}  // namespace vat_communication
