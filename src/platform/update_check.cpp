/*
 * Both answers are constants, so nothing here waits or keeps state.
 */
#include "platform/update_check.h"

namespace platform {

bool UpdateAvailable() { return false; }

QString NoUpdateMessage() {
    return QStringLiteral("Non sono disponibili aggiornamenti del programma.");
}

}  // namespace platform
