// The speeds a CD writer device offers in the backup window, from its highest speed down.
#pragma once

#include <QStringList>

namespace maintenance {

// "48x", "44x", ... "4x", "2x", "1x": from the highest speed down by 4 while above 4, then
// halved (halves to the even number: 3 gives 2, 1 gives 0); "Default" alone when the device
// has no speed.
QStringList WriteSpeedEntries(int maxSpeed);

}  // namespace maintenance
