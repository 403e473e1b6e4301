// The saves of amounts outside VAT registration: one line in the purchase, sales or receipts
// register carrying only the amount, its registration again after a revision (possibly in
// another register) and its cancellation.
#pragma once

#include <QString>
#include <optional>

#include "receipts_payments/registration_save.h"

namespace receipts_payments {

struct OutsideVatData {
    VatRegister target = VatRegister::Purchases;
    QString date;         // "dd/mm/yyyy" of the open year
    QString description;  // the causale
    double amount = 0;    // not 0; may be negative
    QString accountId;    // "" when registered without an account
};

// The line a revision loaded: its register, registration number and line id.
struct ReplacedRegistration {
    VatRegister vatRegister;
    QString number;
    QString lineId;
};

// A registration as its revision shows it: the first line of the number whose amount
// outside VAT is not 0, with its account's description ("" for no account). A register or an
// account that could not be opened or read is told (the open's check, or status check 5 at
// 24044) and leaves `status` failed: nothing to revise, never a registration not found.
struct LoadedOutsideVat {
    int status = 0;  // the failed open's or read's, told; 0 when read
    bool found = false;
    OutsideVatData data;
    QString accountText;
    QString lineId;
};
// Reads; removes nothing.
LoadedOutsideVat LoadOutsideVatAmount(VatRegister vatRegister, const QString& number);

// Under the lock of "iv", in one batch over "pr" and the register(s): the line under the next
// value of "iv", which is also its registration number (a value whose id is taken is passed
// over with the next one). With `replacing`, the line loaded by the revision is removed in the same
// batch (AlreadyChanged, nothing written, when it is no longer there).
RegistrationSave RegisterOutsideVatAmount(const OutsideVatData& data,
                                          const std::optional<ReplacedRegistration>& replacing = {});

// Removes the line loaded by the revision in one batch.
SaveResult DeleteOutsideVatAmount(const ReplacedRegistration& registration);

}  // namespace receipts_payments
