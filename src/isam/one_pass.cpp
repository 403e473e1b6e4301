/*
 * Lowers an archive's page cache limit for a scope and sets kCacheSizeKiB at its end.
 */
#include "isam/one_pass.h"

#include <mutex>

#include "isam/archive.h"
#include "isam/archive_files.h"
#include "isam/handle_table.h"

namespace isam {

OnePass::OnePass(std::int32_t handle) : handle_(handle) {
    std::lock_guard lock(detail::LibraryMutex());
    if (detail::Archive* archive = detail::FindArchive(handle_)) archive->LimitCache(kOnePassCacheKiB);
}

OnePass::~OnePass() {
    std::lock_guard lock(detail::LibraryMutex());
    // Looked up again, since the archive may have been closed meanwhile.
    if (detail::Archive* archive = detail::FindArchive(handle_))
        archive->LimitCache(detail::kCacheSizeKiB);
}

}  // namespace isam
