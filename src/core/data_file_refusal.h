// Tells the user that a file or folder of the data folder was not written because it is a
// link (platform/data_folder_files.h): the refusal names it and says so. Anything else that
// stopped the write (a folder where the file belongs, a disk failure) is left to the writer,
// which reports it as it always did.
//
//   if (core::RefuseLinked(platform::MakeDataFolder(temp))) return;
#pragma once

#include "platform/data_folder_files.h"

namespace core {

// True, after telling the user, when `done` was refused as a link.
bool RefuseLinked(const platform::DataWrite& done);

}  // namespace core
