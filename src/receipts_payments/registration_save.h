// What the saves of this subsystem answer, and the replacement of an old registration that
// their revisions share.
#pragma once

#include <QString>

#include "core/store/vat_registers.h"

namespace receipts_payments {

using core::store::RegisterLine;
using core::store::VatRegister;

enum class SaveResult {
    Saved,
    ArchiveInUse,    // a counter lock stayed with another workstation: nothing written
    Failed,          // an archive failure, reported, or an amount beyond its domain
                     // (core/value_domains.h), refused: nothing written, counters as before
    AlreadyChanged,  // the registration revised has no line left: nothing written
};

struct RegistrationSave {
    SaveResult result = SaveResult::Saved;
    QString number;  // the new registration number (eight digits)
};

// Told when a revision finds that its registration has gone meanwhile.
inline const QString kAlreadyChangedText =
    QStringLiteral("La registrazione è già stata modificata o annullata");

// Inside a save scope over the register: deletes every line of registration `number`.
// Answers AlreadyChanged when it has none, Failed (reported) when a read or delete fails.
SaveResult RemoveRegistration(VatRegister vatRegister, const QString& number);

// Inside a save scope over the register: deletes the line `id` of registration `number`.
// Answers AlreadyChanged when no such line is left, Failed (reported) when a call fails.
SaveResult RemoveLine(VatRegister vatRegister, const QString& number, const QString& id);

// The registration number of a counter value: eight digits.
QString RegistrationNumber(std::int32_t value);

}  // namespace receipts_payments
