// A one-line text as it is stored: each character that breaks a line (line_characters.h:
// controls, tab and line breaks included, line and paragraph separators, direction overrides)
// stands as a blank (the text field, text_field.h, and the texts written to files). A file's
// name as a message quotes it, blanked so too and cut to a readable length.
#pragma once

#include <QString>

namespace platform {

// The text with each character that BreaksLine turned into a blank.
QString BlankControlCharacters(QString text);

// The most characters of a name that a message quotes.
inline constexpr qsizetype kQuotedNameLength = 100;

// The path of a file or folder as a message names it: cleaned, in the system's separators,
// each character that BreaksLine blanked, and when longer than kQuotedNameLength its last
// characters after "…", so that the file's own name stays in sight.
QString QuotedName(const QString& path);

}  // namespace platform
