// The saves of movements: one movement of an account, a transfer between two accounts, and
// the cancellation of chosen movements. Each is one operation over one batch; the windows
// check what was typed, fill the plain values below and call it. Archive failures and the
// busy text are shown by the operation once everything is released.
#pragma once

#include <QString>
#include <QStringList>

namespace bank_cash {

enum class MovementSaveResult {
    Saved,
    ArchiveInUse,  // the lock on "mcc" stayed with another workstation: nothing written
    Failed,        // an archive failure, reported: nothing written, "mcc" as before
    Refused,       // an amount beyond its domain, or an account's total that would leave its
                   // domain (core/value_domains.h): said, nothing written
};

// A deposit (debit, "Dare") or a withdrawal (credit, "Avere") of one account.
struct MovementData {
    QString accountId;
    QString date;  // "dd/mm/yyyy"
    QString description;
    double debit = 0;
    double credit = 0;
};

// A transfer: the amount into the receiving account ("Dare") and out of the giving one.
struct TransferData {
    QString receivingAccountId;
    QString givingAccountId;
    QString date;  // "dd/mm/yyyy"
    QString description;
    double amount = 0;
};

struct MovementSave {
    MovementSaveResult result = MovementSaveResult::Saved;
    QStringList ids;  // the movement numbers written, in order
};

// Under the lock of "mcc", in one batch over "pr", "cx" and "cc": the movement under the next
// free number and its account's total.
MovementSave RegisterMovement(const MovementData& data);

// Under one lock of "mcc", in one batch: the receiving account's debit movement, then the
// giving account's credit movement under the next free number, and both totals. A failure
// anywhere writes neither side.
MovementSave RegisterTransfer(const TransferData& data);

// Failed also when an account's total would leave its domain: said, nothing written.
enum class CancellationResult { Done, Failed };
struct Cancellation {
    CancellationResult result = CancellationResult::Done;
    QStringList cancelled;  // the ids cancelled (empty after a failure)
    QStringList gone;       // ids no longer in "cx": reported and passed over
};

// Cancels the movements `ids` in one batch over "cx", "cc", "sd" and "sf" (see
// ReverseMovement). A movement already gone is reported (read, archive 36, 8502) once the
// batch is over and passed over; any other failure rolls the whole cancellation back.
// "mcc" is not touched.
Cancellation CancelMovements(const QStringList& ids);

}  // namespace bank_cash
