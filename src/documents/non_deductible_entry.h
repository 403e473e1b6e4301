// The non-deductible VAT entry of a purchase invoice: the VAT charged under non-deductible
// codes registered as a cost, one line outside VAT in "ia" with an account, a description and
// a registration number of its own; and "des.dat", the last description used.
//
// RegisterNonDeductibleVatEntry checks the account, the description and the amount (a total's
// domain: the sum of the rows' VAT, core/value_domains.h), then draws "iv" under its
// lock in one batch over "pr" and "ia" (the value is the line's registration number and id)
// and adds the line; whole or absent. After the commit "des.dat" takes the description.
#pragma once

#include <QString>
#include <vector>

#include "documents/document_data.h"
#include "documents/document_save.h"

namespace documents {

// What the invoice just saved offers: N, the VAT of its rows under non-deductible codes, and
// the account of the first such row that has one. A code table that could not be read (a row's
// code then not found) answers failed() with its status, nothing checked: no share to go by.
struct NonDeductibleShare {
    platform::Currency vat;
    QString account;
};
core::store::Answer<NonDeductibleShare> NonDeductibleShareOf(const std::vector<DocumentRow>& rows);

struct NonDeductibleEntryData {
    QString registrationDate;   // text1 of the invoice
    QString protocol;           // Text7 of the invoice: the entry sorts with its lines
    platform::Currency amount;  // text60
    QString description;        // text200
    QString account;            // text50
};

// The entry's account that could not be read is told (status check 5, 1, 24017): NotSaved.
struct EntryResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    Refusal refusal;
    QString registrationNumber;
};
EntryResult RegisterNonDeductibleVatEntry(const NonDeductibleEntryData& entry);

// "des.dat" of the data directory: its first line (UTF-8, else Latin-1), "" when missing;
// written as one line ended by CR LF. Failures are passed over.
QString ReadDefaultEntryDescription();
void WriteDefaultEntryDescription(const QString& description);

}  // namespace documents
