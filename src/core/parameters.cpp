/*
 * Reads and rewrites the single parameters record. A store ends with a read, so the session works
 * with what the archive holds, not with the record the caller passed.
 */
#include "core/parameters.h"

#include "core/archive_status.h"
#include "core/store/finds.h"
#include "core/store/session_records.h"

namespace core {

namespace {
const QString kParametersId = QStringLiteral("1");
}

ParametersRecord WritableParameters(const ParametersRecord& read) {
    ParametersRecord record = read;
    record.reservedBlock = {};
    record.reservedTexts3 = {};
    record.reservedListA[0].clear();
    record.reservedListB[0].clear();
    record.reservedListC[0].clear();
    record.reminderLetterLines[0].clear();
    return record;
}

bool ReadParametersRecord(int position) {
    const auto parameters = store::FindId<ParametersRecord>(kParametersId);
    // Only a record that was found replaces the session's; CheckStatus gets the status either way.
    if (parameters) store::UseSessionParameters(*parameters);
    CheckStatus(parameters.status, kOpRead, kArchiveParameters, position);
    return bool(parameters);
}

bool StoreParametersRecord(const ParametersRecord& record, int writePosition, int readPosition) {
    const bool written = CheckStatus(store::Store(kParametersId, record), kOpWrite,
                                     kArchiveParameters, writePosition) == isam::kOk;
    // The read stands first so that it runs after a failed write too; the result is false all the
    // same.
    return ReadParametersRecord(readPosition) && written;
}

}  // namespace core
