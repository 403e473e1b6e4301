// The replacement's safety of every use of an archive's files - its open, its create, its
// rebuild and its kill - written once. A replacement of archives (archive_replace.h) renames
// files in their folder under the folder's marker (replacement_marker.h); a use must neither
// read an archive renamed aside nor have its files swapped under it. So each use, in this order:
//   1. finishes a replacement left unfinished in the archive's folder, waiting a bounded time
//      for one running there (ReplacementMarker::CompleteBeforeRead);
//   2. runs its own steps up to the archive's open marker held (`hold`: shared for an open,
//      exclusive for a create, a rebuild or a kill), which a replacement's claim of the archive
//      meets;
//   3. looks at the folder again (ClearOfReplacement): a marker that stands now belongs to a
//      replacement that began after step 1, whose claim of this archive may have come before
//      step 2: the use answers kBusy, lets its open marker go (its caller's descriptor) and
//      waits as for any busy archive (an open tries again within its wait).
//
//   ExclusiveUse use;
//   int status = HoldClearOfReplacement(name, [&] { return use.Acquire(ArchivePaths(name)); });
//   if (status != kOk) return status;   // kBusy, a bad marker, a disk status, or hold's own
//
// Called with the library mutex held.
#pragma once

#include <functional>
#include <string>

namespace isam::detail {

// Steps 1 to 3 for the archive NAME: kOk with the open marker held as `hold` took it; else the
// answer of the first step that failed (hold's own answer when it did).
int HoldClearOfReplacement(const std::string& archiveName, const std::function<int()>& hold);

}  // namespace isam::detail
