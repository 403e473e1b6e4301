// How the messages of the backup and the restore tell an amount of disk room: in megabytes of
// a million bytes with one decimal and Italian separators, rounded up, so that the room told is
// never less than the room meant.
//
//   RoomText(1234567890) == "1.234,6 MB"
#pragma once

#include <QString>
#include <cstdint>

namespace maintenance {

QString RoomText(std::uint64_t bytes);

}  // namespace maintenance
