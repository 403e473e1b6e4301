// The saves of a day's receipts: a new registration, its registration again after a revision
// (the old lines removed and the new ones written in one batch) and its cancellation. The
// receipts windows check the rows, fill the plain values below and call one of them; archive
// failures and the busy text are shown once everything is released.
#pragma once

#include <QString>
#include <vector>

#include "receipts_payments/registration_save.h"

namespace receipts_payments {

// One row as the window holds it once checked: the account resolved to its chart id.
struct ReceiptsRow {
    QString accountText;   // as typed; "" when the row has no account
    QString accountId;     // the id of that "cc" entry
    double taxable = 0;
    QString taxableText;   // the taxable field as shown
    QString vatCode;
    double vat = 0;
    QString vatText;       // the VAT field as shown
};

struct ReceiptsData {
    QString date;          // "dd/mm/yyyy" of the open year
    QString description;
    std::vector<ReceiptsRow> rows;
};

// A registration as its revision shows it: the date and description of its first receipts VAT
// line (empty when it has none) and up to nine rows from its document lines, as typed. A
// register or document lines that could not be opened or read are told (the open's check, or
// status check 5 at 24043) and leave `status` failed: nothing to revise.
struct LoadedReceipts {
    QString date;  // "dd/mm/yyyy"
    QString description;
    std::vector<ReceiptsRow> rows;
    int status = 0;  // the failed open's or read's, told; 0 when loaded
};
inline constexpr int kReceiptsRows = 9;
// Reads; removes nothing.
LoadedReceipts LoadReceipts(const QString& number);

// Under the locks of "iv" and "dati", in one batch over "pr", "ic" and "tt": a registration
// number, then one receipts VAT line for each row whose taxable amount is not 0 (its rate read
// from the VAT code table now) and one document line for each row with an account. With
// `replacing`, the lines of that registration are removed in the same batch (AlreadyChanged,
// nothing written, when it has none). A number is drawn even when no row is filled. A code
// whose rate could not be read ("civa" in use, ...) is told (5, 9, 24042) before the locks:
// Failed, nothing written.
RegistrationSave RegisterReceipts(const ReceiptsData& data, const QString& replacing = {});

// Removes the receipts VAT lines of registration `number` in one batch (its document lines
// stay).
SaveResult DeleteReceipts(const QString& number);

}  // namespace receipts_payments
