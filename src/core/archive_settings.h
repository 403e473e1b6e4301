// The archive password, a setting of the file "vemla.ini" beside the program:
//   [archivi]
//   password=...
// The file shipped with the program holds the value; the code holds none.
#pragma once

#include <QString>
#include <string>

namespace core {

// The archive password passed to every open; read at the first use (empty when the file or
// the entry is missing).
const std::string& ArchivePassword();
// Reads the setting again from the settings file of runtime::ProgramDir(); answers the sentence
// that names the file when it was refused (platform/program_settings.h), the password then
// empty, and "" when the file was read or is missing.
QString LoadArchiveSettings();

}  // namespace core
