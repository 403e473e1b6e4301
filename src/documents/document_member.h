// The document-entry family as one table: every registration and revision window of a VAT
// document is a member, a row of this table of differences over one window
// (document_entry_window.h) and one save (document_save.h). What a row does not say is the
// same in every member.
//
// The registrations: MCFA (purchase invoice), mcfv (sales invoice), MCCA (supplier credit
// note), mccv (customer credit note), MCFAW and mcfvw (invoices without line accounts). The
// revisions, which load a registered document and delete it or register it again: MCFA2,
// MCCA2, MCFAW2, mcfv2, mccv2, mcfv2w.
#pragma once

#include <QString>

#include "core/store/vat_registers.h"

namespace documents {

enum class DocumentKind {
    PurchaseInvoice, SalesInvoice, PurchaseCreditNote, SalesCreditNote,
    PurchaseInvoiceWithoutAccounts, SalesInvoiceWithoutAccounts,
    PurchaseInvoiceRevision, PurchaseCreditNoteRevision, PurchaseInvoiceWithoutAccountsRevision,
    SalesInvoiceRevision, SalesCreditNoteRevision, SalesInvoiceWithoutAccountsRevision,
};

// The VAT register the lines go to: purchases "ia" (a protocol from "prot1") or sales "iv"
// (the document number is the key).
using core::store::RegisterLine;
using core::store::VatRegister;

// What a VAT code with a non-deductible share does in a row.
enum class NonDeductibleRule { Inform, Refuse };

// When the save makes the party's deadlines.
enum class DeadlineRule { Always, WithCreditNoteParameter };

// The status-check positions of one member's save.
struct SavePositions {
    int partyFind;
    int numberRead, numberWrite;      // counter "iv" for the registration number
    int lineRead, lineWrite;          // counter "iv" for a register line
    int accountFind;
    int lineAdd;
    int dataRead, dataWrite;          // counter "dati"
    int documentLineAdd;
    int protocolWrite;                // "prot1"; 0 where the member writes none
    int commit;
};

// A control's place in twips; height 0 takes the control's standard height.
struct Place {
    int left = 0, top = 0, width = 0, height = 0;
};

// Where a member's controls stand, in twips within the window's content area.
struct DocumentLayout {
    int width, height;
    Place label1, text1, label11, text7, label2, text2, label3, text3, label5, text5, label6, text6;
    int headingsTop;
    int rowsTop, rowStep;
    Place account, taxable, code, vat;        // the columns: left and width (top unused)
    Place accountHeading, taxableHeading, codeHeading, vatHeading;
    Place check1;
    int buttonsTop, button1Left, button2Left;
    int fieldHeight;  // every field of the header and of the rows, the VAT codes too
};

struct DocumentMember {
    DocumentKind kind;
    const char* windowName;
    const char* caption;
    VatRegister registerKind;
    const char* partyType;            // "f" suppliers, "c" customers
    int rows;
    bool accountColumn;               // rows name an account ("tt" lines from the accounts)
    // Texts of the header.
    const char* numberCaption;        // Text2
    const char* dateCaption;          // text3
    const char* partyCaption;         // Text5
    const char* totalCaption;         // Text6
    const char* accountCaption;       // the account column's heading
    const char* partyMissing;         // the refusal of an empty party
    // Checks.
    bool earlyDuplicateCheck;         // the number looked up again right after its own check
    bool totalRequired;               // a total not above zero is refused
    bool taxableRequired;             // "Non è stato inserito nessun imponibile"
    NonDeductibleRule nonDeductible;
    // Save.
    bool negateRegisterAmounts;       // register lines hold the typed amounts negated
    bool earlierYearBox;              // Check1 and earlierYearCreditNote
    bool raisesProtocol;              // "prot1" raised to the protocol registered
    DeadlineRule deadlines;
    bool negateDeadlineAmount;
    int imageKind;                    // the image offer's kind: 1 purchase, 2 sales; 0 no image offer
    bool imageBeforeClearing;
    bool nonDeductiblePanel;          // the non-deductible VAT entry follows the save
    // Window behaviours.
    bool revision;                    // loads a registration; "&Elimina"; closes after a save
    bool journalWarning;              // WarnJournalPrinted on leaving text1
    bool digitsOnlyDocumentDate;      // text3 takes digits and Backspace only
    bool numberCopiesRegistrationDate;// leaving Text2 copies text1 into text3
    bool typedTotal;                  // Text6 may be typed over (grey, editable)
    bool vatTabStops;                 // Text6 and the VAT amounts are Tab stops
    const DocumentLayout* layout;
    SavePositions positions;

    bool HasProtocol() const { return registerKind == VatRegister::Purchases; }
};

const DocumentMember& Member(DocumentKind kind);

// Every member, in the order of DocumentKind.
const DocumentMember* Members(int* count);

// The revision window of a registration by its register, the marker of a registration without
// line accounts of its first VAT line and the sign of its taxable amount: "MCFA2", "MCCA2",
// "MCFAW2", "mcfv2", "mccv2", "mcfv2w", or "" when none fits.
QString ChooseRevisionWindow(VatRegister registerKind, double withoutLineAccounts, double taxable);

}  // namespace documents
