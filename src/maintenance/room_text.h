// How the messages of the backup and the restore tell a write that the system refused: an
// amount of disk room in megabytes of a million bytes with one decimal and Italian separators,
// rounded up, so that the room told is never less than the room meant; what kept a write out
// of a folder, by the system's error, so that both tell the same errors the same way; what
// stands where a folder belongs; and the system's own words for an error.
//
//   RoomText(1234567890) == "1.234,6 MB"
//   FolderFaultOf(EROFS) == FolderFault::Unwritable
#pragma once

#include <QString>
#include <cstdint>

namespace maintenance {

QString RoomText(std::uint64_t bytes);

// What kept a write out of a folder: no room on its disk (a full disk, a quota met), no folder
// at its name, a folder that may not be written (its permissions, a read-only disk), or another
// error (of the disk).
enum class FolderFault { NoRoom, Missing, Unwritable, Other };
FolderFault FolderFaultOf(int error);

// What stands at `path` where a folder belongs (followed through a link, as an open follows it),
// in the words of platform::StandingThere ("un file", "una pipe"); "" when a folder stands there,
// or nothing. A write refused for a missing folder (ENOTDIR) names so what it met.
QString NotAFolderAt(const QString& path);

// The system's words for the errno `error`, as a message quotes them in parentheses.
QString SystemErrorText(int error);

}  // namespace maintenance
