// The store's private layer: the archive calls in the program's terms (archive names and keys
// as QString, records as the structs of core/records, the archive password from the settings).
// Only the store's own units include it; everything else opens, reads, writes, locks, creates
// and removes archives through the store's calls (open_archives.h, archive_by_name.h,
// finds.h, range_scan.h, record_locks.h, whole_archives.h). The record reads and writes under
// the store's finds and scans are in record_calls.h. Each call keeps its status as the last
// archive status (last_status.h) and returns it; none runs the status check, which the caller
// makes with its own operation, archive and position numbers.
#pragma once

#include <QString>
#include <cstdint>

#include "core/archive_status.h"
#include "core/records/codec.h"
#include "core/store/file_names.h"
#include "core/store/record_calls.h"
#include "isam/isam.h"

namespace core {

int OpenArchive(const QString& name, std::int32_t& handle);
int CloseArchive(std::int32_t handle);
int CreateArchive(const QString& name, int idLength, const char* layout);
template <class R>
int CreateArchive(const QString& name) {
    return CreateArchive(name, R::kIdLength, R::kLayout);
}
int KillArchive(const QString& name);
int FlushArchive(std::int32_t handle);
int LockRecord(std::int32_t handle, const QString& recordId);  // one attempt
int UnlockRecord(std::int32_t handle, const QString& recordId);

// True unless opening the archive answers 13 (missing); an archive that opens is closed
// again at once. The status of that close (or of the failed open) is the last archive status.
bool ArchiveExists(const QString& name);

}  // namespace core
