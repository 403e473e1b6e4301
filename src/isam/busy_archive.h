// Which archive another workstation held when a call of this thread last answered kBusy, so
// that the program names it ("L'archivio 2024ABpr è in uso su un'altra postazione"), as
// LastFileInTheWay names a file in the way. Every call that answers kBusy notes it: an open
// the archive it opens, a call on a handle that handle's archive, a batch the archive of it
// that another process writes, a replacement or a check the archive it found in use; a kBusy
// that no one archive caused (another process's replacement of the folder) notes none. The
// note stays until the next kBusy, whatever the calls between answer.
#pragma once

#include <cstdint>
#include <string>

namespace isam {

// The archive as its caller named it (the path without extension, "/srv/dati/2024ABpr"); ""
// when the last kBusy of this thread named none, or none was answered yet.
std::string LastBusyArchive();

// For the program's own waits on a handle (a record lock another process holds, waited for
// past the bound): notes the handle's archive as the one held.
void NoteBusyHandle(std::int32_t handle);

namespace detail {

// Answers `status`, noting `archive` as the one held when it is kBusy ("" for none).
int NotingBusy(int status, const std::string& archive);

}  // namespace detail
}  // namespace isam
