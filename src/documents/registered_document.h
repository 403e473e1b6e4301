// A registered document as its register and its deadlines hold it: the read of its VAT lines,
// its deadlines, and their deletion. The revision windows' load and "&Elimina"
// (registration_revision.h) and a revision's save (document_save.h), which deletes the old
// registration in its own batch before it writes the new one, all go through here.
//
// A registration is every VAT line of one register carrying its registration number (eight
// digits). Its deadlines are those of its party whose document number and document date equal
// the registration's, as the save handed them to the deadline generation. Its document lines
// ("tt") are never deleted.
//
// A read that could not be made (the register or the deadlines in use past the bound, a disk
// error) is never a registration that has gone or a document without deadlines: its status
// comes back for the caller to tell (core::store::ReportIfFailed).
//
//   const auto old = FindRegisteredDocument(VatRegister::Purchases, number);
//   if (store::ReportIfFailed(old, store::RegisterNumber(VatRegister::Purchases), 601)) ...
//   if (!old) ... RegistrationGoneText();
//   if (!DeleteRegisteredDocument(VatRegister::Purchases, side, *old)) ... // inside the batch
#pragma once

#include <QString>
#include <vector>

#include "core/store/finds.h"
#include "deadlines/deadline_access.h"
#include "documents/document_data.h"
#include "platform/currency.h"

namespace documents {

// The status-check position of every deletion of a registration, and of the commit of
// "&Elimina".
inline constexpr int kRegistrationDeletePosition = 601;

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

// Reads the registration's VAT lines from the register, which the caller has open: kNotFound
// when no line carries the number, the status of the read that failed when they could not be
// read (nothing checked).
core::store::Found<RegisteredDocument> FindRegisteredDocument(VatRegister registerKind,
                                                              const QString& registrationNumber);

// The registration's deadlines (party, document number and document date as registered), with
// the status of the scan (nothing checked): a scan that failed lists no deadline to go by.
core::store::Answer<std::vector<deadlines::Deadline>> RegisteredDeadlines(
    deadlines::DeadlineSide side, const RegisteredDocument& document);

// Deletes the registration's VAT lines and deadlines, each failure checked (operation 6, the
// archive, kRegistrationDeletePosition; a read of its deadlines that failed as a read of the
// deadline archive there). The caller holds the "iv" lock and one batch over the register and
// the deadline archive. False at the first failure.
bool DeleteRegisteredDocument(VatRegister registerKind, deadlines::DeadlineSide side,
                              const RegisteredDocument& document);

// "La registrazione è stata modificata da un'altra postazione": what is said when the
// registration is no longer there to read.
QString RegistrationGoneText();

}  // namespace documents
