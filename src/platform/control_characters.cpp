#include "platform/control_characters.h"

#include "platform/line_characters.h"

namespace platform {

QString BlankControlCharacters(QString text) {
    for (QChar& c : text)
        if (BreaksLine(c)) c = QLatin1Char(' ');
    return text;
}

}  // namespace platform
