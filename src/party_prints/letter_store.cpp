/*
 * Replaces the reminder letter's text in the parameters record and refreshes the session's copy.
 * StoreLetterText holds the archive open around the whole work, WriteLetterText does the reading,
 * changing and committing in one save scope, and the read-back follows only on success.
 */
#include "party_prints/letter_store.h"

#include "core/archive_status.h"
#include "core/parameters.h"
#include "core/save_scope.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"

namespace party_prints {

namespace {

namespace store = core::store;

// Status-check positions of the store.
constexpr int kReadPosition = 2401;
constexpr int kWritePosition = 2402;
constexpr int kCommitPosition = 2403;
constexpr int kReadBackPosition = 2404;

const QString kParametersId = QStringLiteral("1");

bool WriteLetterText(const store::OpenArchives& open, const std::array<QString, 12>& body,
                     int skipLines) {
    // Started before the record is read, so that read and write belong to the same batch. The
    // returns below leave it without a commit.
    core::SaveScope save({}, open.Archives());
    if (!save.started()) return false;
    auto found = store::FindId<core::ParametersRecord>(kParametersId);
    if (!found) {
        core::CheckStatus(found.status, core::kOpRead, core::kArchiveParameters, kReadPosition);
        return false;
    }
    core::ParametersRecord record = *found;
    for (std::size_t i = 0; i < body.size(); ++i) record.reminderLetterLines[i + 1] = body[i];
    record.reminderLetterSkipLines = static_cast<std::int16_t>(skipLines);
    if (const int status = store::Store(kParametersId, record); status != isam::kOk) {
        core::CheckStatus(status, core::kOpWrite, core::kArchiveParameters, kWritePosition);
        return false;
    }
    return save.Commit(core::kArchiveParameters, kCommitPosition) == isam::kOk;
}

}  // namespace

bool StoreLetterText(const std::array<QString, 12>& body, int skipLines) {
    const store::OpenArchives open({store::Archive::Parameters});
    if (!open.opened()) return false;
    const bool stored = WriteLetterText(open, body, skipLines);
    // By now the save scope has ended with WriteLetterText, while the archive is still open. The
    // outcome of this read does not change the answer.
    if (stored) core::ReadParametersRecord(kReadBackPosition);
    return stored;
}

}  // namespace party_prints
