// The document a registration window hands to the save: its header and any number of rows,
// as typed. Texts are the fields' texts; amounts are the fields' values in the currency type.
#pragma once

#include <QString>
#include <vector>

#include "documents/document_member.h"
#include "platform/currency.h"

namespace documents {

struct DocumentRow {
    QString accountText;   // controp: an account's chart description, or ""
    platform::Currency taxable;
    QString taxableText;   // imponibile as shown, kept in the document line
    QString vatCode;       // codiva as typed
    platform::Currency vat;
    QString vatText;       // importoiva as shown
};

struct DocumentData {
    DocumentKind kind = DocumentKind::PurchaseInvoice;
    QString registrationDate;   // text1, "dd/mm/yyyy"
    QString protocol;           // Text7, digits (purchases)
    QString documentNumber;     // Text2
    QString documentDate;       // text3, "dd/mm/yyyy" or the empty mask
    QString party;              // Text5, the party's chart description
    platform::Currency total;   // Text6
    bool earlierYearCreditNote = false;  // Check1
    std::vector<DocumentRow> rows;
    // A revision: the registration number (eight digits) that this document replaces. Its
    // lines and deadlines go, in the same batch, and its number or protocol passes the
    // duplicate checks. "" for a new registration.
    QString replacesRegistration;
};

// The number as it keys the register: five digits with zeros in front ("7" -> "00007").
QString FiveDigits(const QString& digits);

}  // namespace documents
