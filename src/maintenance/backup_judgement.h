// The restore's checks of a backup made on what the backup zips, so that no backup is told made
// that its restore refuses, without a byte of the zip extracted anywhere:
//   - before the zip compresses a group of files (grouped_inputs.h), each archive among them
//     that a restore puts back - its layout file and its database as the backup's inputs read
//     them (a company's copy in the stage, or the snapshot of the group) - judged by the
//     restore's one check of an archive (core::CheckArchiveContent, over the bytes:
//     isam/archive_in_bytes.h), refused in the restore's words (archive_refusal.h);
//   - once the zip is written and read back whole, every entry's checksum checked
//     (platform::WriteZip), its entries as the restore chooses them (ChooseEntries).
// The zip stores the bytes that were judged: the inputs read the same stage, or the same
// snapshot, for the check and for the zip.
//
//   const RestoreOutcome refusal = JudgeInputs(inputs.zipInputs());
//   const RestoreOutcome chosen = JudgeEntries(zipPath);   // RefusalReason(...) for the user
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "maintenance/restore_outcome.h"
#include "platform/zip_file.h"

namespace maintenance {

// The refusal a restore makes of the first archive among the inputs (in name order) that its
// check refuses; Done when it takes them all. Inputs are known by their entries' file names.
RestoreOutcome JudgeInputs(const std::vector<platform::ZipInput>& inputs);

// The refusal a restore's choice of entries makes of the zip at `zipPath`; Done when it
// takes them.
RestoreOutcome JudgeEntries(const QString& zipPath);

namespace testing {

// Calls `hook` with an archive's name as its check begins, until it is set again (empty:
// none): a test stops the backup there.
void OnArchiveJudged(std::function<void(const QString& archive)> hook);

}  // namespace testing

}  // namespace maintenance
