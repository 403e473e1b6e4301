// The online update. There is no update service for this program: the check always answers
// that no update is available, and nothing is ever downloaded or run.
#pragma once

#include <QString>

namespace platform {

// True when an update of the program is available; always false here.
bool UpdateAvailable();

// The short answer shown when the user asks for an update.
QString NoUpdateMessage();

}  // namespace platform
