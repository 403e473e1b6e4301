#include "platform/control_characters.h"

namespace platform {
namespace {

// The embeddings and overrides (U+202A to U+202E) and the isolates (U+2066 to U+2069).
bool IsDirectionOverride(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

}  // namespace

QString BlankControlCharacters(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || IsDirectionOverride(c)) c = QLatin1Char(' ');
    return text;
}

}  // namespace platform
