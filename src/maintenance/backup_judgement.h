// The restore's checks of a backup made on what the backup zips, so that no backup is told made
// that its restore refuses, without a byte of the zip extracted anywhere:
//   - before the zip compresses an archive's database (grouped_inputs.h), each archive that a
//     restore puts back - its layout file and its database as the backup's inputs read them (a
//     company's copy in the stage, or the snapshot of the group), held in memory once for the
//     check and the zip - judged by the restore's one check of an archive
//     (core::CheckArchiveContent, over the bytes: isam/archive_in_bytes.h), refused in the
//     restore's words (archive_refusal.h);
//   - once the zip is written and read back whole, every entry's checksum checked
//     (platform::WriteZip), its entries as the restore chooses them (ChooseEntries).
// The zip stores the bytes that were judged: the same bytes in memory, for the check and for
// the zip.
//
//   if (TakenByRestore(name)) refusal = JudgeArchive(name, layoutFile, database);
//   const RestoreOutcome chosen = JudgeEntries(zipPath);   // RefusalReason(...) for the user
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "maintenance/restore_outcome.h"
#include "platform/zip_file.h"

namespace maintenance {

// Whether a restore puts back the archive `name` (a file name without extension), and so checks it.
bool TakenByRestore(const QString& name);

// The refusal a restore's check makes of the archive `name` (a file name without extension), its
// layout file's bytes and its database's; Done when it takes it.
RestoreOutcome JudgeArchive(const QString& name, const std::string& layoutFile,
                            const std::string& database);

// The refusal a restore's choice of entries makes of the zip at `zipPath`; Done when it
// takes them.
RestoreOutcome JudgeEntries(const QString& zipPath);

namespace testing {

// Calls `hook` with an archive's name as its check begins, until it is set again (empty:
// none): a test stops the backup there.
void OnArchiveJudged(std::function<void(const QString& archive)> hook);

}  // namespace testing

}  // namespace maintenance
