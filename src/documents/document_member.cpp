#include "documents/document_member.h"

namespace documents {

namespace {

constexpr SavePositions kPurchasePositions{235, 244, 245, 267, 268, 260, 268,
                                           269, 270, 271, 273, 268};
constexpr SavePositions kSalesPositions{235, 244, 245, 244, 245, 236, 246, 247, 248, 250, 0, 246};

const DocumentMember kMembers[] = {
    {DocumentKind::PurchaseInvoice, "MCFA", "Registrazione fattura acquisto", Register::Purchases,
     "f", 14, 7, true, "N. fattura:", "Data fatt.:", "Fornitore:", "Totale:",
     "NON E' STATO INSERITO IL FORNITORE", false, false, true, NonDeductibleRule::Inform, false,
     false, DeadlineRule::Always, false, 1, true, true, true, true, false, kPurchasePositions},
    {DocumentKind::SalesInvoice, "mcfv", "Registrazione fattura vendita", Register::Sales, "c", 9,
     6, true, "N. fattura:", "Data fattura:", "Cliente:", "Importo fattura:",
     "NON E' STATO INSERITO IL CLIENTE", true, false, true, NonDeductibleRule::Refuse, false,
     false, DeadlineRule::Always, false, 2, false, false, false, false, true, kSalesPositions},
    {DocumentKind::PurchaseCreditNote, "MCCA", "Registrazione nota di credito fornitore",
     Register::Purchases, "f", 9, 7, true, "N. nota cr.:", "Data n.c.:", "Fornitore:", "Totale:",
     "NON E' STATO INSERITO IL FORNITORE", true, true, false, NonDeductibleRule::Inform, true,
     true, DeadlineRule::WithCreditNoteParameter, true, 1, false, false, true, true, false,
     kPurchasePositions},
};

}  // namespace

const DocumentMember& Member(DocumentKind kind) {
    for (const DocumentMember& member : kMembers)
        if (member.kind == kind) return member;
    return kMembers[0];
}

}  // namespace documents
