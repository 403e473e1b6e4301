#include "party_prints/letter_store.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/parameters.h"
#include "core/save_scope.h"

namespace partyprints {

namespace {

// Status-check positions of the store.
constexpr int kReadPosition = 2401;
constexpr int kWritePosition = 2402;
constexpr int kCommitPosition = 2403;
constexpr int kReadBackPosition = 2404;

const QString kParametersId = QStringLiteral("1");

bool WriteLetterText(const std::array<QString, 12>& body, int skipLines) {
    core::SaveScope save({}, {core::gParametersFile});
    if (!save.started()) return false;
    core::ParametersRecord record;
    if (const int status =
            core::ReadRecord(core::gParametersFile, 0, core::kReadFind, kParametersId, record);
        status != isam::kOk) {
        core::CheckStatus(status, core::kOpRead, core::kArchiveParameters, kReadPosition);
        return false;
    }
    for (std::size_t i = 0; i < body.size(); ++i) record.reminderLetterLines[i + 1] = body[i];
    record.reminderLetterSkipLines = static_cast<std::int16_t>(skipLines);
    if (const int status =
            core::WriteRecord(core::gParametersFile, kParametersId, record, core::kWriteStore);
        status != isam::kOk) {
        core::CheckStatus(status, core::kOpWrite, core::kArchiveParameters, kWritePosition);
        return false;
    }
    return save.Commit(core::kArchiveParameters, kCommitPosition) == isam::kOk;
}

}  // namespace

bool StoreLetterText(const std::array<QString, 12>& body, int skipLines) {
    core::OpenParametersFile();
    if (core::gIsamStatus != 0) return false;
    const bool stored = WriteLetterText(body, skipLines);
    if (stored) core::ReadParametersRecord(kReadBackPosition);
    core::CloseParametersFile();
    return stored;
}

}  // namespace partyprints
