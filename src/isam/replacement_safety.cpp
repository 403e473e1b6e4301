/*
 * Brackets the taking of an archive's hold between two checks for a replacement.
 */
#include "isam/replacement_safety.h"

#include "isam/archive_files.h"
#include "isam/isam.h"
#include "isam/replacement_marker.h"

namespace isam::detail {

// Nothing here undoes `hold` when the last check fails: the caller must release what it took.
int HoldClearOfReplacement(const std::string& archiveName, const std::function<int()>& hold) {
    int status = ReplacementMarker::CompleteBeforeRead(archiveName);
    if (status == kOk) status = hold();
    if (status == kOk) status = ClearOfReplacement(archiveName);
    return status;
}

}  // namespace isam::detail
