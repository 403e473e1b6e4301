// How a restore refuses an archive by the answer of its check (core::CheckArchiveContent), in
// one place for the restore of a zip (restore.h) and the backup's judgement of what it zips
// (backup_judgement.h): a value, a layout or a file that is not the program's is a damaged
// archive, named with the check's cause; an error of the disk is told as one; a file in the way
// is named.
//
//   if (const RestoreOutcome refusal = CheckRefusal("2024ABiv", status, check.cause, inTheWay);
//       refusal.result != RestoreResult::Done) ...
#pragma once

#include <QString>

#include "isam/file_in_the_way.h"
#include "maintenance/restore_outcome.h"

namespace maintenance {

// The refusal of the archive `name` whose check answered `status` (an isam status, or
// StagedChecks::kNotChecked for an archive never checked) and `cause`; Done for isam::kOk.
// `inTheWay` is what stood in the way when the status is isam::kFileInTheWay.
RestoreOutcome CheckRefusal(const QString& name, int status, const QString& cause,
                            const isam::FileInTheWay& inTheWay);

// The refusal for what stood at a file's name: a file of the backup larger than the program
// writes there (as extracted), or another thing put at the name of a file of the restore.
RestoreOutcome InTheWay(const isam::FileInTheWay& file);

}  // namespace maintenance
