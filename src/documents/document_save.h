// RegisterDocument: the one save of every document-entry member. It takes the typed document
// (document_data.h), no widgets, and answers what the window must do next.
//
// In order:
//   1. the checks of the typed document, in the order the windows tell them (date order,
//      party, number, the member's early duplicate look-up and total, taxable amounts,
//      balance, rows), then the same dates, party, accounts and codes checked again against
//      the archives; the first that fails is the answer (Refused), nothing written - or,
//      when an archive could not be read, told as its status check tells it (NotSaved);
//   2. the locks "iv" and the party's deadline counter, then ONE batch over "pr", the
//      register ("ia"/"iv"), "tt" and the deadlines ("sf"/"sd") (core::SaveScope);
//   3. inside it: the document looked up again by protocol or number (Refused when another
//      workstation registered it meanwhile), the registration number and one register line per
//      row with a taxable amount from "iv", one document line per row with an account from
//      "dati", "prot1" raised to the protocol when that is larger, and GenerateDeadlines;
//   4. one commit. Any failing archive call rolls all of it back and is reported at its
//      position once the locks are released (Failed): no line, no deadline, no counter value
//      spent. A lock held elsewhere past the bounded wait writes nothing (NotSaved).
// Messages of a saved document (a payment term no longer registered) come back in the result
// for the window to show: no window is shown while a lock or the batch is held.
#pragma once

#include <QString>
#include <vector>

#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "deadlines/deadline_access.h"
#include "documents/document_data.h"

namespace documents {

// The window's fields a refusal sends the focus to.
enum class Field {
    Stay,  // the focus stays where it was
    RegistrationDate, Protocol, DocumentNumber, DocumentDate, Party, Total,
    Account, Taxable, VatCode,
    EntryAccount, EntryDescription,  // text50 and text200 of the non-deductible VAT entry
};

struct Refusal {
    QString text;         // "" for a beep without a message
    QString title;        // "" for the program's title
    bool beep = true;     // a beep of its own before the message
    Field field = Field::Stay;
    int row = -1;         // for the row fields
};

enum class SaveOutcome { Saved, Refused, NotSaved, Failed };

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    Refusal refusal;               // when Refused
    QString registrationNumber;    // eight digits, when Saved
    int protocol = 0;              // the protocol registered (purchases)
    QString deadlineMessage;       // to show after the save, or ""
    bool registrationGone = false; // a revision whose registration another workstation changed
};

// A document date left empty or at the year preset takes the registration date (the save's
// first step; the window keeps it even when a later check refuses).
QString DefaultDocumentDate(const QString& documentDate, const QString& registrationDate);

// The checks alone (step 1 above), with the archives read but nothing written. A check whose
// archive could not be read (another workstation's save holding it past the bound, a disk
// error) is told there as the status check tells it, naming the archive, and fails `unread`
// with an empty refusal: no beep, no word of a value that is not there, the focus where it
// stands; RegisterDocument then answers NotSaved.
struct CheckResult {
    bool passed = true;
    Refusal refusal;
    bool unread = false;
};
CheckResult CheckDocument(const DocumentData& document);

SaveResult RegisterDocument(const DocumentData& document);

// The archives a document save writes, in the order of its batch: "pr", the register, the
// document lines "tt" and the deadlines of the party's side (store::OpenArchives).
std::vector<core::store::ArchiveUse> DocumentSaveArchives(VatRegister registerKind,
                                                          deadlines::DeadlineSide side);

// True when a VAT line of the register, which the caller has open, carries the five-digit
// number or protocol, other than a line of the registration `revisedRegistration` (when given);
// failed() with the scan's status when the register could not be read (nothing checked).
core::store::Answer<bool> RegisteredElsewhere(VatRegister registerKind, const QString& fiveDigits,
                                              const QString& revisedRegistration);
// The same with the register opened and closed for the look-up; a register that could not be
// opened or read is told (the open's check, or status check 5 at 24012) before it answers
// failed().
core::store::Answer<bool> RegisteredOutsideTheSave(VatRegister registerKind,
                                                   const QString& fiveDigits,
                                                   const QString& revisedRegistration);

// "#0.00" with the decimal comma: the text of an imbalance ("0,01").
QString ImbalanceText(platform::Currency difference);

}  // namespace documents
