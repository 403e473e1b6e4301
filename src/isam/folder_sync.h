// The folder of an archive's path, and the sync that makes that folder's entries durable (a
// file made, renamed or removed in it survives a power cut only once its folder is synced).
#pragma once

#include <string>

namespace isam::detail {

// The folder of `path`: "." when it names none, "/" for the root.
std::string FolderOf(const std::string& path);

// Makes the directory entries of `path`'s folder durable.
int SyncDirectoryOf(const std::string& path);

}  // namespace isam::detail
