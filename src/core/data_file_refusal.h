// Tells the user that a file or folder of the data folder was not written because something
// else stands in its place: a link, a second name (a hard link), a pipe, a device or a folder
// where a file belongs (platform/data_folder_files.h). The refusal names it and says why. A
// disk failure, or a data folder that cannot be reached (told once by the start), is left to
// the writer, which reports it as it always did.
//
//   if (core::RefuseUnwritable(platform::MakeDataFolder(temp))) return;
#pragma once

#include "platform/data_folder_files.h"

namespace core {

// True, after telling the user, when `done` was refused for what stands in the file's place.
bool RefuseUnwritable(const platform::DataWrite& done);

}  // namespace core
