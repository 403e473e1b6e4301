// What a failed removal, rename or create of the library at a name of a folder is answered as:
// when what stands at the name is no regular file - a folder, which no removal of a file
// removes and no rename over it replaces; a pipe, a device or a link where the call met it -
// the call answers kFileInTheWay and LastFileInTheWay (file_in_the_way.h) names the file and
// what stands there, so that the user is told which file to remove instead of a bare disk
// error; any other failure keeps its errno's status (status_map.h).
//
//   const int error = folder.Unlink(name);
//   if (error != 0 && error != ENOENT) return detail::FailureAt(folder, name, error);
#pragma once

#include <string>

#include "folder/data_folder.h"

namespace isam::detail {

// The status of the failure `error` (an errno) of a call at the entry `name` of `folder`.
int FailureAt(const folder::FolderHandle& folder, const std::string& name, int error);

}  // namespace isam::detail
