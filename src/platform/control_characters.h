// A one-line text as it is stored: each character that breaks a line (line_characters.h:
// controls, tab and line breaks included, line and paragraph separators, direction overrides)
// stands as a blank (the text field, text_field.h, and the texts written to files).
#pragma once

#include <QString>

namespace platform {

// The text with each character that BreaksLine turned into a blank.
QString BlankControlCharacters(QString text);

// The most characters of a name that a message quotes (ReadableName).
inline constexpr qsizetype kReadableNameLength = 120;

// A name (a file's, a path, an entry read from a file) as a message quotes it: its control and
// direction characters blanked, and when longer than kReadableNameLength characters its middle
// left out ("…"), so that its beginning and its end - the file's own name - stay in view.
QString ReadableName(const QString& name);

}  // namespace platform
