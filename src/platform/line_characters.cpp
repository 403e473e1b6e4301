/*
 * Sorts single UTF-16 units by code range and Unicode category; a tab breaks a line too, being a
 * control character.
 */
#include "platform/line_characters.h"

namespace platform {

bool TurnsDirection(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

bool BreaksLine(QChar c) {
    const char16_t u = c.unicode();
    return c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029 || TurnsDirection(c);
}

}  // namespace platform
