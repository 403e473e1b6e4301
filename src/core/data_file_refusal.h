// Tells the user that a file or folder of the data folder was not written because it is a
// link or not what it should be (platform/data_folder_files.h): the refusal names it and says
// why. A disk failure is left to the writer, which reports it as it always did.
//
//   if (core::RefuseLinked(platform::MakeDataFolder(temp))) return;
#pragma once

#include "platform/data_folder_files.h"

namespace core {

// True, after telling the user, when `done` was refused as a link or a file of the wrong kind.
bool RefuseLinked(const platform::DataWrite& done);

}  // namespace core
