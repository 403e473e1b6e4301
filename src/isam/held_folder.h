// A folder the program holds open, named through its descriptor: "/proc/self/fd/N/". At each
// use of such a name the kernel reaches the folder that the descriptor holds, whatever another
// user of the data folder renames, removes or links at the folder's own name meanwhile (a
// restore's staging folder: core/store/interrupted_restore.h).
//
// The library keeps such names as they are. SQLite's default VFS turns every name into the
// path it resolves to - it reads each link on the way, /proc/self/fd/N among them, and then
// opens, looks at and removes the files by the folder's own name - so the library's VFS hands
// SQLite a file of a held folder as named, never resolved; the library's own steps (its layout
// files, the listings of the folder, the settling of journals) take the name as it is too.
// Every open, look, removal and folder sync made for a file there then reaches the held folder.
//
//   const std::string staged = isam::HeldFolderPath(staging.fd()) + "2024ABpc";
//   isam::CheckArchiveLayout(staged, ...);   // its database and journals in the held folder
#pragma once

#include <string>
#include <string_view>

namespace isam {

// "/proc/self/fd/N/" for the folder descriptor `fd`: valid while the descriptor stays open.
std::string HeldFolderPath(int fd);

// True when `path` names a file inside a held folder: HeldFolderPath followed by one or more
// plain names (none empty, "." or "..").
bool InHeldFolder(std::string_view path);

}  // namespace isam
