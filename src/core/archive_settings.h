// The archive password, a setting of the file "vemla.ini" beside the program:
//   [archivi]
//   password=...
// The file shipped with the program holds the value; the code holds none.
#pragma once

#include <string>

namespace core {

// The archive password passed to every open; read at the first use (empty when the file or
// the entry is missing).
const std::string& ArchivePassword();
// Reads the setting again from the settings file of runtime::ProgramDir().
void LoadArchiveSettings();

}  // namespace core
