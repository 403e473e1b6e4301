// Which files of the data folder the indexed-file library takes for the program's: the names
// of the catalogue's archives (core/archive_catalogue.h), whose files alone it settles, renames
// or removes (isam/archive_names.h), and the plain files that travel with the archives in a
// replacement (the years' activity logs and last-backup dates: isam/carried_files.h).
//
//   core::TellFileNames();   // where the data folder is set, and before every library call
//
// The store tells it before every open, creation, replacement or completion of archives, so
// that no archive of the program is reached under another rule; the start and the tests'
// data folders tell it where they set the folder.
#pragma once

namespace core {

// Installs the catalogue's rules in the library (each time: two stores of a pointer).
void TellFileNames();

}  // namespace core
