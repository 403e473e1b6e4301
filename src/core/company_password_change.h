// The change of a company's password (PASSW) as one operation: the window hands the stored
// form of the password the user proved to know and the new password as typed; the operation
// rewrites the company's slot in one batch, only while the slot still holds that stored form,
// and touches no other field of the slot as it stands then.
//
//   const PasswordChange change = ChangeCompanyPassword(gCompanyCode, known, text2->text());
//   if (change.outcome == PasswordChangeOutcome::Changed)
//       KeepPasswordInUse(change.stored);  // the company in use (store::KeepCompanyInUse)
//
// An archive error is reported by the status check once the batch is ended.
#pragma once

#include <QString>

namespace core {

enum class PasswordChangeOutcome {
    Changed,
    ChangedElsewhere,  // the slot holds another password than the one known: nothing written
    NoHash,            // the stored form could not be made (out of memory): nothing written
    Failed,            // an archive error, told by the status check: nothing written
};

struct PasswordChange {
    PasswordChangeOutcome outcome = PasswordChangeOutcome::Failed;
    QString stored;  // Changed: the new stored form; ChangedElsewhere: the one found
};

// `known` is the stored form (empty for none) against which the current password was
// checked; `typed` the new password (blank removes the password).
PasswordChange ChangeCompanyPassword(const QString& code, const QString& known,
                                     const QString& typed);

}  // namespace core
