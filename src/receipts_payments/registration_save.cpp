#include "receipts_payments/registration_save.h"

#include "core/archive_access.h"
#include "core/counters.h"

namespace receipts {

namespace {
constexpr int kFindPosition = 3101;    // the lines of the registration revised
constexpr int kDeletePosition = 3102;  // their removal
}  // namespace

SaveResult RemoveRegistration(VatRegister vatRegister, const QString& number) {
    const RegisterInfo& info = Info(vatRegister);
    int status = 0;
    const QStringList ids = LinesOfRegistration(vatRegister, number, &status);
    if (status != 0) {
        core::CheckStatus(status, core::kOpRead, info.archive, kFindPosition);
        return SaveResult::Failed;
    }
    if (ids.isEmpty()) return SaveResult::AlreadyChanged;
    for (const QString& id : ids) {
        if (core::CheckStatus(core::DeleteRecord(*info.handle, id), core::kOpDelete,
                              info.archive, kDeletePosition) != 0)
            return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

SaveResult RemoveLine(VatRegister vatRegister, const QString& number, const QString& id) {
    const RegisterInfo& info = Info(vatRegister);
    RegisterLine line;
    const int status = ReadLine(vatRegister, 0, core::kReadFind, id, line);
    if (status == isam::kNotFound || (status == 0 && line.registrationNumber != number))
        return SaveResult::AlreadyChanged;
    if (core::CheckStatus(status, core::kOpRead, info.archive, kFindPosition) != 0 ||
        core::CheckStatus(core::DeleteRecord(*info.handle, id), core::kOpDelete, info.archive,
                          kDeletePosition) != 0)
        return SaveResult::Failed;
    return SaveResult::Saved;
}

QString RegistrationNumber(std::int32_t value) { return core::ZeroPaddedKey(value, 8); }

}  // namespace receipts
