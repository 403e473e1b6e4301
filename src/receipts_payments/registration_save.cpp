/*
 * Deletes register lines by registration number or by single line, telling a line that has gone
 * from an archive that failed. Neither removal commits, so the caller's save scope decides whether
 * the deletions stand.
 */
#include "receipts_payments/registration_save.h"

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/store/register_lines.h"

namespace receipts_payments {

namespace {
namespace store = core::store;
constexpr int kFindPosition = 3101;    // the lines of the registration revised
constexpr int kDeletePosition = 3102;  // their removal
}  // namespace

SaveResult RemoveRegistration(VatRegister vatRegister, const QString& number) {
    const int archive = store::RegisterNumber(vatRegister);
    const store::RegistrationLines registration = store::LinesOfRegistration(vatRegister, number);
    if (core::CheckStatus(registration.status, core::kOpRead, archive, kFindPosition) != 0)
        return SaveResult::Failed;
    if (registration.lines.empty()) return SaveResult::AlreadyChanged;
    // The lines were collected before the first deletion, so removing them cannot disturb the
    // search. A failure partway leaves earlier deletions for the caller to abandon by not
    // committing.
    for (const RegisterLine& line : registration.lines) {
        if (core::CheckStatus(store::RemoveLine(vatRegister, line.id), core::kOpDelete, archive,
                              kDeletePosition) != 0)
            return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

SaveResult RemoveLine(VatRegister vatRegister, const QString& number, const QString& id) {
    const int archive = store::RegisterNumber(vatRegister);
    const auto line = store::FindLine(vatRegister, id);
    // Tested before CheckStatus so that a missing line is not reported as an archive failure. A
    // line now under another number also counts as gone.
    if (line.status == isam::kNotFound || (line && line->registrationNumber != number))
        return SaveResult::AlreadyChanged;
    if (core::CheckStatus(line.status, core::kOpRead, archive, kFindPosition) != 0 ||
        core::CheckStatus(store::RemoveLine(vatRegister, id), core::kOpDelete, archive,
                          kDeletePosition) != 0)
        return SaveResult::Failed;
    return SaveResult::Saved;
}

// Counter value 123 becomes "00000123".
QString RegistrationNumber(std::int32_t value) { return core::ZeroPaddedKey(value, 8); }

}  // namespace receipts_payments
