// A registered document as the revision windows see it: its load (which only reads), the
// deletion of its VAT lines and deadlines ("&Elimina", and the first writes of a revision's
// save, in the save's batch), and the question of paid deadlines.
//
// A registration is every VAT line of one register carrying its registration number (eight
// digits). Its deadlines are those of its party whose document number and document date equal
// the registration's, as the save handed them to the deadline generation. Its document lines
// ("tt") are never deleted.
#pragma once

#include <QString>
#include <vector>

#include "deadlines/deadline_access.h"
#include "documents/document_data.h"
#include "documents/document_save.h"

namespace documents {

// What the VAT lines of a registration hold.
struct RegisteredDocument {
    std::vector<QString> lineIds;
    int lineCount() const { return static_cast<int>(lineIds.size()); }
    // From the first line.
    QString registrationDate;
    QString protocol;              // five digits (purchases)
    QString documentNumber;        // purchases: as typed; sales: five digits
    QString documentDate;          // "dd/mm/yyyy"
    QString partyId;
    double withoutLineAccounts = 0;
    double earlierYearCreditNote = 0;
    // Over every line.
    platform::Currency taxableSum;
};

// Reads the registration's VAT lines from the register, which the caller has open. Answers
// false when no line carries the number.
bool ReadRegisteredDocument(VatRegister registerKind, const QString& registrationNumber,
                            RegisteredDocument& document);

// The registration's deadlines (party, document number and document date as registered).
std::vector<deadlines::Deadline> RegisteredDeadlines(deadlines::DeadlineSide side,
                                                     const RegisteredDocument& document);

// Deletes the registration's VAT lines and deadlines, each failure checked (operation 6, the
// archive, position 601). The caller holds the "iv" lock and one batch over the register and
// the deadline archive. False at the first failure.
bool DeleteRegisteredDocument(VatRegister registerKind, deadlines::DeadlineSide side,
                              const RegisteredDocument& document);

// "La registrazione è stata modificata da un'altra postazione"
QString RegistrationGoneText();

enum class LoadOutcome {
    Loaded,
    Gone,         // no VAT line carries the number
    WrongWindow,  // the member cannot register it again without loss
    Failed,       // an archive could not be opened (reported)
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Failed;
    // The header as registered; rows with the texts of the document lines; the total their sum.
    DocumentData document;
};

// The load of a revision window: reads the registration `registrationNumber` for the member
// `kind`, writes nothing.
LoadResult LoadRegistration(DocumentKind kind, const QString& registrationNumber);

// True when a deadline of the registration has been paid.
bool HasPaidDeadlines(DocumentKind kind, const QString& registrationNumber);

// "Il documento ha scadenze già pagate: ..." asked before a revision's deletion or save.
QString PaidDeadlinesQuestion();

enum class DeleteOutcome { Deleted, Gone, NotSaved, Failed };

// "&Elimina": under the "iv" lock, one batch deleting the registration's VAT lines and
// deadlines. Gone when no line is left (nothing written).
DeleteOutcome DeleteRegistration(DocumentKind kind, const QString& registrationNumber);

}  // namespace documents
