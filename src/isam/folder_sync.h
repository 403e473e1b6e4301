// The folder of a file, and the sync of its entries: below the archive files (archive_files.h),
// so that what moves a database on (move_on.h) syncs its folder too.
#pragma once

#include <string>

namespace isam::detail {

// The folder of `path`: "." when it names none, "/" for the root.
std::string FolderOf(const std::string& path);

// Makes the directory entries of `path`'s folder durable (a sync counted, sync_count.h).
int SyncDirectoryOf(const std::string& path);

}  // namespace isam::detail
