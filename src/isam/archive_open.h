// Opening an archive: the folder's interrupted replacement finished first, the layout read,
// the open marker of the lock file held, a kept connection taken up (warm_connections.h) or a
// new one opened, a journal left beside the database cleared, the database's schema judged
// (schema_as_made.h), and the open batch joined.
#pragma once

#include <memory>
#include <string>

namespace isam::detail {

class Archive;

// Opens the archive NAME: kMissing when it does not exist; kNotAsMade when its database is not
// as a create of its layout makes it (LastNotAsMade names what stands there). An archive that
// another process replaces, rebuilds or removes, or whose folder's replacement it finishes, is
// waited for as a database is (BusyWait(), within the thread's WaitBudget), then kBusy.
int OpenArchive(const std::string& name, std::unique_ptr<Archive>& archive);

}  // namespace isam::detail
