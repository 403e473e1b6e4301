// The writes of one bank or cash movement and of its reversal, made INSIDE a caller's save.
// The movement and transfer registrations here and the payment registration use the writer;
// the cancellation of movements uses the reversal.
//
// What the caller provides (core::SaveScope does it):
//   - the record lock of the counter "mcc" of "pr" (the writer only; the reversal leaves
//     "mcc" alone);
//   - the archives open (core::store::OpenArchives): "cc" and "cx", and for the reversal also
//     "sd" and "sf";
//   - ONE batch over every archive written: "pr", "cx" and "cc" for the writer; "cx", "cc",
//     "sd" and "sf" for the reversal; plus whatever else the caller writes in the same save;
//   - a KeepFirstStatusReport scope (core::SaveScope has one), since failures are reported through
//     CheckStatus with their positions while the batch is open.
// On a failure the answer carries the failing call's status: the caller stops writing and
// leaves the batch without committing, so that nothing of the save stays on disk.
//
//   const store::OpenArchives open({store::Archive::Counters, store::Archive::BankMovements,
//                                   store::Archive::BankAccounts});
//   core::SaveScope save({"mcc"}, open.Archives());
//   if (!save.started()) return ...;
//   const WrittenMovement written = WriteMovement(movement);
//   if (written.status != isam::kOk) return ...;              // rolled back by `save`
//   if (save.Commit(kArchiveBankMovements, ...) != isam::kOk) return ...;
#pragma once

#include <QString>

#include "core/records/bank_records.h"
#include "isam/isam.h"

namespace bank_cash {

// Status-check positions of the writer and the reversal.
inline constexpr int kCounterReadPosition = 1137;     // read of "mcc"
inline constexpr int kCounterWritePosition = 1138;    // write of "mcc"
inline constexpr int kAccountReadPosition = 1147;     // read of the movement's account
inline constexpr int kMovementAddPosition = 1148;     // add of the movement
inline constexpr int kAccountRewritePosition = 1152;  // rewrite of the account's total
inline constexpr int kReversalReadPosition = 8502;    // read of the movement to cancel
inline constexpr int kReversalAccountReadPosition = 8503;
inline constexpr int kReversalAccountWritePosition = 8504;
inline constexpr int kReversalDeletePosition = 8505;    // delete of the movement
inline constexpr int kReversalDeadlinePosition = 8506;  // reopening of a paid deadline

// The status of a write that would take the account's total out of its domain
// (core/value_domains.h: Total): nothing more is written and nothing reported yet; the caller
// rolls back and, once everything is released, says why (RefuseTotalBeyondDomain).
inline constexpr int kTotalBeyondDomain = -1;
void RefuseTotalBeyondDomain();

struct WrittenMovement {
    int status = isam::kOk;  // 0 written; else the failing call's status, already reported
    QString id;              // the eight-digit movement number taken
};

// Draws the next value of "mcc" (read, +1, store) and adds the movement under it written
// with eight digits; a number already taken in "cx" is passed over with the next value.
// accountDateKey is made here from accountId and dateKey. Then reads the movement's account
// again (inside the batch, so no other workstation's update is lost) and rewrites it with
// movementsTotal + debit - credit, computed in the currency type (kTotalBeyondDomain when
// that leaves the domain of a total); every other field keeps its stored value.
WrittenMovement WriteMovement(core::BankCashMovementRecord movement);

struct Reversal {
    enum class Outcome {
        Reversed,      // deleted, account total taken back, deadlines reopened
        MovementGone,  // no movement under the id: nothing written, `status` is the read's
                       // status, NOT reported (the caller reports it once the save is over)
        Failed,        // a read or write failed: reported; the caller rolls back
    };
    Outcome outcome = Outcome::Reversed;
    int status = isam::kOk;
};

// Cancels the movement `id`: deletes it, rewrites its account with movementsTotal - debit +
// credit (kTotalBeyondDomain, outcome Failed, when that leaves the domain of a total), and
// when its paymentFlag is exactly 1.0 empties the payment date and the payment's
// movement id of every customer and supplier deadline paid by the movement `id`.
Reversal ReverseMovement(const QString& id);

}  // namespace bank_cash
