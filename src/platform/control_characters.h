// A one-line text as it is stored: each character that breaks a line (line_characters.h:
// controls, tab and line breaks included, line and paragraph separators, direction overrides)
// stands as a blank (the text field, text_field.h, and the texts written to files).
#pragma once

#include <QString>

namespace platform {

// The text with each character that BreaksLine turned into a blank.
QString BlankControlCharacters(QString text);

}  // namespace platform
