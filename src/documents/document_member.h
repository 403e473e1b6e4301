// The document-entry family as one table: every registration window of a VAT document is a
// member, a row of this table of differences over one window (document_entry_window.h) and one
// save (document_save.h). What a row does not say is the same in every member.
//
// The members today: MCFA (purchase invoice), mcfv (sales invoice), MCCA (supplier credit
// note). The registrations without line accounts and the customer credit note, and the
// revision of a registered document, are further rows (accountColumn false, the markers, the
// deadline and negation rules below) rather than further windows.
#pragma once

#include <QString>

namespace documents {

enum class DocumentKind { PurchaseInvoice, SalesInvoice, PurchaseCreditNote };

// Which VAT register the lines go to: purchases "ia" (a protocol from "prot1"), sales "iv"
// (the document number is the key).
enum class Register { Purchases, Sales };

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

struct DocumentMember {
    DocumentKind kind;
    const char* windowName;
    const char* caption;
    Register registerKind;
    const char* partyType;            // "f" suppliers, "c" customers
    int rows;
    int integerDigits;                // of the amount fields
    bool accountColumn;               // rows name an account ("tt" lines from the accounts)
    // Texts of the header.
    const char* numberCaption;        // Text2
    const char* dateCaption;          // text3
    const char* partyCaption;         // Text5
    const char* totalCaption;         // Text6
    const char* partyMissing;         // the refusal of an empty party
    // Checks.
    bool earlyDuplicateCheck;         // the number looked up again right after its own check
    bool totalRequired;               // a total not above zero is refused
    bool taxableRequired;             // "Non è stato inserito nessun imponibile"
    NonDeductibleRule nonDeductible;
    // Save.
    bool negateRegisterAmounts;       // register lines hold the typed amounts negated
    bool earlierYearBox;              // Check1 and earlierYearCreditNote
    DeadlineRule deadlines;
    bool negateDeadlineAmount;
    int imageKind;                    // gImageDocKind: 1 purchase, 2 sales
    bool imageBeforeClearing;
    bool nonDeductiblePanel;          // the non-deductible VAT entry follows the save
    // Window behaviours.
    bool journalWarning;              // WarnJournalPrinted on leaving text1
    bool digitsOnlyDocumentDate;      // text3 takes digits and Backspace only
    bool numberCopiesRegistrationDate;// leaving Text2 copies text1 into text3
    SavePositions positions;

    bool HasProtocol() const { return registerKind == Register::Purchases; }
};

const DocumentMember& Member(DocumentKind kind);

}  // namespace documents
