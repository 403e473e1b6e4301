// The control characters of a one-line text: a tab, a line break or any other control
// character, and the characters that override the direction of the text (U+202A to U+202E,
// U+2066 to U+2069), stand in a stored line as blanks (the text field, text_field.h, and the
// texts written to files).
#pragma once

#include <QString>

namespace platform {

// The text with each control character (tab and line breaks included) and each direction
// override turned into a blank.
QString BlankControlCharacters(QString text);

}  // namespace platform
