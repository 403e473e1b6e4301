// The registration of a payment of customer or supplier deadlines: the ticked deadlines
// marked paid with the payment date and the number of the one bank or cash movement written
// for the amount paid, and that movement added to its account's total, all in one batch.
#pragma once

#include <QString>
#include <QStringList>

#include "deadlines/deadline_access.h"

namespace receipts_payments {

struct PaymentData {
    deadlines::DeadlineSide side = deadlines::DeadlineSide::Customers;
    QStringList deadlineIds;  // the ticked deadlines, in list order
    QString date;             // "dd/mm/yyyy"
    double amount = 0;        // the amount paid, above 0
    QString description;
    QString accountId;        // "99999" for cash
};

enum class PaymentResult {
    Saved,
    ArchiveInUse,  // the lock of "mcc" stayed with another workstation: nothing written
    Failed,        // an archive failure, reported, or an amount beyond its domain or an account's
                   // total that would leave its domain (core/value_domains.h), said: nothing
                   // written, "mcc" as before
    AlreadyPaid,   // a ticked deadline is gone or paid meanwhile: nothing written
};

inline const QString kAlreadyPaidText =
    QStringLiteral("Una scadenza selezionata è già stata pagata");

struct PaymentSave {
    PaymentResult result = PaymentResult::Saved;
    QString movementId;
};

// Under the lock of "mcc", in one batch over "pr", the side's deadlines, "cx" and "cc": the
// movement (debit for customers, credit for suppliers, paymentFlag 1.0) under the next free
// number, its account's total, and each ticked deadline read again and, still open, rewritten
// with the payment date and that movement's number (its amount kept, fields from 10 emptied).
PaymentSave RegisterPayment(const PaymentData& data);

}  // namespace receipts_payments
