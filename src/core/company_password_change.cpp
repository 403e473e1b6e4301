/*
 * Replaces a company's stored password in a fixed order: hash, start the save, read the slot,
 * compare, rewrite, commit. A return before the commit leaves the slot as it was.
 */
#include "core/company_password_change.h"

#include <optional>

#include "core/company_password.h"
#include "core/records/company_record.h"
#include "core/save_scope.h"
#include "core/store/finds.h"
#include "isam/isam.h"

namespace core {

// Status-check positions: the read of the slot and its rewrite (and the commit).
constexpr int kSlotReadPosition = 446;
constexpr int kRewritePosition = 445;

PasswordChange ChangeCompanyPassword(const QString& code, const QString& known,
                                     const QString& typed) {
    // The outcome starts as Failed, so the bare returns below report an archive error without
    // setting it.
    PasswordChange change;
    // The slow hash is made before the batch, so that no other workstation waits for it.
    const std::optional<QString> stored = HashCompanyPassword(typed);
    if (!stored) {
        change.outcome = PasswordChangeOutcome::NoHash;
        return change;
    }
    SaveScope save({}, {store::Archive::Companies}, store::Archive::Companies, kRewritePosition);
    if (!save.started()) return change;

    const auto read = store::FindId<CompanyRecord>(code);
    if (!read) {
        CheckStatus(read.status, kOpRead, kArchiveCompanies, kSlotReadPosition);
        return change;
    }
    CompanyRecord company = *read;
    // Stored forms are compared, not typed texts. Each hash gets a fresh salt, so even the same
    // password set again on another workstation reads as changed.
    if (company.password != known) {
        change.outcome = PasswordChangeOutcome::ChangedElsewhere;
        change.stored = company.password;
        return change;
    }
    company.password = *stored;
    if (const int status = store::Rewrite(code, company); status != isam::kOk) {
        CheckStatus(status, kOpWrite, kArchiveCompanies, kRewritePosition);
        return change;
    }
    if (save.Commit(kArchiveCompanies, kRewritePosition) != isam::kOk) return change;
    change.outcome = PasswordChangeOutcome::Changed;
    change.stored = *stored;
    return change;
}

}  // namespace core
