// The characters that a one-line text never holds: what the one-line field blanks
// (text_field.h) and what a restored name may not hold.
#pragma once

#include <QChar>

namespace platform {

// An embedding, override or isolate of the text's direction (U+202A to U+202E, U+2066 to
// U+2069).
bool TurnsDirection(QChar c);

// A control character (C0, C1), a line or paragraph separator (U+2028, U+2029) or a character
// that TurnsDirection.
bool BreaksLine(QChar c);

}  // namespace platform
