// A one-line text as it is stored: each character that breaks a line (line_characters.h:
// controls, tab and line breaks included, line and paragraph separators, direction overrides)
// stands as a blank (the text field, text_field.h, and the texts written to files). And a
// name quoted in a message, which may come from anyone who can write the data folder: cut to
// a readable length and blanked the same way.
#pragma once

#include <QString>

namespace platform {

// The text with each character that BreaksLine turned into a blank.
QString BlankControlCharacters(QString text);

// The longest name ShownName quotes whole, in characters.
inline constexpr qsizetype kShownNameLength = 100;

// A name (a file's path, a name read from a file) as a message quotes it: blanked as above
// and, when longer than kShownNameLength, cut to its first and last characters with "…"
// between them (a path keeps its file's name).
QString ShownName(const QString& name);

}  // namespace platform
