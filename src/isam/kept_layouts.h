// The layout files of archives opened before, kept parsed: an open reads NAME.ISM again only
// when the file is not the one read then.
//
//   ArchiveMeta meta;
//   const int status = ReadKeptMeta(paths.meta, meta);   // as ReadMeta answers
//
// A kept layout serves while the file has the device, inode, size and modification and change
// times it had when it was read: a create writes a new file and renames it into place (another
// inode), and any write to the file changes its change time. A file changed within
// kSettledSeconds of its read is read again at every open, so that a write in the same tick
// of a coarse file clock (a network folder's) is never missed.
//
// Called with the library mutex held.
#pragma once

#include <string>

#include "isam/archive_files.h"

namespace isam::detail {

// ReadMeta, answered from the layout kept for `metaPath` while its file is unchanged.
int ReadKeptMeta(const std::string& metaPath, ArchiveMeta& meta);

}  // namespace isam::detail
