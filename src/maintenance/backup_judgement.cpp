/*
 * Runs the restore's own checks on a backup at two moments: JudgeArchive on an archive's bytes in
 * memory, JudgeEntries on the entries of the written zip. Both return a RestoreOutcome, Done when
 * nothing is refused, and neither writes any file.
 */
#include "maintenance/backup_judgement.h"


#include "core/archive_content.h"
#include "isam/archive_in_bytes.h"
#include "isam/isam.h"
#include "maintenance/archive_refusal.h"
#include "maintenance/backup_zip_check.h"

namespace maintenance {
namespace {

std::function<void(const QString&)> gOnArchiveJudged;

}  // namespace

// Either part's name would do: Restored drops the ending and looks the archive up in the
// catalogue, where working copies are left out.
bool TakenByRestore(const QString& name) { return Restored(name + QStringLiteral(".ISD")); }

RestoreOutcome JudgeArchive(const QString& name, const std::string& layoutFile,
                            const std::string& database) {
    if (gOnArchiveJudged) gOnArchiveJudged(name);
    // A layout file larger than the program writes is refused at its open, as its entry would
    // be by the restore.
    if (layoutFile.size() > std::size_t(isam::kMaxMetaSize))
        return {RestoreResult::LargerThanWritten, name + QStringLiteral(".ISM")};
    // The database is passed as a pointer into the caller's string, which must stay unchanged
    // until the check returns.
    isam::ArchiveInBytes archive;
    archive.layoutFile = layoutFile;
    archive.inMemory = reinterpret_cast<const unsigned char*>(database.data());
    archive.databaseSize = database.size();
    const core::ArchiveContentCheck check = core::CheckArchiveContent(archive, name);
    return CheckRefusal(name, check.status, check.cause, {});
}

RestoreOutcome JudgeEntries(const QString& zipPath) {
    platform::ZipReader zip;
    if (!zip.Open(zipPath.toStdString())) return {RestoreResult::NotReadable, zipPath};
    return ChooseEntries(zip, zipPath).refusal;
}

void testing::OnArchiveJudged(std::function<void(const QString& archive)> hook) {
    gOnArchiveJudged = std::move(hook);
}

}  // namespace maintenance
